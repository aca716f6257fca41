// The service page's connect button clicked to close the port, through the
// whole program against the simulated instrument on virtual time: a port
// closed on purpose is an ending. Whoever drives the stage (Timer3's
// pre-heat, the hand pulse, the page's own Peltier and light), the drive
// goes off, the fan to rest and the light off before the port closes, every
// holder lets go, and nothing drives after, also once the program has ended.
// A run keeps its port: the click is refused, naming the run, with nothing
// closed and nothing sent. A click that comes while the button's own work
// waits for the instrument changes nothing.
#include "ProgramStageRig.h"

#include "advanced/panels/Frm_advance.h"
#include "support/LogCapture.h"
#include "support/Shots.h"
#include "ui/ShapeControl.h"

#include <QCheckBox>
#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kPageLight = 7;
constexpr int kHandLight = 6; // power 2: level 8 - 2
constexpr int kFanAtRest = 128;
constexpr int kFanFull = 255;

// Peltier off, the fan at rest, the light off: a stop's switch-off.
const std::vector<ProgramSentCommand> kStageOff{{'T', 1, 0}, {'T', 2, kFanAtRest}, {'T', 15, 0}};

bool isDriveLevel(const SimCommand& c) { return c.letter == 'T' && (c.a == 1 || c.a == 3 || c.a == 4) && c.b > 0; }
bool isLightOn(const SimCommand& c) { return c.letter == 'T' && c.a == 15 && c.b > 0; }

// A stage button of the page shows its part off: white once used, unfilled before.
bool showsOff(const QPushButton& button)
{
    return button.styleSheet().isEmpty() || button.styleSheet().contains("background-color: #ffffff");
}

class ServicePageDisconnect : public ProgramStageRig {
protected:
    QPushButton& cmdopen() { return control<QPushButton>(servicePage(), "cmdopen"); }

    // Every stage line of the trace names `cause` and none claims a switch-off for another.
    static void expectStageLinesFor(const LogCapture& log, const QString& cause)
    {
        const QStringList stage = log.containing(QStringLiteral("veldo.link: stage "));
        EXPECT_FALSE(stage.isEmpty());
        for (const QString& line : stage)
            EXPECT_TRUE(line.contains(cause)) << line.toStdString();
    }
};

// Who drives the stage when the page's "Connected" is clicked.
enum class Driver {
    Timer3AndPageLight, // "Temperature" ticked, the pre-heat confirmed; the page's BLUELIGHT at 7
    PageDriveAndLight,  // the page's PELTIER ON, its Timer_peltier ticking, and its BLUELIGHT at 7
    HandPulse,          // the main window's "LightPulse", Timer3 counting it down
};

class ServicePageDisconnectEnds : public ServicePageDisconnect, public ::testing::WithParamInterface<Driver> {
protected:
    void drive(Driver driver)
    {
        coolStage();
        startProgram();
        switch (driver) {
        case Driver::Timer3AndPageLight:
            regulateTo22();
            pageLight(kPageLight);
            break;
        case Driver::PageDriveAndLight:
            pageButton("Cmd_peltier");
            pageLight(kPageLight);
            break;
        case Driver::HandPulse:
            control<QPushButton>(window(), "cmd_light").click();
            servicePage();
            break;
        }
        runTimers(3500); // a tick of Timer_peltier too
        const StageState stage = sim.state().stage;
        if (driver == Driver::HandPulse) {
            ASSERT_EQ(stage.lightLevel, kHandLight);
        } else {
            ASSERT_GT(stage.drive, 0);
            ASSERT_EQ(stage.fanLevel, kFanFull);
            ASSERT_EQ(stage.lightLevel, kPageLight);
        }
    }
};

