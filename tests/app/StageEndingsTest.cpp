// The stage's drive, its fan and its light, whoever drives them and however
// that ends, through the whole program against the simulated instrument on
// virtual time. Each case makes one holder drive the stage (the run's step,
// Timer3, the temperature calibration, the hand pulse, the service page's
// Peltier, COOL/HEAT, fan and light), ends or takes it one way (STOP, an
// untick, the page's Close, its window closed, the main window closed,
// SIGTERM, a lost port, a run's start or end, closing while a file cannot be
// written, another holder taking it), lets the program's timers run on for
// twelve seconds, and checks the last drive level, fan level and light level
// the instrument heard, and what it heard after the ending.
#include "CaptionRoom.h"
#include "ProgramStageRig.h"

#include "acquisition/temperature/TemperatureControl.h"
#include "advanced/panels/Frm_advance.h"
#include "link/search/ConfigTxt.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/Shots.h"
#include "ui/ShapeControl.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

#include <chrono>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// Who drives the stage when the ending comes.
enum class Holder {
    RunStep,        // a run started with Temperature ticked, heating, its light schedule on
    DigitalRunStep, // the same on a stage that answers as a digital controller
    Timer3,         // Temperature ticked outside a run: the pre-heat regulates
    Calibration,    // the same with the temperature calibration open
    HandPulse,      // "LightPulse" outside a run
    PageDrive,      // the service page's PELTIER ON, its Timer_peltier ticking
    PageCoolHeat,   // PELTIER ON, then COOL/HEAT
    PageFan,        // FAN ON
    PageLight,      // BLUELIGHT(0-7) at 7
};

enum class Ending {
    Stop,                    // STOP (over a run started for it when none runs)
    Untick,                  // the Temperature box cleared
    PageClose,               // the page's "Close"
    PageWindowClose,         // the page's window closed
    MainWindowClose,         // the main window closed
    TerminationSignal,       // SIGTERM
    LostPort,                // the instrument hangs up
    RunStart,                // a run started (PLAY)
    RunEnd,                  // a run started and run to its end
    ClosingWithAFailedWrite, // the main window closed while config.txt cannot be written
    TakenByThePage,          // the page's PELTIER ON
    TakenByTimer3,           // Temperature ticked and the pre-heat confirmed
    TakenByTheHandPulse,     // "LightPulse"
    TakenByThePageLight,     // BLUELIGHT(0-7) at 7
};

// A "T" command: sub-command A and value B.
struct Level {
    int a;
    int b;
    bool operator==(const Level&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Level& l)
{
    return out << "T " << l.a << " " << l.b;
}

// The drive levels: the analog drive (1) and the digital powers (3 heat, 4 cool).
bool isDrive(const SimCommand& c) { return c.letter == 'T' && (c.a == 1 || c.a == 3 || c.a == 4); }
bool isFan(const SimCommand& c) { return c.letter == 'T' && c.a == 2; }
bool isLight(const SimCommand& c) { return c.letter == 'T' && c.a == 15; }

// What may be heard from the ending on.
enum class After {
    OnlyDriveOff,   // no drive level but 0
    NoRegulation,   // no drive level but 0 and the page's 255
    NoPageLevel,    // no 255: the page's level
    NoPulseLight,   // no light level 6: the hand pulse's
    NoPageLight,    // no light level 7: the page's
    NoneAtAll,      // nothing: the port is gone
};

bool heardAfter(After after, const SimCommand& c)
{
    switch (after) {
    case After::OnlyDriveOff:
        return !isDrive(c) || c.b == 0;
    case After::NoRegulation:
        return !isDrive(c) || c.b == 0 || c.b == 255;
    case After::NoPageLevel:
        return !isDrive(c) || c.b != 255;
    case After::NoPulseLight:
        return !isLight(c) || c.b != 6;
    case After::NoPageLight:
        return !isLight(c) || c.b != 7;
    case After::NoneAtAll:
        return false;
    }
    return false;
}

// The last drive level, fan level and light level heard. A field left unset
// is not checked; `none` says nothing of it was heard at all.
struct Last {
    std::optional<Level> drive;
    std::optional<int> fan;
    std::optional<int> light;
    bool noDrive = false;
    bool noLight = false;
};

struct EndingCase {
    const char* name;
    Holder holder;
    Ending ending;
    Last last;
    After after;
};

constexpr Level kDriveOff{1, 0};
constexpr int kFanAtRest = 128;
constexpr int kFanFull = 255;
constexpr int kFanClosed = 0;
constexpr int kRunLight = 6;  // power 2: level 8 - 2
constexpr int kPageLight = 7;

std::ostream& operator<<(std::ostream& out, const EndingCase& c) { return out << c.name; }

class StageEndingsRig : public ProgramStageRig {
protected:
    // A light cycle from the run's first second: off 0 minutes, on 10, power 2.
    void lightFromTheRunsStart()
    {
        control<QAction>(window(), "mn_bluelight").trigger();
        ASSERT_EQ(prompts.messages.size(), 1); // what the panel's power means
        prompts.messages.clear();
        control<QLineEdit>(window(), "txt_pulseoff").setText(QStringLiteral("0"));
        control<QLineEdit>(window(), "txt_pulseon").setText(QStringLiteral("10"));
        control<QCheckBox>(window(), "Chk_lenabled").setChecked(true);
    }

