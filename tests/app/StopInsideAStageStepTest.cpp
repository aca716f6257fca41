// A stop that lands inside a step driving the Peltier stage, through the whole
// program: the instrument holds the step's reply, so the stop comes while the
// step waits for it or in the pause after it, and the last drive command the
// instrument hears is "off" whichever step was under way: the run's
// regulation step, Timer3's (also with the temperature calibration open), the
// service page's Timer_peltier tick and its COOL/HEAT; and a regulated run
// that a full disk stops.
#include "ProgramRunRig.h"

#include "acquisition/run/RunLoopText.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "advanced/panels/Frm_advance.h"
#include "lib/Fault.h"
#include "link/protocol/SendSteps.h"
#include "support/FileSizeLimit.h"
#include "ui/ShapeControl.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// Where the step runs.
enum class Place { RunStep, Timer3Step, CalibrationReadouts, PageTick, PageCoolHeat };
// What stops it.
enum class Stop { StopButton, Untick, PeltierOff, ClosePage, CloseMainWindow, TerminationSignal, LostPort };
// When the stop lands: while the held reply waits, or at the step's first
// pause of at least `pauseMs` after the reply came.
struct Moment {
    bool whileHeld;
    int pauseMs;
};

struct StopCase {
    const char* name;
    Place place;
    Stop stop;
    Fault held; // the step's command whose reply waits
    Moment moment;
};

// Drive commands: the level (sub-command 1) and the digital powers (3 heat, 4 cool).
bool isDrive(const SimCommand& c) { return c.letter == 'T' && (c.a == 1 || c.a == 3 || c.a == 4); }

struct HeardDrive {
    int a;
    int b;
    qint64 atMs;
    bool operator==(const HeardDrive&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HeardDrive& d)
{
    return out << "T " << d.a << " " << d.b << " at " << d.atMs << " ms";
}

class StageStepRig : public ProgramRunRig {
protected:
    QCheckBox& tempBox() { return control<QCheckBox>(window(), "chk_temp"); }

    // The stage below the set-point 22, so every step heats; the analog
    // controller of unit 12 heats with its direction, then its level.
    void coolStage()
    {
        sim.updateState([](InstrumentState& s) {
            s.stage.ambient = 19;
            s.stage.temperature = 19;
        });
    }

    // "Temperature" ticked at 22 and the pre-heat confirmed.
    void regulateTo22()
    {
        control<QComboBox>(window(), "txttemp").setEditText(QStringLiteral("22"));
        prompts.answers.push_back(PromptAnswer::Yes);
        tempBox().click();
        ASSERT_EQ(prompts.questions.takeLast(), "pre-heat/pre-cool to 22?");
        ASSERT_TRUE(control<QTimer>(window(), "Timer3").isActive());
    }

    void openPageWithTheDriveOn()
    {
        program->pages().openAdvancedPage();
        page = program->pages().advancedPage();
        ASSERT_NE(page, nullptr);
        control<QPushButton>(*page, "Cmd_peltier").click();
        ASSERT_EQ(sim.state().stage.drive, 255);
        ASSERT_TRUE(control<QTimer>(*page, "Timer_peltier").isActive());
    }

    // The program as far as the step, which begins at the next timer tick or click.
    void prepare(Place place)
    {
        startProgram();
        coolStage();
        switch (place) {
        case Place::RunStep:
            regulateTo22();
            startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("stage"));
            break;
        case Place::Timer3Step:
            regulateTo22();
            break;
        case Place::CalibrationReadouts:
            regulateTo22();
            control<QAction>(window(), "mncalibratetemp").trigger();
            ASSERT_TRUE(control<QWidget>(window(), "frmtempcal").isVisible());
            break;
        case Place::PageTick:
        case Place::PageCoolHeat:
            openPageWithTheDriveOn();
            break;
        }
    }