TEST_P(ServicePageDisconnectEnds, SwitchesTheStageOffBeforeThePortClosesAndLetsEveryHolderGo)
{
    drive(GetParam());
    if (HasFatalFailure())
        return;
    const LogCapture log(QStringLiteral("veldo.link=true"));
    const size_t at = sim.receivedCommands().size();
    cmdopen().click();
    drainEvents();

    // Closed, and what went out before it closed is a stop's switch-off, nothing else.
    EXPECT_FALSE(program->comm().portOpen());
    EXPECT_EQ(cmdopen().text().toStdString(), "DisConnected");
    EXPECT_EQ(commandsSince(at), kStageOff);
    StageState stage = sim.state().stage;
    EXPECT_EQ(stage.drive, 0);
    EXPECT_EQ(stage.fanLevel, kFanAtRest);
    EXPECT_EQ(stage.lightLevel, 0);
    EXPECT_EQ(log.containing(QStringLiteral("switched off")).join('|').toStdString(),
              "veldo.link: stage drive: switched off for the port's closing|"
              "veldo.link: stage light: switched off for the port's closing");
    expectStageLinesFor(log, QStringLiteral("the port's closing"));

    // Every holder let go: the main window's regulation and pulse, the page's buttons and timer.
    EXPECT_FALSE(tempBox().isChecked());
    EXPECT_EQ(tempBox().text().toStdString(), "Temperature");
    if (GetParam() == Driver::Timer3AndPageLight) {
        EXPECT_EQ(control<ShapeControl>(window(), "Shape_temp").fillColour(), kLampOff);
    }
    EXPECT_FALSE(control<QCheckBox>(window(), "Chk_lenabled").text().toInt()) << "a pulse still counts down";
    EXPECT_FALSE(control<QTimer>(window(), "Timer3").isActive());
    EXPECT_FALSE(control<QTimer>(*page, "Timer_peltier").isActive());
    for (const char* button : {"Cmd_peltier", "Cmd_bluelight"})
        EXPECT_TRUE(showsOff(control<QPushButton>(*page, button)))
            << button << ": " << control<QPushButton>(*page, button).styleSheet().toStdString();

    // Half a minute on: nothing is tried on the closed port, nothing claims to regulate.
    const size_t closed = sim.receivedCommands().size();
    runTimers(30000);
    EXPECT_EQ(sim.receivedCommands().size(), closed);
    EXPECT_FALSE(status().startsWith("Setting Temp")) << status().toStdString();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();

    // The page's Close, then the program's end: nothing goes out and no
    // switch-off is claimed; the instrument stays as the disconnect left it.
    const qsizetype stageLines = log.containing(QStringLiteral("veldo.link: stage ")).size();
    control<QPushButton>(*page, "cmd_menu").click();
    window().close();
    drainEvents();
    settle();
    EXPECT_EQ(sim.receivedCommands().size(), closed);
    EXPECT_EQ(log.containing(QStringLiteral("veldo.link: stage ")).mid(stageLines).join('\n').toStdString(), "");
    stage = sim.state().stage;
    EXPECT_EQ(stage.drive, 0);
    EXPECT_EQ(stage.fanLevel, kFanAtRest);
    EXPECT_EQ(stage.lightLevel, 0);
    EXPECT_FALSE(heard(isDriveLevel, at));
    EXPECT_FALSE(heard(isLightOn, at));
}

INSTANTIATE_TEST_SUITE_P(Drivers, ServicePageDisconnectEnds,
                         ::testing::Values(Driver::Timer3AndPageLight, Driver::PageDriveAndLight, Driver::HandPulse),
                         [](const ::testing::TestParamInfo<Driver>& d) {
                             switch (d.param) {
                             case Driver::Timer3AndPageLight:
                                 return std::string("Timer3AndThePagesLight");
                             case Driver::PageDriveAndLight:
                                 return std::string("ThePagesPeltierAndLight");
                             case Driver::HandPulse:
                                 return std::string("TheHandPulse");
                             }
                             return std::string();
                         });

// A run of many hours must never lose its port to a service click: the click
// is refused with a box that names the run, nothing is closed or sent, and
// the run goes on driving the stage. A click that lands while one of the
// run's frames comes in is told once that exchange is over, never under it.
TEST_F(ServicePageDisconnect, DuringARunIsRefusedNamingTheRun)
{
    coolStage();
    startProgram();
    regulateTo22();
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("kept"));
    runTimers(3000);
    ASSERT_TRUE(heard(isDriveLevel));
    const QString refused = QStringLiteral("Not disconnected: the run ") + QDir::toNativeSeparators(runFolder()) +
                            QStringLiteral(" is using the port. Disconnect once it has ended.");

    const LogCapture log;
    const size_t at = sim.receivedCommands().size();
    cmdopen().click();
    EXPECT_EQ(sim.receivedCommands().size(), at) << "the click sent something";
    EXPECT_EQ(prompts.messages.join('|').toStdString(), refused.toStdString());
    prompts.messages.clear();
    EXPECT_TRUE(program->comm().portOpen());
    EXPECT_EQ(cmdopen().text().toStdString(), "Connected");
    EXPECT_EQ(log.containing(QStringLiteral("disconnect refused")).join('|').toStdString(),
              ("veldo.advanced: disconnect refused: the run " + QDir::toNativeSeparators(runFolder()) +
               " is using the port")
                  .toStdString());
    EXPECT_TRUE(log.containing(QStringLiteral("stage ")).isEmpty()) << log.lines().join('\n').toStdString();

    // Clicked again while a frame of the run comes in: the run's exchange
    // goes on to its end, and the box comes after it.
    bool clicked = false;
    bool toldUnderTheExchange = false;
    clock.onTick = [&] {
        if (program->comm().guard().busy() && !clicked) {
            clicked = true;
            cmdopen().click();
            toldUnderTheExchange = !prompts.messages.isEmpty();
        }
    };
    for (int ticks = 0; ticks < 20 && !clicked; ++ticks) {
        clock.advance(200);
        fireTimer(window(), "Timer2");
    }
    clock.onTick = nullptr;
    ASSERT_TRUE(clicked);
    EXPECT_FALSE(toldUnderTheExchange);
    drainEvents();
    EXPECT_EQ(prompts.messages.join('|').toStdString(), refused.toStdString());
    prompts.messages.clear();

    // The run goes on with its port and its regulation.
    const int scans = MainWindowTestAccess::runLoop(window())->scanIndex();
    const size_t later = sim.receivedCommands().size();
    runTimers(20000);
    EXPECT_TRUE(program->comm().portOpen());
    EXPECT_TRUE(control<QTimer>(window(), "Timer2").isActive());
    EXPECT_GT(MainWindowTestAccess::runLoop(window())->scanIndex(), scans);
    EXPECT_TRUE(tempBox().text().startsWith("Temp=")) << tempBox().text().toStdString();
    EXPECT_TRUE(heard(isDriveLevel, later)) << "the run's step regulates on";
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    EXPECT_EQ(cmdopen().text().toStdString(), "Connected");

    // Its STOP ends it as ever; the page's disconnect then closes the port.
    control<QPushButton>(window(), "cmdPlay").click();
    drainEvents();
    EXPECT_EQ(status().toStdString(), "Run stopped");
    cmdopen().click();
    drainEvents();
    EXPECT_FALSE(program->comm().portOpen());
    EXPECT_EQ(cmdopen().text().toStdString(), "DisConnected");
    EXPECT_EQ(sim.state().stage.drive, 0);
    EXPECT_EQ(sim.state().stage.lightLevel, 0);
    prompts.strict = false; // the run's report panel is not what this checks
}