    void handPulse() { control<QPushButton>(window(), "cmd_light").click(); }

    void pageLight() { ProgramStageRig::pageLight(kPageLight); }

    // The holder drives the stage.
    void becomeHolder(Holder holder)
    {
        coolStage(holder == Holder::DigitalRunStep);
        startProgram();
        switch (holder) {
        case Holder::RunStep:
        case Holder::DigitalRunStep:
            lightFromTheRunsStart();
            regulateTo22();
            startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("stage"));
            for (int second = 0; second < 60; ++second) {
                if (heard([](const SimCommand& c) { return isDrive(c) && c.b > 0; }) &&
                    heard([](const SimCommand& c) { return isLight(c) && c.b == kRunLight; }))
                    return;
                runTimers(1000);
            }
            FAIL() << "the run never heated or lit";
        case Holder::Timer3:
        case Holder::Calibration:
            regulateTo22();
            if (holder == Holder::Calibration)
                control<QAction>(window(), "mncalibratetemp").trigger();
            runTimers(3000);
            ASSERT_TRUE(heard([](const SimCommand& c) { return isDrive(c) && c.b > 0; })) << "Timer3 never heated";
            return;
        case Holder::HandPulse:
            handPulse();
            runTimers(3000);
            ASSERT_TRUE(heard([](const SimCommand& c) { return isLight(c) && c.b == kRunLight; }));
            return;
        case Holder::PageDrive:
            pageButton("Cmd_peltier");
            runTimers(3500); // one tick of Timer_peltier
            return;
        case Holder::PageCoolHeat:
            pageButton("Cmd_peltier");
            pageButton("Cmd_coolheat");
            ASSERT_TRUE(sim.state().stage.cooling);
            return;
        case Holder::PageFan:
            pageButton("Cmd_fan");
            ASSERT_EQ(sim.state().stage.fanLevel, 255);
            return;
        case Holder::PageLight:
            pageLight();
            ASSERT_EQ(sim.state().stage.lightLevel, kPageLight);
            return;
        }
    }

    bool runGoingOn() { return control<QTimer>(window(), "Timer2").isActive(); }

