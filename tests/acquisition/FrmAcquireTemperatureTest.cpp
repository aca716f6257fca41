// The Temperature box of the main window against the simulated instrument on
// the fake clock: Timer3 drives the stage to the set-point and holds it there.
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "lib/Fault.h"
#include "support/Controls.h"
#include "support/CountingPages.h"
#include "support/FakeDesktopOpener.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowTestAccess.h"
#include "support/ReceivedLightPulse.h"
#include "support/RecordingMapPlot.h"
#include "support/SimulatedLink.h"
#include "support/TimerOnFakeClock.h"
#include "ui/ShapeControl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class FrmAcquireTemperature : public SimulatedLinkTest<FakeClock> {
protected:
    void SetUp() override
    {
        SimulatedLinkTest::SetUp();
        sim.setSerialNumber(57); // the digital stage controller, of the second generation
        sim.updateState([](InstrumentState& s) {
            s.stage.temperature = 20;
            s.stage.ambient = 20;
        });
        // A unit met before: start-up reads nothing from its flash.
        ASSERT_TRUE(makeFolder(folder.path(ProgramFolder::unitFolderName(57))));
        sim.start();
        window = std::make_unique<Frm_acquire>(AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot});
        ASSERT_TRUE(window->Form_Load());
        ASSERT_EQ(control<QLineEdit>(*window, "txt_status")->text(), "OK. Connected to VELDO SN57");
        ASSERT_EQ(globals.hardwareGeneration, 2);
        ASSERT_FALSE(MainWindowTestAccess::linkState(*window).analogController);
    }

    double stage() { return sim.state().stage.temperature; }

    FakeDesktopOpener opener;
    CountingPages pages;
    RecordingMapPlot mapPlot;
    std::unique_ptr<Frm_acquire> window;
};

TEST_F(FrmAcquireTemperature, TheBoxDrivesTheStageToThirtyAndHoldsIt)
{
    const Frame_menu& menu = MainWindowTestAccess::frameMenu(*window);
    control<QComboBox>(menu, "txttemp")->setEditText(QStringLiteral("30"));
    prompts.answers = {PromptAnswer::Yes};
    control<QCheckBox>(menu, "chk_temp")->click();
    EXPECT_EQ(prompts.questions, QStringList{"pre-heat/pre-cool to 30?"});
    ASSERT_TRUE(control<QTimer>(*window, "Timer3")->isActive());

    double lowest = 100;
    double highest = 0;
    for (int second = 1; second <= 40 * 60; ++second) {
        clock.advance(1000);
        fireTimer(*window, "Timer3");
        if (second > 30 * 60) { // the last ten minutes
            lowest = std::min(lowest, stage());
            highest = std::max(highest, stage());
        }
    }
    EXPECT_TRUE(control<QTimer>(*window, "Timer3")->isActive());
    EXPECT_GT(lowest, 29.0);
    EXPECT_LT(highest, 31.0);
    const QString caption = control<QCheckBox>(menu, "chk_temp")->text(); // "Temp=" + the stage's reading + "°C"
    ASSERT_TRUE(caption.startsWith("Temp=") && caption.endsWith(QStringLiteral("°C"))) << caption.toStdString();
    EXPECT_NEAR(caption.mid(5, caption.size() - 7).toDouble(), 30.0, 1.0) << caption.toStdString();
    EXPECT_TRUE(control<QLineEdit>(*window, "txt_status")->text().startsWith("Setting Temp = 30[")) << control<QLineEdit>(*window, "txt_status")->text().toStdString();

    // Unticking switches the stage off and the lamp white.
    control<QCheckBox>(menu, "chk_temp")->click();
    EXPECT_EQ(sim.state().stage.drive, 0);
    EXPECT_EQ(control<ShapeControl>(menu, "Shape_temp")->fillColour(), QColor(255, 255, 255));
    EXPECT_FALSE(control<QTimer>(*window, "Timer3")->isActive());
}

// A set-point typed while the stage is regulated is the one the steps steer
// toward once its typing has ended, as a picked one is; until then they steer
// to the one before and leave the box as typed.
TEST_F(FrmAcquireTemperature, ATypedSetPointIsTheOneTheNextStepSteersTo)
{
    window->show();
    const Frame_menu& menu = MainWindowTestAccess::frameMenu(*window);
    QComboBox* setPoint = control<QComboBox>(menu, "txttemp");
    prompts.answers = {PromptAnswer::Yes};
    control<QCheckBox>(menu, "chk_temp")->click(); // at the 20 start-up chose
    ASSERT_EQ(prompts.questions, QStringList{"pre-heat/pre-cool to 20?"});
    clock.advance(1000);
    fireTimer(*window, "Timer3");
    const QLineEdit* status = control<QLineEdit>(*window, "txt_status");
    EXPECT_TRUE(status->text().startsWith("Setting Temp = 20[")) << status->text().toStdString();

    setPoint->lineEdit()->selectAll();
    QTest::keyClicks(setPoint->lineEdit(), QStringLiteral("32.5"));
    clock.advance(1000);
    fireTimer(*window, "Timer3");
    EXPECT_TRUE(status->text().startsWith("Setting Temp = 20[")) << status->text().toStdString();
    EXPECT_EQ(setPoint->currentText(), "32.5");
    QTest::keyClick(setPoint->lineEdit(), Qt::Key_Return);
    clock.advance(1000);
    fireTimer(*window, "Timer3");
    EXPECT_TRUE(status->text().startsWith("Setting Temp = 32[")) << status->text().toStdString(); // halves to even
    EXPECT_EQ(setPoint->currentText(), "32.5");
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
}