// The page's connect to a port with no device behind it says which port it
// tried and which device that is, with the system's reason.
TEST_F(ServicePageDisconnect, AConnectToAPortThatDoesNotExistNamesIt)
{
    screen = QRect(0, 0, 1024, 768);
    startProgram();
    cmdopen().click();
    ASSERT_FALSE(program->comm().portOpen());
    control<QLineEdit>(servicePage(), "txtcom").setText(QStringLiteral("7"));
    cmdopen().click();
    const QString told = QStringLiteral("COMPORT not opened. COM7 (/dev/ttyUSB6): The system cannot find the file specified.");
    EXPECT_EQ(control<QLineEdit>(*page, "txt_status").text(), told);
    EXPECT_EQ(prompts.messages, QStringList{told}); // in a box too, as every failure is told
    EXPECT_FALSE(program->comm().portOpen());
    EXPECT_EQ(cmdopen().text().toStdString(), "DisConnected");
    keepShot(*page, QStringLiteral("Frm_advance_connect_failed.png"));
}

// Which way the button's first click goes.
enum class Click { Connect, Disconnect };

class ServicePageSecondClick : public ServicePageDisconnect, public ::testing::WithParamInterface<Click> {};

// The second click of a fast double click comes while the first waits for
// the instrument's replies to its switch-off: it changes nothing, and the
// caption says what the port is.
TEST_P(ServicePageSecondClick, DuringTheButtonsWorkChangesNothing)
{
    startProgram();
    if (GetParam() == Click::Connect) {
        cmdopen().click();
        ASSERT_FALSE(program->comm().portOpen());
        control<QLineEdit>(servicePage(), "txtcom").setText(QStringLiteral("1"));
    }
    const bool opening = GetParam() == Click::Connect;
    const LogCapture log(QStringLiteral("veldo.advanced=true"));
    const size_t at = sim.receivedCommands().size();
    bool clicked = false;
    bool openAtTheSecondClick = false;
    clock.onTick = [&] {
        if (!clicked && program->comm().guard().busy()) {
            clicked = true;
            openAtTheSecondClick = program->comm().portOpen();
            cmdopen().click();
        }
    };
    cmdopen().click();
    clock.onTick = nullptr;
    drainEvents();

    ASSERT_TRUE(clicked) << "no click came during the button's work";
    EXPECT_EQ(program->comm().portOpen(), opening);
    EXPECT_EQ(openAtTheSecondClick, true);
    EXPECT_EQ(cmdopen().text().toStdString(), opening ? "Connected" : "DisConnected");
    EXPECT_EQ(status().toStdString(), opening ? "OK. Connected to VELDO SN12" : "COMPORT closed");
    // The first click's switch-off went out whole; the second sent nothing of its own.
    EXPECT_EQ(commandsSince(at), kStageOff);
    EXPECT_EQ(log.containing(QStringLiteral("cmdopen")).join('|').toStdString(),
              "veldo.advanced: cmdopen clicked while its connect or disconnect runs: nothing changed");

    // The port is what the caption says: a command goes out when it reads "Connected".
    if (opening) {
        const size_t before = sim.receivedCommands().size();
        pageButton("cmd_measuretemp");
        EXPECT_GT(sim.receivedCommands().size(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ServicePageSecondClick, ::testing::Values(Click::Connect, Click::Disconnect),
                         [](const ::testing::TestParamInfo<Click>& c) {
                             return std::string(c.param == Click::Connect ? "WhileConnecting" : "WhileDisconnecting");
                         });

} // namespace
