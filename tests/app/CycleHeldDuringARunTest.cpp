// A temperature cycle under way when a run starts, through the whole program
// against the simulated instrument on virtual time. Its timer runs only
// outside a run, so PLAY says once that the cycle holds at its set-point
// during the run, and the panel shows it held instead of a countdown that
// does not count. The run's step regulates to that set-point. A run that ends
// by itself lets the item's minutes go on from where they stood; a stop ends
// the cycle as it ends the regulation.
#include "ProgramStageRig.h"

#include "support/Shots.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <set>

namespace {

const QString kHeldAt28 = QStringLiteral(
    "The temperature cycle holds at 28°C while the run goes on: its minutes stand still until the run is over.");

class CycleHeldDuringARun : public ProgramStageRig {
protected:
    QWidget& cyclePanel() { return control<QWidget>(window(), "Frame_tcycle"); }
    QString minutesLeft() { return control<QLineEdit>(cyclePanel(), "txt_tcycle_min").text(); }
    QString setPoint() { return control<QComboBox>(window(), "txttemp").currentText(); }
    bool runGoingOn() { return control<QTimer>(window(), "Timer2").isActive(); }

    // 28 °C for a minute, then 33 °C for two, started 12 s before PLAY: 0.8 minutes left.
    void startCycleThenPlay()
    {
        screen = QRect(0, 0, 1024, 768);
        sim.updateState([](InstrumentState& s) {
            s.stage.ambient = 25;
            s.stage.temperature = 28;
            s.stage.controller = StageController::Digital; // reads carry the set-point in degrees
        });
        startProgram();
        control<QAction>(window(), "mn_tcycle").trigger();
        ASSERT_TRUE(cyclePanel().isVisible());
        for (const auto& [degrees, minutes] : {std::pair{"28", "1"}, std::pair{"33", "2"}}) {
            control<QLineEdit>(cyclePanel(), "txt_tcycle").setText(QString::fromLatin1(degrees));
            control<QLineEdit>(cyclePanel(), "txt_tcycle_min").setText(QString::fromLatin1(minutes));
            control<QPushButton>(cyclePanel(), "cmd_add_tcycle").click();
        }
        prompts.answers.push_back(PromptAnswer::Yes);
        tempBox().click();
        ASSERT_EQ(prompts.questions.takeLast(), "Start temperature cycle?");
        runTimers(12000);
        ASSERT_EQ(setPoint(), "28");
        ASSERT_EQ(minutesLeft(), "0.8");

        pickPlateFormat(window(), prompts, QStringLiteral("w6"));
        confirmRun(QStringLiteral("5"), QStringLiteral("cycle"));
        ASSERT_TRUE(runGoingOn()) << status().toStdString();
        EXPECT_EQ(prompts.messages, QStringList{kHeldAt28});
        prompts.messages.clear();
    }
};

TEST_F(CycleHeldDuringARun, PlaySaysItHoldsAndTheRunsEndLetsItsMinutesGoOn)
{
    startCycleThenPlay();
    if (HasFatalFailure())
        return;
    const size_t runFrom = sim.receivedCommands().size();
    keepShot(window(), QStringLiteral("Frame_tcycle_held.png"));
    for (int minute = 0; minute < 3; ++minute) {
        runTimers(60000);
        ASSERT_TRUE(runGoingOn());
        EXPECT_EQ(minutesLeft(), "held") << "minute " << minute + 1;
        EXPECT_EQ(setPoint(), "28");
    }
    while (runGoingOn() && clock.elapsedMs() < 20 * 60 * 1000)
        runTimers(1000);
    ASSERT_FALSE(runGoingOn());
    ASSERT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Done)) << "the run ended by itself";
    // The run regulated to the held item's 28 all along, and told nothing more.
    EXPECT_EQ(readTargetsSince(runFrom), (std::set<int>{28}));
    EXPECT_NEAR(sim.state().stage.temperature, 28.0, 1.0);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();

    // After it, the item has its 0.8 minutes (48 s) to go, then 33 follows.
    runTimers(1000);
    EXPECT_EQ(minutesLeft(), "0.8");
    EXPECT_EQ(setPoint(), "28");
    runTimers(40000);
    EXPECT_EQ(setPoint(), "28");
    runTimers(10000);
    EXPECT_EQ(setPoint(), "33");
    EXPECT_GT(minutesLeft().toDouble(), 1.7) << "the second item's two minutes count down";
    EXPECT_TRUE(tempBox().isChecked());
    prompts.strict = false; // the run's report panel
}

TEST_F(CycleHeldDuringARun, AStopEndsTheHeldCycleAsItEndsTheRegulation)
{
    startCycleThenPlay();
    if (HasFatalFailure())
        return;
    runTimers(30000);
    ASSERT_EQ(minutesLeft(), "held");
    control<QPushButton>(window(), "cmdPlay").click(); // STOP
    drainEvents();
    ASSERT_FALSE(runGoingOn());
    EXPECT_FALSE(tempBox().isChecked());
    EXPECT_EQ(minutesLeft(), "0.8");
    EXPECT_TRUE(control<QPushButton>(cyclePanel(), "cmd_add_tcycle").isVisible());
    runTimers(120000);
    EXPECT_EQ(setPoint(), "28") << "no cycle steps after the stop";
    EXPECT_EQ(sim.state().stage.drive, 0);
    prompts.strict = false;
}

} // namespace