    // The ending, after what it needs first (a run to stop); gives the count
    // of commands heard before the ending itself.
    size_t end(Ending ending)
    {
        size_t at = sim.receivedCommands().size();
        switch (ending) {
        case Ending::Stop:
            if (!runGoingOn()) {
                startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("stopped"));
                runTimers(2000);
            }
            at = sim.receivedCommands().size();
            control<QPushButton>(window(), "cmdPlay").click();
            break;
        case Ending::Untick:
            tempBox().click();
            break;
        case Ending::PageClose:
            control<QPushButton>(*page, "cmd_menu").click();
            break;
        case Ending::PageWindowClose:
            page->close();
            break;
        case Ending::MainWindowClose:
            window().close();
            break;
        case Ending::TerminationSignal:
            std::raise(SIGTERM);
            QCoreApplication::processEvents(); // the signal's notifier asks the window to close
            break;
        case Ending::LostPort:
            sim.hangUp();
            break;
        case Ending::RunStart:
            startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("started"));
            break;
        case Ending::RunEnd:
            startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("whole"));
            while (runGoingOn()) {
                at = sim.receivedCommands().size();
                runTimers(200);
            }
            prompts.messages.clear(); // the report panel's own
            break;
        case Ending::ClosingWithAFailedWrite: {
            prompts.whileShown = [this](const QString&) {
                // A box waits for its OK: what the instrument has heard by now stays.
                if (!atTheBox)
                    atTheBox = sim.receivedCommands().size();
            };
            const FileSizeLimit full(0);
            window().close();
            break;
        }
        case Ending::TakenByThePage:
            pageButton("Cmd_peltier");
            break;
        case Ending::TakenByTimer3:
            regulateTo22();
            break;
        case Ending::TakenByTheHandPulse:
            handPulse();
            break;
        case Ending::TakenByThePageLight:
            pageLight();
            break;
        }
        drainEvents();
        return at;
    }

    std::optional<size_t> atTheBox;
};

class StageEndings : public StageEndingsRig, public ::testing::WithParamInterface<EndingCase> {};

// The last of each kind among the commands heard.
template <typename Kind>
std::optional<Level> lastOf(const std::vector<SimCommand>& heard, Kind kind)
{
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
        if (kind(*it))
            return Level{it->a, it->b};
    return std::nullopt;
}

// The stage's commands among them, from `from` on.
QString listed(const std::vector<SimCommand>& commands, size_t from)
{
    QStringList out;
    for (size_t i = from; i < commands.size(); ++i)
        if (commands[i].letter == 'T' && commands[i].a != 255)
            out << QStringLiteral("T %1 %2").arg(commands[i].a).arg(commands[i].b);
    return out.join(QStringLiteral(", "));
}

TEST_P(StageEndings, LeaveTheStageAsAStopLeavesIt)
{
    const EndingCase& c = GetParam();
    becomeHolder(c.holder);
    if (HasFatalFailure())
        return;
    prompts.messages.clear();
    const size_t atEnding = end(c.ending);
    if (HasFatalFailure())
        return;
    runTimers(12000);
    settle();

    const std::vector<SimCommand> all = sim.receivedCommands();
    const std::string after = listed(all, atEnding).toStdString();
    for (size_t i = atEnding; i < all.size(); ++i)
        EXPECT_TRUE(heardAfter(c.after, all[i])) << "heard after the ending: " << after;
    if (c.last.drive) {
        EXPECT_EQ(lastOf(all, isDrive), c.last.drive) << "heard after the ending: " << after;
    }
    if (c.last.noDrive) {
        EXPECT_EQ(lastOf(all, isDrive), std::nullopt) << after;
    }
    if (c.last.fan) {
        EXPECT_EQ(lastOf(all, isFan), (Level{2, *c.last.fan})) << "heard after the ending: " << after;
    }
    if (c.last.light) {
        EXPECT_EQ(lastOf(all, isLight), (Level{15, *c.last.light})) << "heard after the ending: " << after;
    }
    if (c.last.noLight) {
        EXPECT_EQ(lastOf(all, isLight), std::nullopt) << after;
    }

    // Nothing of the page's goes on driving unless it took the stage.
    if (page && c.ending != Ending::TakenByThePage) {
        EXPECT_FALSE(control<QTimer>(*page, "Timer_peltier").isActive());
    }
    switch (c.ending) {
    case Ending::Untick:
    case Ending::TakenByThePage:
        EXPECT_FALSE(tempBox().isChecked());
        if (!runGoingOn()) {
            EXPECT_EQ(tempBox().text(), "Temperature");
        }
        EXPECT_EQ(control<ShapeControl>(window(), "Shape_temp").fillColour(), kLampOff);
        break;
    case Ending::LostPort:
        // The instrument is gone: nothing is left armed to drive it once it comes back.
        EXPECT_FALSE(tempBox().isChecked());
        EXPECT_FALSE(control<QTimer>(window(), "Timer3").isActive());
        EXPECT_FALSE(runGoingOn());
        EXPECT_FALSE(control<QCheckBox>(window(), "Chk_lenabled").text().toInt()) << "a pulse still counts down";
        break;
    case Ending::ClosingWithAFailedWrite: {
        ASSERT_TRUE(atTheBox.has_value()) << "no box told that config.txt was not written";
        const std::vector<SimCommand> byTheBox(all.begin(), all.begin() + qsizetype(*atTheBox));
        EXPECT_EQ(lastOf(byTheBox, isDrive), kDriveOff) << "heard by the box: " << listed(byTheBox, atEnding).toStdString();
        EXPECT_EQ(lastOf(byTheBox, isFan), (Level{2, kFanClosed})) << listed(byTheBox, atEnding).toStdString();
        EXPECT_EQ(lastOf(byTheBox, isLight), (Level{15, 0})) << listed(byTheBox, atEnding).toStdString();
        EXPECT_TRUE(prompts.messages.contains(settingsNotKeptText(
            FileWriteResult::failed(folder.path("config.txt"), QStringLiteral("the disk is full")))))
            << prompts.messages.join('|').toStdString();
        break;
    }
    default:
        break;
    }
    prompts.strict = false; // the run's reports and a lost port's boxes are not what this checks
}