    // Runs the place's step (its timer's ticks, or the click) until the stop came.
    void runSteps(Place place)
    {
        const auto tickWhileArmed = [&](QWidget& owner, const char* timer, int periodMs) {
            for (int tick = 0; tick < 300 && !stopped(); ++tick) {
                clock.advance(periodMs);
                if (!control<QTimer>(owner, timer).isActive())
                    return;
                fireTimer(owner, timer);
            }
        };
        switch (place) {
        case Place::RunStep:
            tickWhileArmed(window(), "Timer2", 200);
            break;
        case Place::Timer3Step:
        case Place::CalibrationReadouts:
            tickWhileArmed(window(), "Timer3", 1000);
            break;
        case Place::PageTick:
            tickWhileArmed(*page, "Timer_peltier", 3000);
            break;
        case Place::PageCoolHeat:
            control<QPushButton>(*page, "Cmd_coolheat").click();
            break;
        }
    }

    void stopBy(Stop stop)
    {
        switch (stop) {
        case Stop::StopButton:
            control<QPushButton>(window(), "cmdPlay").click();
            break;
        case Stop::Untick:
            tempBox().click();
            break;
        case Stop::PeltierOff:
            control<QPushButton>(*page, "Cmd_peltier").click();
            break;
        case Stop::ClosePage:
            page->close();
            break;
        case Stop::CloseMainWindow:
            window().close();
            break;
        case Stop::TerminationSignal:
            std::raise(SIGTERM);
            QCoreApplication::processEvents(); // the signal's notifier asks the window to close
            break;
        case Stop::LostPort:
            sim.hangUp();
            break;
        }
    }

    bool stopped() const { return atStop > 0; }

    // The stop, at the case's moment inside the step.
    void watchForTheMoment(const StopCase& c)
    {
        clock.onTick = [this, c] {
            if (stopped())
                return;
            if (sim.holdsReply()) {
                if (c.moment.whileHeld) {
                    stopNow(c.stop);
                } else if (!releasedMs) {
                    releasedMs = clock.elapsedMs();
                }
                sim.releaseHeldReplies();
                return;
            }
            if (releasedMs && clock.elapsedMs() - *releasedMs >= c.moment.pauseMs)
                stopNow(c.stop);
        };
    }

    void stopNow(Stop stop)
    {
        atStop = size_t(sim.totalCommandCount());
        stopMs = clock.elapsedMs();
        stopBy(stop);
    }

    // The drive commands the instrument heard, each with its time.
    std::vector<HeardDrive> drivesHeard()
    {
        const std::vector<SimCommand> all = sim.receivedCommands();
        const std::vector<SimTimeSource::Time> times = sim.receiptTimes();
        std::vector<HeardDrive> drives;
        for (size_t i = 0; i < all.size(); ++i) {
            if (isDrive(all[i]))
                drives.push_back({all[i].a, all[i].b,
                                  std::chrono::duration_cast<std::chrono::milliseconds>(times[i].time_since_epoch())
                                      .count()});
        }
        return drives;
    }

    Frm_advance* page = nullptr;
    size_t atStop = 0;
    qint64 stopMs = 0;
    std::optional<qint64> releasedMs;
};

