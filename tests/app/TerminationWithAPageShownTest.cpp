// A termination signal while a page stands in the main window's place: the
// closing steps run and the program's event loop ends with status 0.
#include "ProgramRunRig.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class TerminationWithAPageShown : public ProgramRunRig {
protected:
    // SIGTERM from inside main()'s event loop; the loop's status, or
    // kNotEnded when it was still running after five seconds.
    int statusAfterSignal()
    {
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        return programStatus();
    }

    void openSavedDataPage()
    {
        control<QPushButton>(window(), "cmd_load_recording").click();
        QWidget* page = program->pages().savedDataPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isVisible());
        ASSERT_FALSE(window().isVisible());
    }

    void expectEndedWithTheDrivesOff(size_t atSignal)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_FALSE(program->comm().portOpen());
        const std::vector<ProgramSentCommand> sent = commandsSince(atSignal);
        ASSERT_GE(sent.size(), 4u);
        EXPECT_EQ(std::vector<ProgramSentCommand>(sent.end() - 4, sent.end()),
                  (std::vector<ProgramSentCommand>{{'T', 1, 0}, {'T', 2, 0}, {'T', 15, 0}, {'C', 6, 0}}));
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    }
};

TEST_F(TerminationWithAPageShown, TheSavedDataPage)
{
    startProgram();
    openSavedDataPage();
    const auto atSignal = static_cast<size_t>(sim.totalCommandCount());
    EXPECT_EQ(statusAfterSignal(), 0);
    expectEndedWithTheDrivesOff(atSignal);
}

TEST_F(TerminationWithAPageShown, TheImageSequencePageOverTheSavedDataPage)
{
    startProgram();
    openSavedDataPage();
    program->sequencePage().showMapPlot(QStringLiteral("w24"), folder.folder().root());
    ASSERT_NE(program->sequencePage().page(), nullptr);
    ASSERT_TRUE(program->sequencePage().page()->isVisible());
    const auto atSignal = static_cast<size_t>(sim.totalCommandCount());
    EXPECT_EQ(statusAfterSignal(), 0);
    expectEndedWithTheDrivesOff(atSignal);
}

} // namespace