constexpr Last kStopped{kDriveOff, kFanAtRest, 0};
constexpr Last kClosed{kDriveOff, kFanClosed, 0};
// The drive ended; the light never lit (start-up's switch-off is the last heard of it).
constexpr Last kDriveEnded{kDriveOff, kFanAtRest, 0};
// The run goes on lighting by its schedule.
constexpr Last kRunGoesOnLit{kDriveOff, kFanAtRest, kRunLight};
constexpr Last kNotChecked{};

const EndingCase kCases[] = {
    {"RunStepStop", Holder::RunStep, Ending::Stop, kStopped, After::OnlyDriveOff},
    {"RunStepUntick", Holder::RunStep, Ending::Untick, kRunGoesOnLit, After::OnlyDriveOff},
    {"RunStepMainWindowClose", Holder::RunStep, Ending::MainWindowClose, kClosed, After::OnlyDriveOff},
    {"RunStepTerminationSignal", Holder::RunStep, Ending::TerminationSignal, kClosed, After::OnlyDriveOff},
    {"RunStepLostPort", Holder::RunStep, Ending::LostPort, kNotChecked, After::NoneAtAll},
    {"RunStepClosingWithAFailedWrite", Holder::RunStep, Ending::ClosingWithAFailedWrite, kClosed, After::OnlyDriveOff},
    {"DigitalRunStepUntick", Holder::DigitalRunStep, Ending::Untick, kRunGoesOnLit, After::OnlyDriveOff},
    {"DigitalRunStepStop", Holder::DigitalRunStep, Ending::Stop, kStopped, After::OnlyDriveOff},
    {"Timer3Untick", Holder::Timer3, Ending::Untick, kDriveEnded, After::OnlyDriveOff},
    {"Timer3Stop", Holder::Timer3, Ending::Stop, kStopped, After::OnlyDriveOff},
    {"Timer3MainWindowClose", Holder::Timer3, Ending::MainWindowClose, kClosed, After::OnlyDriveOff},
    {"Timer3LostPort", Holder::Timer3, Ending::LostPort, kNotChecked, After::NoneAtAll},
    {"Timer3ClosingWithAFailedWrite", Holder::Timer3, Ending::ClosingWithAFailedWrite, kClosed, After::OnlyDriveOff},
    {"Timer3TakenByThePage", Holder::Timer3, Ending::TakenByThePage, Last{Level{1, 255}, kFanFull, std::nullopt},
     After::NoRegulation},
    {"CalibrationUntick", Holder::Calibration, Ending::Untick, kDriveEnded, After::OnlyDriveOff},
    {"CalibrationTerminationSignal", Holder::Calibration, Ending::TerminationSignal, kClosed, After::OnlyDriveOff},
    {"CalibrationTakenByThePage", Holder::Calibration, Ending::TakenByThePage, Last{Level{1, 255}, kFanFull, std::nullopt},
     After::NoRegulation},
    {"HandPulseStop", Holder::HandPulse, Ending::Stop, kStopped, After::OnlyDriveOff},
    {"HandPulseMainWindowClose", Holder::HandPulse, Ending::MainWindowClose, kClosed, After::OnlyDriveOff},
    {"HandPulseLostPort", Holder::HandPulse, Ending::LostPort, kNotChecked, After::NoneAtAll},
    {"HandPulseRunStart", Holder::HandPulse, Ending::RunStart, kStopped, After::NoPulseLight},
    {"HandPulseTakenByThePageLight", Holder::HandPulse, Ending::TakenByThePageLight,
     Last{kDriveOff, kFanAtRest, kPageLight}, After::NoPulseLight},
    {"PageDriveStop", Holder::PageDrive, Ending::Stop, kStopped, After::OnlyDriveOff},
    {"PageDrivePageClose", Holder::PageDrive, Ending::PageClose, kDriveEnded, After::OnlyDriveOff},
    {"PageDrivePageWindowClose", Holder::PageDrive, Ending::PageWindowClose, kDriveEnded, After::OnlyDriveOff},
    {"PageDriveMainWindowClose", Holder::PageDrive, Ending::MainWindowClose, kClosed, After::OnlyDriveOff},
    {"PageDriveTerminationSignal", Holder::PageDrive, Ending::TerminationSignal, kClosed, After::OnlyDriveOff},
    {"PageDriveLostPort", Holder::PageDrive, Ending::LostPort, kNotChecked, After::NoneAtAll},
    {"PageDriveRunStart", Holder::PageDrive, Ending::RunStart, kStopped, After::OnlyDriveOff},
    {"PageDriveRunEnd", Holder::PageDrive, Ending::RunEnd, kStopped, After::OnlyDriveOff},
    {"PageDriveClosingWithAFailedWrite", Holder::PageDrive, Ending::ClosingWithAFailedWrite, kClosed,
     After::OnlyDriveOff},
    {"PageDriveTakenByTimer3", Holder::PageDrive, Ending::TakenByTimer3, Last{std::nullopt, kFanFull, std::nullopt},
     After::NoPageLevel},
    {"PageCoolHeatPageClose", Holder::PageCoolHeat, Ending::PageClose, kDriveEnded, After::OnlyDriveOff},
    {"PageCoolHeatPageWindowClose", Holder::PageCoolHeat, Ending::PageWindowClose, kDriveEnded, After::OnlyDriveOff},
    {"PageCoolHeatStop", Holder::PageCoolHeat, Ending::Stop, kStopped, After::OnlyDriveOff},
    {"PageFanPageClose", Holder::PageFan, Ending::PageClose, kDriveEnded, After::OnlyDriveOff},
    {"PageFanPageWindowClose", Holder::PageFan, Ending::PageWindowClose, kDriveEnded, After::OnlyDriveOff},
    {"PageFanRunStart", Holder::PageFan, Ending::RunStart, kStopped, After::OnlyDriveOff},
    {"PageLightPageClose", Holder::PageLight, Ending::PageClose, Last{kDriveOff, kFanAtRest, 0},
     After::NoPageLight},
    {"PageLightPageWindowClose", Holder::PageLight, Ending::PageWindowClose, Last{kDriveOff, kFanAtRest, 0},
     After::NoPageLight},
    {"PageLightMainWindowClose", Holder::PageLight, Ending::MainWindowClose, kClosed, After::NoPageLight},
    {"PageLightStop", Holder::PageLight, Ending::Stop, kStopped, After::NoPageLight},
    {"PageLightTakenByTheHandPulse", Holder::PageLight, Ending::TakenByTheHandPulse,
     Last{kDriveOff, kFanAtRest, kRunLight}, After::NoPageLight},
};

