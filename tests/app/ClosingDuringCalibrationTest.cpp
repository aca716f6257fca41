// Ending the program while a calibration waits for the instrument: the
// calibration stops as "STOP Setup" stops it, then the program closes with
// the port still its own, so the drives go off and nothing meets a closed port.
#include "ProgramRunRig.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using ClosingDuringCalibration = ProgramRunRig;

TEST_F(ClosingDuringCalibration, ATerminationSignalDuringBackgroundLightStopsItThenEndsTheProgram)
{
    startProgram();
    prompts.answers = {PromptAnswer::Ok}; // "Remove Microplate and press OK"
    size_t atClose = 0;
    int ticks = 0;
    clock.onTick = [&] {
        if (atClose > 0 || ++ticks < 20 || !program->comm().guard().busy())
            return;
        atClose = static_cast<size_t>(sim.totalCommandCount());
        std::raise(SIGTERM);
        QCoreApplication::processEvents(); // the signal's notifier asks the window to close
        EXPECT_TRUE(window().isVisible()) << "the calibration still runs";
    };
    window().findChild<QAction*>("mncalibralightback")->trigger();
    clock.onTick = nullptr;
    ASSERT_GT(atClose, 0u) << "the calibration ended before the signal";

    QCoreApplication::sendPostedEvents(); // the close that waited for the calibration's end
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(program->comm().portOpen());
    EXPECT_FALSE(prompts.messages.contains(QStringLiteral("COMPORT not opened. Click Connect")))
        << prompts.messages.join('|').toStdString();
    // Stopped, not finished: no box the closing would wait on.
    EXPECT_FALSE(prompts.messages.contains(QStringLiteral("Calibration Finished")))
        << prompts.messages.join('|').toStdString();
    const std::vector<ProgramSentCommand> sent = commandsSince(atClose);
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(std::vector<ProgramSentCommand>(sent.end() - 4, sent.end()),
              (std::vector<ProgramSentCommand>{{'T', 1, 0}, {'T', 2, 0}, {'T', 15, 0}, {'C', 6, 0}}));
    prompts.messages.clear();
}

// The signal while "Calibration Finished" is up after a mapping to its end:
// the calibration has let go of the window and the link, so the program
// closes at once, without waiting for the box to be answered.
TEST_F(ClosingDuringCalibration, ATerminationSignalWhileTheFinishedBoxIsUpEndsTheProgramAtOnce)
{
    startProgram();
    prompts.answers = {PromptAnswer::Ok}; // "Remove Microplate and press OK"
    size_t atSignal = 0;
    prompts.whileShown = [&](const QString& text) {
        if (text != QStringLiteral("Calibration Finished"))
            return;
        atSignal = static_cast<size_t>(sim.totalCommandCount());
        std::raise(SIGTERM);
        QCoreApplication::processEvents(); // the signal's notifier asks the window to close
        EXPECT_FALSE(window().isVisible()) << "closed while the box is up";
        EXPECT_FALSE(program->comm().portOpen());
    };
    window().findChild<QAction*>("mncalibralightback")->trigger();
    prompts.whileShown = nullptr;
    ASSERT_GT(atSignal, 0u) << "no box";
    EXPECT_EQ(prompts.messages, QStringList{"Calibration Finished"});
    const std::vector<ProgramSentCommand> sent = commandsSince(atSignal);
    EXPECT_EQ(sent, (std::vector<ProgramSentCommand>{{'T', 1, 0}, {'T', 2, 0}, {'T', 15, 0}, {'C', 6, 0}}));
}

} // namespace
