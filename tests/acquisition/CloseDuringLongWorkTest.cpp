// Closing the main window while a calibration or a run's start lets events
// run: the work ends as STOP ends it, then the window closes with the port
// still its own, so the drives go off and no step meets a closed port.
#include "MainWindowSimRig.h"
#include "support/LedMappingInputs.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

struct LongWorkCase {
    const char* name;
    std::function<void(Frm_acquire&, ScriptedPrompts&)> start;
};

std::ostream& operator<<(std::ostream& out, const LongWorkCase& c) { return out << c.name; }

class CloseDuringLongWork : public MainWindowSimRig, public ::testing::WithParamInterface<LongWorkCase> {
protected:
    void SetUp() override
    {
        MainWindowSimRig::SetUp();
        // What "Background light" reads and rewrites.
        ASSERT_FALSE(writeLedMappingInputs(folder.folder(), kSerial).isEmpty());
    }
};

TEST_P(CloseDuringLongWork, TheWorkEndsThenTheWindowClosesAndSwitchesTheDrivesOff)
{
    size_t atClose = 0;
    int ticks = 0;
    bool closed = false;
    clock.onTick = [&] {
        // Some way in, while the instrument is waited for.
        if (closed || ++ticks < 20 || !comm.guard().busy())
            return;
        closed = true;
        atClose = sim.receivedCommands().size();
        window->close();
        window->close(); // asked twice, closed once
        EXPECT_TRUE(window->isVisible()) << "the work still runs";
        EXPECT_TRUE(comm.portOpen());
    };
    GetParam().start(*window, prompts);
    clock.onTick = nullptr;
    ASSERT_TRUE(closed) << "the work ended before the close";
    EXPECT_TRUE(MainWindowTestAccess::work(*window).stopRequested());

    QCoreApplication::sendPostedEvents(); // the close that waited for the work's end
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(comm.portOpen());
    EXPECT_FALSE(prompts.messages.contains(QStringLiteral("COMPORT not opened. Click Connect")))
        << prompts.messages.join("|").toStdString();

    // The closing steps come last, once, with the port still open for them.
    const std::vector<SimCommand> all = sim.receivedCommands();
    ASSERT_GE(all.size(), atClose + 4);
    std::vector<std::array<int, 3>> closing;
    for (size_t i = all.size() - 4; i < all.size(); ++i)
        closing.push_back({all[i].letter, all[i].a, all[i].b});
    const std::vector<std::array<int, 3>> drivesOff{{'T', 1, 0}, {'T', 2, 0}, {'T', 15, 0}, {'C', 6, 0}};
    EXPECT_EQ(closing, drivesOff);
    int closings = 0;
    for (size_t i = atClose; i + drivesOff.size() <= all.size(); ++i) {
        bool same = true;
        for (size_t k = 0; k < drivesOff.size(); ++k)
            same = same && std::array<int, 3>{all[i + k].letter, all[i + k].a, all[i + k].b} == drivesOff[k];
        closings += same ? 1 : 0;
    }
    EXPECT_EQ(closings, 1);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, CloseDuringLongWork,
    ::testing::Values(LongWorkCase{"RunStartLightingRound",
                                   [](Frm_acquire& window, ScriptedPrompts&) {
                                       control<QPushButton>(window, "cmdPlay")->click();
                                       control<QPushButton>(window, "cmd_playacq")->click();
                                   }},
                      LongWorkCase{"BackgroundLight",
                                   [](Frm_acquire& window, ScriptedPrompts& prompts) {
                                       // "Remove Microplate and press OK"
                                       prompts.answers = {PromptAnswer::Ok};
                                       window.findChild<QAction*>("mncalibralightback")->trigger();
                                   }},
                      LongWorkCase{"WellCalibrationSetUp",
                                   [](Frm_acquire& window, ScriptedPrompts&) {
                                       window.findChild<QAction*>("mncalibratewell")->trigger();
                                   }}),
    [](const ::testing::TestParamInfo<LongWorkCase>& c) { return std::string(c.param.name); });

} // namespace