INSTANTIATE_TEST_SUITE_P(Stages, StageEndings, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EndingCase>& c) { return std::string(c.param.name); });

// The ways a user meets the stage's endings, walked on their own with their times.
using StageWalks = StageEndingsRig;

// When each command of the instrument's came, in ms of its (the fake) clock.
qint64 receivedAtMs(const SimulatedInstrument& sim, size_t index)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(sim.receiptTimes().at(index).time_since_epoch())
        .count();
}

// "Temperature" cleared while the run's step heats: the drive is off within a
// second, and nothing drives the stage while the run goes on reading it.
TEST_F(StageWalks, AnUntickDuringARunSwitchesTheDriveOffWithinASecond)
{
    becomeHolder(Holder::RunStep);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(sim.state().stage.drive, 0);
    const size_t at = sim.receivedCommands().size();
    const qint64 untickedAt = clock.elapsedMs();
    tempBox().click();
    runTimers(1000);
    const std::vector<SimCommand> soon = sim.receivedCommands();
    std::optional<size_t> firstDrive;
    for (size_t i = at; i < soon.size() && !firstDrive; ++i)
        if (isDrive(soon[i]))
            firstDrive = i;
    ASSERT_TRUE(firstDrive) << "no drive command within a second of the untick";
    EXPECT_EQ((Level{soon[*firstDrive].a, soon[*firstDrive].b}), kDriveOff);
    EXPECT_LE(receivedAtMs(sim, *firstDrive) - untickedAt, 1000);

    runTimers(30000);
    EXPECT_TRUE(runGoingOn());
    const std::vector<SimCommand> all = sim.receivedCommands();
    for (size_t i = at; i < all.size(); ++i)
        EXPECT_TRUE(!isDrive(all[i]) || all[i].b == 0) << "a drive level after the untick: " << all[i].b;
    EXPECT_EQ(lastOf(all, isFan), (Level{2, kFanAtRest}));
    EXPECT_EQ(sim.state().stage.drive, 0);
    EXPECT_FALSE(tempBox().isChecked());
    EXPECT_TRUE(tempBox().text().startsWith("Temp=")) << "the run goes on showing the stage";
    prompts.strict = false;
}