class StopInsideAStageStep : public StageStepRig, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopInsideAStageStep, TheLastDriveCommandHeardIsOff)
{
    const StopCase& c = GetParam();
    prepare(c.place);
    sim.setFault(c.held);
    watchForTheMoment(c);
    runSteps(c.place);
    clock.onTick = nullptr;
    ASSERT_TRUE(stopped()) << "the step never reached the moment";
    ASSERT_EQ(sim.faultCount(FaultKind::HeldReply), 1);
    // What waited for the step's end: a close, a click.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    if (c.stop == Stop::LostPort) {
        // Nothing reaches the instrument after the loss; the run ends and says so once.
        EXPECT_EQ(size_t(sim.totalCommandCount()), atStop);
        EXPECT_FALSE(program->comm().portOpen());
        EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
        EXPECT_EQ(status(), kPortLostText);
        EXPECT_EQ(prompts.messages, QStringList{kPortNotOpenText});
        prompts.messages.clear();
        return;
    }

    const std::vector<HeardDrive> drives = drivesHeard();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(std::make_pair(drives.back().a, drives.back().b), std::make_pair(1, 0))
        << "the last drive command heard: " << drives.back();
    // A stop ends the step without its remaining drive commands: from the
    // stop on the instrument hears no drive level but 0. PELTIER OFF is a
    // click, which waits for the tick's or COOL/HEAT's end, so its off
    // comes after their level.
    if (c.stop != Stop::PeltierOff) {
        for (const HeardDrive& d : drives) {
            if (d.atMs >= stopMs) {
                EXPECT_EQ(std::make_pair(d.a, d.b), std::make_pair(1, 0)) << d << ", stopped at " << stopMs << " ms";
            }
        }
    }
    EXPECT_EQ(sim.state().stage.drive, 0);

    // Whatever stopped it shows the stop's state, not the step's.
    switch (c.stop) {
    case Stop::StopButton:
        EXPECT_EQ(status(), "Run stopped");
        [[fallthrough]];
    case Stop::Untick:
        EXPECT_FALSE(tempBox().isChecked());
        EXPECT_EQ(tempBox().text(), "Temperature");
        EXPECT_EQ(control<ShapeControl>(window(), "Shape_temp").fillColour(), kLampOff);
        EXPECT_FALSE(control<QTimer>(window(), "Timer3").isActive());
        break;
    case Stop::PeltierOff:
        EXPECT_FALSE(control<QTimer>(*page, "Timer_peltier").isActive());
        break;
    case Stop::ClosePage:
        EXPECT_EQ(program->pages().advancedPage(), nullptr);
        break;
    case Stop::CloseMainWindow:
    case Stop::TerminationSignal:
        EXPECT_FALSE(program->comm().portOpen());
        // (Closing the main window while the page's work runs is walked where that close is.)
        if (c.place != Place::PageTick && c.place != Place::PageCoolHeat) {
            EXPECT_FALSE(window().isVisible());
        }
        break;
    case Stop::LostPort:
        break;
    }
    prompts.messages.clear();
}

// The run's and Timer3's analog heat: the direction (T 0 0), 100 ms, the level.
const Fault kHeatDirection = Fault::heldReply('T').onArguments(0, 0).only(1);
// The run's and Timer3's first step reads the stage afresh (the analog
// target code of 22 degrees, 22 x 16 / 256 = 1), then waits 200 ms.
const Fault kFreshReading = Fault::heldReply('T').onArguments(255, 1).only(1);
// The page's tick: its heat set-point (code 191), 500 ms, the level.
const Fault kPageSetPoint = Fault::heldReply('T').onArguments(255, 191).only(1);
// COOL/HEAT: the drive off, 500 ms, the cool direction (T 0 255), 500 ms, the
// set-point, 500 ms, the drive on again.
const Fault kCoolDirection = Fault::heldReply('T').onArguments(0, 255).only(1);

constexpr Moment kWhileHeld{true, 0};
constexpr Moment kDirectionPause{false, 100};
constexpr Moment kReadingPause{false, 200};
constexpr Moment kPagePause{false, 500};