// A cycle of two one-minute items from the menu, its list typed in and the box
// ticked: Timer3 sets each item's temperature in the set-point box and, after the
// last, switches the stage off and clears the box.
TEST_F(FrmAcquireTemperature, ATwoItemCycleStepsTheSetPointAndEndsWithTheStageOff)
{
    const Frame_menu& menu = MainWindowTestAccess::frameMenu(*window);
    control<QAction>(*window, "mn_tcycle")->trigger();
    const QWidget& cycle = *control<QWidget>(*window, "Frame_tcycle");
    ASSERT_FALSE(cycle.isHidden());
    for (const char* item : {"25", "30"}) {
        control<QLineEdit>(cycle, "txt_tcycle")->setText(QString::fromLatin1(item));
        control<QLineEdit>(cycle, "txt_tcycle_min")->setText(QStringLiteral("1"));
        control<QPushButton>(cycle, "cmd_add_tcycle")->click();
    }
    prompts.answers = {PromptAnswer::Yes};
    control<QCheckBox>(menu, "chk_temp")->click();
    EXPECT_EQ(prompts.questions, QStringList{"Start temperature cycle?"});
    EXPECT_EQ(control<QComboBox>(menu, "txttemp")->currentText(), "25");
    EXPECT_TRUE(control<QPushButton>(cycle, "cmd_add_tcycle")->isHidden()) << "no editing while a cycle runs";
    ASSERT_TRUE(control<QTimer>(*window, "Timer3")->isActive());

    QStringList setPoints{"25"};
    int ticks = 0;
    for (; ticks < 600 && control<QTimer>(*window, "Timer3")->isActive(); ++ticks) {
        clock.advance(1000);
        fireTimer(*window, "Timer3");
        const QString shown = control<QComboBox>(menu, "txttemp")->currentText();
        if (shown != setPoints.last())
            setPoints << shown;
    }
    EXPECT_EQ(setPoints, (QStringList{"25", "30"}));
    EXPECT_LT(ticks, 600) << "the cycle ends after its last item";
    EXPECT_FALSE(control<QCheckBox>(menu, "chk_temp")->isChecked());
    EXPECT_EQ(control<QCheckBox>(menu, "chk_temp")->text(), "Temperature");
    EXPECT_EQ(sim.state().stage.drive, 0);
    EXPECT_EQ(sim.state().stage.fanLevel, 128);
    EXPECT_FALSE(control<QPushButton>(cycle, "cmd_add_tcycle")->isHidden());
}

// The light panel's indicator follows each switching the stage's link sends: the
// seconds left while the pulse is on, "Pulse" once Timer3 has switched it off.
TEST_F(FrmAcquireTemperature, AHandPulseCountsDownOnTheLightPanel)
{
    control<QLineEdit>(*window, "txt_pulseon")->setText(QStringLiteral("1"));
    control<QLineEdit>(*window, "txt_power")->setText(QStringLiteral("3"));
    control<QPushButton>(*window, "cmd_light")->click();
    EXPECT_EQ(sim.state().stage.lightLevel, 5); // 8 - power
    EXPECT_EQ(control<QCheckBox>(*window, "Chk_lenabled")->text(), "60");

    for (int second = 1; second <= 60; ++second) {
        clock.advance(1000);
        fireTimer(*window, "Timer3");
    }
    EXPECT_EQ(sim.state().stage.lightLevel, 0);
    EXPECT_EQ(control<QCheckBox>(*window, "Chk_lenabled")->text(), "Pulse");
    EXPECT_FALSE(control<QTimer>(*window, "Timer3")->isActive());
}