// STOP with "Temperature" ticked is one ending: the drive's switch-off goes
// out once and is traced once, not again for the box the stop clears.
TEST_F(StageWalks, AStopWithTemperatureTickedSwitchesTheStageOffOnce)
{
    becomeHolder(Holder::RunStep);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tempBox().isChecked());
    const LogCapture log(QStringLiteral("veldo.link=true"));
    const size_t at = sim.receivedCommands().size();
    control<QPushButton>(window(), "cmdPlay").click();
    drainEvents();
    settle();
    EXPECT_EQ(commandsSince(at),
              (std::vector<ProgramSentCommand>{{'T', 1, 0}, {'T', 2, kFanAtRest}, {'T', 15, 0}, {'C', 6, 0}}));
    EXPECT_EQ(log.containing(QStringLiteral("stage drive")).join('|').toStdString(),
              "veldo.link: stage drive: released for STOP (held by the run)|"
              "veldo.link: stage drive: switched off for STOP");
    EXPECT_EQ(log.containing(QStringLiteral("switched off")).join('|').toStdString(),
              "veldo.link: stage drive: switched off for STOP|veldo.link: stage light: switched off for STOP");
    EXPECT_FALSE(tempBox().isChecked());
    EXPECT_EQ(tempBox().text(), "Temperature");
    EXPECT_EQ(control<ShapeControl>(window(), "Shape_temp").fillColour(), kLampOff);
    EXPECT_EQ(status(), "Run stopped");
    prompts.strict = false;
}