const StopCase kCases[] = {
    {"RunStopInTheDirectionsReply", Place::RunStep, Stop::StopButton, kHeatDirection, kWhileHeld},
    {"RunStopBetweenDirectionAndLevel", Place::RunStep, Stop::StopButton, kHeatDirection, kDirectionPause},
    {"RunStopInTheReadingsReply", Place::RunStep, Stop::StopButton, kFreshReading, kWhileHeld},
    {"RunStopAfterTheReading", Place::RunStep, Stop::StopButton, kFreshReading, kReadingPause},
    {"RunCloseBetweenDirectionAndLevel", Place::RunStep, Stop::CloseMainWindow, kHeatDirection, kDirectionPause},
    {"RunTerminationInTheDirectionsReply", Place::RunStep, Stop::TerminationSignal, kHeatDirection, kWhileHeld},
    {"RunLostPortInTheDirectionsReply", Place::RunStep, Stop::LostPort, kHeatDirection, kWhileHeld},
    {"Timer3UntickInTheDirectionsReply", Place::Timer3Step, Stop::Untick, kHeatDirection, kWhileHeld},
    {"Timer3UntickBetweenDirectionAndLevel", Place::Timer3Step, Stop::Untick, kHeatDirection, kDirectionPause},
    {"Timer3CloseBetweenDirectionAndLevel", Place::Timer3Step, Stop::CloseMainWindow, kHeatDirection, kDirectionPause},
    {"Timer3TerminationInTheDirectionsReply", Place::Timer3Step, Stop::TerminationSignal, kHeatDirection, kWhileHeld},
    {"CalibrationUntickBetweenDirectionAndLevel", Place::CalibrationReadouts, Stop::Untick, kHeatDirection,
     kDirectionPause},
    {"CalibrationTerminationInTheDirectionsReply", Place::CalibrationReadouts, Stop::TerminationSignal,
     kHeatDirection, kWhileHeld},
    {"PageTickPeltierOffInTheSetPointsReply", Place::PageTick, Stop::PeltierOff, kPageSetPoint, kWhileHeld},
    {"PageTickPeltierOffInThePause", Place::PageTick, Stop::PeltierOff, kPageSetPoint, kPagePause},
    {"PageTickPageClosedInThePause", Place::PageTick, Stop::ClosePage, kPageSetPoint, kPagePause},
    {"PageTickMainWindowClosedInThePause", Place::PageTick, Stop::CloseMainWindow, kPageSetPoint, kPagePause},
    {"PageTickTerminationInThePause", Place::PageTick, Stop::TerminationSignal, kPageSetPoint, kPagePause},
    {"CoolHeatPeltierOffInTheDirectionsReply", Place::PageCoolHeat, Stop::PeltierOff, kCoolDirection, kWhileHeld},
    {"CoolHeatPageClosedInThePause", Place::PageCoolHeat, Stop::ClosePage, kCoolDirection, kPagePause},
};

INSTANTIATE_TEST_SUITE_P(Stages, StopInsideAStageStep, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StopCase>& c) { return std::string(c.param.name); });

using StopOfARegulatedRun = StageStepRig;

// A disk that fills ends a run whose regulation heats: the write fails in the
// tick of a regulation step, right after its level, and the stop that
// follows leaves the drive off.
TEST_F(StopOfARegulatedRun, AFullDiskLeavesTheDriveOff)
{
    prepare(Place::RunStep);
    tickRun(2);
    ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive());
    const std::vector<HeardDrive> regulating = drivesHeard();
    ASSERT_TRUE(std::ranges::any_of(regulating, [](const HeardDrive& d) { return d.a == 1 && d.b > 0; }))
        << "the run never heated";
    {
        // A window's frame file is the largest write by far: none fits any more.
        const FileSizeLimit full(100000);
        tickRun();
    }
    ASSERT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    ASSERT_EQ(prompts.messages.size(), 1) << prompts.messages.join('|').toStdString();
    EXPECT_EQ(prompts.messages[0], runFileFailureText(QDir(runFolder()).filePath(QStringLiteral("lastread00.csv"))));
    prompts.messages.clear();

    const std::vector<HeardDrive> drives = drivesHeard();
    EXPECT_EQ(std::make_pair(drives.back().a, drives.back().b), std::make_pair(1, 0))
        << "the last drive command heard: " << drives.back();
    EXPECT_EQ(sim.state().stage.drive, 0);
    EXPECT_FALSE(tempBox().isChecked());
    EXPECT_FALSE(control<QTimer>(window(), "Timer3").isActive());
}

} // namespace
