// The service page's disconnect clicked, again and again, while the main
// window's flash panel moves a section to or from the instrument, through the
// whole program against the simulated instrument on virtual time: each click
// is refused with its own box, shown once the exchange under way has ended,
// while the transfer still goes on, never after it; the transfer goes
// through on its port.
#include "ProgramStageRig.h"

#include "flash/panels/frame_flash.h"
#include "support/LedMappingInputs.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct Transfer {
    const char* name;
    const char* button;
};

class ServicePageDisconnectDuringTransfer : public ProgramStageRig, public ::testing::WithParamInterface<Transfer> {};

TEST_P(ServicePageDisconnectDuringTransfer, IsRefusedAtOnceOnceABoxPerClick)
{
    startProgram();
    ASSERT_FALSE(writeLedMappingInputs(folder.folder(), kSerial).isEmpty()); // what a SEND sends
    QPushButton& cmdopen = control<QPushButton>(servicePage(), "cmdopen");
    prompts.inputs = {QStringLiteral("Tulip5082")};
    control<QAction>(window(), "mnfactory_param").trigger();
    auto& flash = control<frame_flash>(window(), "frame_flash");
    ASSERT_TRUE(flash.isVisible());
    control<QCheckBox>(flash, "Check_flash1").setChecked(true); // the LED positions: many pages

    const LinkGuard& guard = program->comm().guard();
    constexpr int kClicks = 3;
    int clicks = 0;
    qint64 lastClick = -1000;
    bool insideAnExchange = true;
    int toldDuringTheTransfer = 0;
    prompts.whileShown = [&](const QString&) {
        if (guard.flashWork().running())
            ++toldDuringTheTransfer;
    };
    clock.onTick = [&] {
        // A click now and then while a page's exchange waits for the instrument.
        if (clicks == kClicks || !guard.flashWork().running() || !guard.busy() || clock.elapsedMs() < lastClick + 300)
            return;
        ++clicks;
        lastClick = clock.elapsedMs();
        const qsizetype before = prompts.messages.size();
        cmdopen.click();
        insideAnExchange = insideAnExchange && prompts.messages.size() == before;
    };
    control<QPushButton>(flash, GetParam().button).click();
    clock.onTick = nullptr;
    prompts.whileShown = nullptr;
    drainEvents();

    ASSERT_EQ(clicks, kClicks) << "the transfer ended before the clicks";
    EXPECT_TRUE(insideAnExchange) << "a box was shown inside the exchange the click came in";
    const QString refused =
        QStringLiteral("Not disconnected: a flash memory transfer is using the port. Disconnect once it has ended.");
    EXPECT_EQ(prompts.messages, QStringList(kClicks, refused));
    EXPECT_EQ(toldDuringTheTransfer, kClicks) << "told only after the transfer";
    EXPECT_TRUE(program->comm().portOpen());
    EXPECT_EQ(cmdopen.text().toStdString(), "Connected");
    prompts.messages.clear();
}

INSTANTIATE_TEST_SUITE_P(Transfers, ServicePageDisconnectDuringTransfer,
                         ::testing::Values(Transfer{"Send", "cmd_sendflash"}, Transfer{"Receive", "cmd_receiveflash"}),
                         [](const ::testing::TestParamInfo<Transfer>& i) { return std::string(i.param.name); });

} // namespace