// Ticked during a run, the run's step regulates with the fan at full, as a
// run started ticked has it.
TEST_F(StageWalks, ATickDuringARunRegulatesWithTheFanAtFull)
{
    coolStage(false);
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("ticked"));
    runTimers(3000);
    ASSERT_EQ(sim.state().stage.fanLevel, kFanAtRest);
    control<QComboBox>(window(), "txttemp").setEditText(QStringLiteral("22"));
    tempBox().click(); // during a run no question is asked
    runTimers(5000);
    EXPECT_EQ(lastOf(sim.receivedCommands(), isFan), (Level{2, kFanFull}));
    EXPECT_GT(sim.state().stage.drive, 0) << "the run's step heats toward 22";
    prompts.strict = false;
}

// The service page's drive on, its Close, then a run started and stopped:
// no drive level reaches the instrument from the Close on.
TEST_F(StageWalks, ThePagesCloseThenARunsStopLeaveNoDriveLevel)
{
    screen = QRect(0, 0, 1024, 768);
    becomeHolder(Holder::PageDrive);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(sim.state().stage.drive, 255);
    pageLight();
    keepShot(*page, QStringLiteral("Frm_advance_stage_held.png"));
    // Filled as they are held, the buttons write their captions in the page's
    // text, whole.
    for (const char* name : {"Cmd_peltier", "Cmd_bluelight"}) {
        auto& held = control<QPushButton>(*page, name);
        EXPECT_EQ(held.font().pixelSize(), page->font().pixelSize()) << name;
        EXPECT_LE(held.fontMetrics().horizontalAdvance(held.text()), captionRoom(&held).width()) << name;
    }
    const size_t atClose = sim.receivedCommands().size();
    control<QPushButton>(*page, "cmd_menu").click();
    drainEvents();
    EXPECT_EQ(sim.state().stage.drive, 0);
    EXPECT_EQ(sim.state().stage.fanLevel, kFanAtRest);
    EXPECT_EQ(sim.state().stage.lightLevel, 0);
    EXPECT_FALSE(control<QTimer>(*page, "Timer_peltier").isActive());

    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("after"));
    runTimers(5000);
    control<QPushButton>(window(), "cmdPlay").click();
    runTimers(30000);
    EXPECT_EQ(status(), "Run stopped");
    const std::vector<SimCommand> all = sim.receivedCommands();
    for (size_t i = atClose; i < all.size(); ++i)
        EXPECT_TRUE(!isDrive(all[i]) || all[i].b == 0) << "a drive level after the page's Close: " << all[i].b;
    EXPECT_EQ(lastOf(all, isDrive), kDriveOff);
    EXPECT_EQ(sim.state().stage.drive, 0);

    // Opened again, the page shows its drive, fan and light off.
    program->pages().openAdvancedPage();
    for (const char* button : {"Cmd_peltier", "Cmd_bluelight"})
        EXPECT_TRUE(control<QPushButton>(*page, button).styleSheet().contains("background-color: #ffffff"))
            << button << ": " << control<QPushButton>(*page, button).styleSheet().toStdString();
    keepShot(*page, QStringLiteral("Frm_advance_stage_released.png"));
    prompts.strict = false;
}