// A hand pulse of one minute lasts one minute as the instrument receives it,
// with the stage regulated and without: Timer3 fires each second of the fake
// clock however long its own regulation step waits, as a real timer would.
TEST_F(FrmAcquireTemperature, AHandPulseLastsItsMinuteWithControlOnAndOff)
{
    const Frame_menu& menu = MainWindowTestAccess::frameMenu(*window);
    QTimer& timer3 = *control<QTimer>(*window, "Timer3");
    for (const bool regulated : {false, true}) {
        SCOPED_TRACE(regulated ? "control on" : "control off");
        TimerOnFakeClock driven(clock, timer3);
        if (regulated) {
            prompts.answers = {PromptAnswer::Yes};
            control<QCheckBox>(menu, "chk_temp")->click();
            ASSERT_TRUE(timer3.isActive());
            driven.runUntil(clock.elapsedMs() + 5000); // a few steps before the pulse
        }
        const auto first = static_cast<size_t>(sim.totalCommandCount());
        control<QLineEdit>(*window, "txt_pulseon")->setText(QStringLiteral("1"));
        control<QPushButton>(*window, "cmd_light")->click();
        const int ticksBefore = driven.ticks();
        driven.runUntil(clock.elapsedMs() + 150'000, [&] { return receivedLightPulse(sim, first).ended(); });

        const ReceivedLightPulse pulse = receivedLightPulse(sim, first);
        ASSERT_TRUE(pulse.beganMs.has_value());
        ASSERT_TRUE(pulse.ended()) << "still on after 150 s";
        EXPECT_NEAR(pulse.lengthMs(), 60'000, 1000);
        EXPECT_NEAR(driven.ticks() - ticksBefore, 60, 1) << "one tick a second";
        if (regulated) {
            control<QCheckBox>(menu, "chk_temp")->click();
            EXPECT_FALSE(timer3.isActive());
        }
    }
}

// Unticking "Temperature" while a Timer3 step waits to read the stage: the
// switch-off is the last the instrument hears of it, and no reading comes back
// onto the box's caption.
TEST_F(FrmAcquireTemperature, AnUntickDuringAStepEndsItWithoutAReading)
{
    const Frame_menu& menu = MainWindowTestAccess::frameMenu(*window);
    QCheckBox* box = control<QCheckBox>(menu, "chk_temp");
    prompts.answers = {PromptAnswer::Yes};
    box->click();
    clock.advance(1000);
    fireTimer(*window, "Timer3");
    ASSERT_TRUE(box->text().startsWith("Temp=")) << box->text().toStdString();

    size_t atUntick = 0;
    clock.onTick = [&] {
        if (atUntick > 0)
            return;
        atUntick = static_cast<size_t>(sim.totalCommandCount());
        box->click(); // handled in the step's own wait
    };
    clock.advance(1000);
    fireTimer(*window, "Timer3");
    clock.onTick = nullptr;
    ASSERT_GT(atUntick, 0u);

    EXPECT_EQ(box->text(), "Temperature");
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(control<QTimer>(*window, "Timer3")->isActive());
    const std::vector<SimCommand> all = sim.receivedCommands();
    std::vector<std::pair<int, int>> after; // temperature sub-command and value
    for (size_t i = atUntick; i < all.size(); ++i) {
        EXPECT_EQ(all[i].letter, 'T');
        after.emplace_back(all[i].a, all[i].b);
    }
    // The drive off, then the fan back to idle; no sensor read after them.
    EXPECT_EQ(after, (std::vector<std::pair<int, int>>{{1, 0}, {2, 128}}));
}

// Unticking "Temperature" while the step's own exchange holds the link: the
// switch-off cannot go out then, so the step sends it once the exchange ends,
// and the stage is not left on its last drive.
TEST_F(FrmAcquireTemperature, AnUntickInsideTheStepsExchangeStillSwitchesTheStageOff)
{
    const Frame_menu& menu = MainWindowTestAccess::frameMenu(*window);
    QCheckBox* box = control<QCheckBox>(menu, "chk_temp");
    control<QComboBox>(menu, "txttemp")->setEditText(QStringLiteral("30"));
    prompts.answers = {PromptAnswer::Yes};
    box->click();
    clock.advance(1000);
    fireTimer(*window, "Timer3");
    ASSERT_TRUE(box->text().startsWith("Temp=")) << box->text().toStdString();
    ASSERT_GT(sim.state().stage.drive, 0) << "the first step heats toward 30";

    size_t atUntick = 0;
    // The step's first reply is held so the untick lands in its wait however
    // fast the instrument answers.
    sim.setFault(Fault::heldReply().only(1));
    clock.onTick = [&] {
        if (atUntick > 0 || !comm.guard().busy() || !sim.holdsReply())
            return;
        atUntick = static_cast<size_t>(sim.totalCommandCount());
        box->click(); // handled while the step waits for the stage's reply
        sim.releaseHeldReplies();
    };
    clock.advance(1000);
    fireTimer(*window, "Timer3");
    clock.onTick = nullptr;
    ASSERT_GT(atUntick, 0u);

    EXPECT_EQ(box->text(), "Temperature");
    EXPECT_FALSE(control<QTimer>(*window, "Timer3")->isActive());
    const std::vector<SimCommand> all = sim.receivedCommands();
    ASSERT_GE(all.size(), 2u);
    // The last the instrument hears: the drive off, then the fan back to idle.
    EXPECT_EQ(std::make_pair(int(all[all.size() - 2].a), int(all[all.size() - 2].b)), std::make_pair(1, 0));
    EXPECT_EQ(std::make_pair(int(all.back().a), int(all.back().b)), std::make_pair(2, 128));
    EXPECT_EQ(sim.state().stage.drive, 0);
}

} // namespace