// A first-generation unit (12) whose stage answers as a digital controller:
// the link learns it from the first reply, and the window, the regulation,
// the calibration's read-outs and the run's temperature file all read degrees.
TEST_F(StageWalks, AStageThatAnswersDigitallyIsReadInDegreesEverywhere)
{
    sim.updateState([](InstrumentState& s) {
        s.stage.ambient = 25;
        s.stage.temperature = 25;
        s.stage.controller = StageController::Digital;
    });
    startProgram();
    control<QComboBox>(window(), "txttemp").setEditText(QStringLiteral("37"));
    prompts.answers.push_back(PromptAnswer::Yes);
    tempBox().click();
    ASSERT_EQ(prompts.questions.takeLast(), "pre-heat/pre-cool to 37?");
    const size_t before = sim.receivedCommands().size();
    runTimers(1000);
    // The stage's own reading in degrees, as the caption shows it.
    const QString caption = tempBox().text();
    ASSERT_TRUE(caption.startsWith("Temp=") && caption.endsWith("°C")) << caption.toStdString();
    EXPECT_NEAR(caption.mid(5, caption.size() - 7).toDouble(), sim.state().stage.temperature, 0.5)
        << caption.toStdString();
    // The read goes with the set-point in degrees (37), not an analog code (37 x 16 / 256 = 2).
    const std::vector<SimCommand> first = sim.receivedCommands();
    bool targeted = false;
    for (size_t i = before; i < first.size(); ++i)
        targeted = targeted || (first[i].letter == 'T' && first[i].a == 255 && first[i].b == 37);
    EXPECT_TRUE(targeted);
    // Heating goes as the digital controller's power, never an analog direction.
    EXPECT_TRUE(heard([](const SimCommand& c) { return c.letter == 'T' && c.a == 3 && c.b > 0; }, before));
    EXPECT_FALSE(heard([](const SimCommand& c) { return c.letter == 'T' && c.a == 0; }, before));

    // Regulated, the stage comes to 37 and stays there.
    runTimers(8 * 60 * 1000);
    for (int minute = 0; minute < 3; ++minute) {
        runTimers(60 * 1000);
        EXPECT_NEAR(sim.state().stage.temperature, 37.0, 1.0) << "minute " << 9 + minute;
    }

    // The calibration's read-outs show degrees: the sensor's and the stage's alike.
    control<QAction>(window(), "mncalibratetemp").trigger();
    runTimers(2000);
    const double stage = sim.state().stage.temperature;
    EXPECT_NEAR(control<QLineEdit>(window(), "Txt_sensortemp").text().toDouble(), stage, 0.5);
    EXPECT_NEAR(control<QLineEdit>(window(), "txt_current").text().toDouble(), stage, 0.5);
    control<QPushButton>(window(), "cmd_closetmpcal").click();
    prompts.messages.clear();

    // A run records the stage in degrees.
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("degrees"));
    runTimers(20000);
    const QStringList rows = QString::fromLatin1(runFile(QStringLiteral("current_temperature.txt")))
                                 .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(rows.size(), 3) << rows.join('|').toStdString();
    const double recorded = rows.last().section(QLatin1Char(' '), -1).toDouble();
    EXPECT_NEAR(recorded, sim.state().stage.temperature, 0.5) << rows.last().toStdString();
    prompts.strict = false;
}

// Cleared outside a run, the regulation's status line goes with it.
TEST_F(StageWalks, AnUntickOutsideARunLeavesNoSettingTempStatus)
{
    coolStage(false);
    startProgram();
    regulateTo22();
    runTimers(3000);
    ASSERT_TRUE(status().startsWith("Setting Temp = 22[")) << status().toStdString();
    tempBox().click();
    EXPECT_FALSE(status().startsWith("Setting Temp")) << status().toStdString();
    runTimers(3000);
    EXPECT_FALSE(status().startsWith("Setting Temp")) << status().toStdString();
    EXPECT_EQ(tempBox().text(), "Temperature");
}

// Letters typed after the set-point are not written into the project's
// set-up: it holds the set-point the regulation steers to, and the next load
// of the project reads it without a word.
TEST_F(StageWalks, ASetPointTypedWithLettersIsWrittenAsItIsRegulated)
{
    startProgram();
    control<QComboBox>(window(), "txttemp").setEditText(QStringLiteral("37 kbb"));
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("letters"));
    const QString setUp = folder.path(QStringLiteral("reports/default_project/pjsetup.dat"));
    EXPECT_EQ(fileBytes(setUp), QByteArray("acq_time=5\r\nplate_format=w6\r\ntemperature=37\r\n"));
    control<QPushButton>(window(), "cmdPlay").click();
    drainEvents();
    prompts.messages.clear();
    auto& projects = control<QComboBox>(window(), "cmb_project");
    emit projects.activated(projects.currentIndex());
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    EXPECT_EQ(control<QComboBox>(window(), "txttemp").currentText(), "37");
}

} // namespace
