// An instrument left heating with its light on, by a lost line or by a
// program that ended without its closing, through the whole program against
// the simulated instrument on virtual time: every opening of the port (the
// service page's connect after a loss or a disconnect, a fresh start) first
// switches the drive off, sets the fan at rest and the light off, and nothing
// drives the stage after them until a holder takes it.
#include "ProgramStageRig.h"

#include "advanced/panels/Frm_advance.h"
#include "support/IdleCost.h"
#include "support/LogCapture.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kPageLight = 7;
constexpr int kFanAtRest = 128;
constexpr int kFanFull = 255;

bool isDriveLevel(const SimCommand& c) { return c.letter == 'T' && (c.a == 1 || c.a == 3 || c.a == 4) && c.b > 0; }

// What the stage's switch-off at an opening sends: Peltier off, the fan at rest, the light off.
const std::vector<ProgramSentCommand> kOffAtOpening{{'T', 1, 0}, {'T', 2, kFanAtRest}, {'T', 15, 0}};

class StageOffAtOpening : public ProgramStageRig {
protected:
    // Timer3 heating with the fan at full, the service page's light at 7.
    void heatWithTheLightOn()
    {
        coolStage();
        regulateTo22();
        pageLight(kPageLight);
        runTimers(3000);
        const StageState stage = sim.state().stage;
        ASSERT_GT(stage.drive, 0);
        ASSERT_EQ(stage.fanLevel, kFanFull);
        ASSERT_EQ(stage.lightLevel, kPageLight);
    }

    // The line dropped, the program told, and the instrument plugged in again
    // as it was left, behind the same COM1.
    void loseTheLineAndPlugItBackIn()
    {
        sim.hangUp();
        idleFor(300);
        ASSERT_FALSE(program->comm().portOpen());
        runTimers(4000);
        ASSERT_TRUE(sim.plugBackIn());
        ASSERT_TRUE(sim.linkAs(folder.path(QStringLiteral("ports/COM1"))));
    }

    // From the opening on: the switch-off first, then nothing for fifty
    // seconds, the stage as a stop leaves it; then a holder taking the
    // drive heats again.
    void expectTheStageOffUntilAHolderTakesIt(size_t opened)
    {
        runTimers(50000);
        EXPECT_EQ(stageCommandsSince(opened), kOffAtOpening);
        const StageState stage = sim.state().stage;
        EXPECT_EQ(stage.drive, 0);
        EXPECT_EQ(stage.fanLevel, kFanAtRest);
        EXPECT_EQ(stage.lightLevel, 0);
        EXPECT_FALSE(tempBox().isChecked());
        EXPECT_EQ(tempBox().text(), "Temperature");
        EXPECT_FALSE(control<QTimer>(window(), "Timer3").isActive());

        const size_t taken = sim.receivedCommands().size();
        regulateTo22();
        runTimers(3000);
        const std::vector<SimCommand> all = sim.receivedCommands();
        EXPECT_TRUE(std::any_of(all.begin() + std::ptrdiff_t(taken), all.end(), isDriveLevel))
            << "Timer3 took the drive again and heats";
    }
};

// How the port went before the service page connects it again.
enum class Gone {
    Lost,         // the line dropped and came back
    Disconnected, // the page's own "Connected" clicked while Timer3 and the light held the stage:
                  // the stage goes off then, and once more at the opening
};

class StageOffAtTheServicePagesConnect : public StageOffAtOpening, public ::testing::WithParamInterface<Gone> {};

TEST_P(StageOffAtTheServicePagesConnect, SwitchesTheStageOffBeforeAnythingDrives)
{
    startProgram();
    heatWithTheLightOn();
    if (HasFatalFailure())
        return;
    QPushButton& cmdopen = control<QPushButton>(servicePage(), "cmdopen");
    if (GetParam() == Gone::Lost) {
        loseTheLineAndPlugItBackIn();
        if (HasFatalFailure())
            return;
        // Nothing reached the instrument: it goes on heating with its light on.
        ASSERT_GT(sim.state().stage.drive, 0);
        ASSERT_EQ(sim.state().stage.lightLevel, kPageLight);
    } else {
        cmdopen.click();
        ASSERT_FALSE(program->comm().portOpen());
        runTimers(4000);
        // The disconnect switched the stage off before the port closed.
        ASSERT_EQ(sim.state().stage.drive, 0);
        ASSERT_EQ(sim.state().stage.lightLevel, 0);
    }
    prompts.messages.clear(); // a lost port's own box

    const LogCapture log(QStringLiteral("veldo.link=true"));
    const size_t opened = sim.receivedCommands().size();
    control<QLineEdit>(servicePage(), "txtcom").setText(QStringLiteral("1"));
    cmdopen.click();
    ASSERT_TRUE(program->comm().portOpen());
    EXPECT_EQ(cmdopen.text(), "Connected");
    EXPECT_EQ(status(), "OK. Connected to VELDO SN12");
    EXPECT_EQ(log.containing(QStringLiteral("switched off for the port's opening")).join('|').toStdString(),
              "veldo.link: stage drive: switched off for the port's opening|"
              "veldo.link: stage light: switched off for the port's opening");
    // The page shows its light off: it no longer holds it.
    EXPECT_TRUE(control<QPushButton>(servicePage(), "Cmd_bluelight").styleSheet().contains("background-color: #ffffff"))
        << control<QPushButton>(servicePage(), "Cmd_bluelight").styleSheet().toStdString();
    expectTheStageOffUntilAHolderTakesIt(opened);
    prompts.strict = false;
}

INSTANTIATE_TEST_SUITE_P(Ways, StageOffAtTheServicePagesConnect, ::testing::Values(Gone::Lost, Gone::Disconnected),
                         [](const ::testing::TestParamInfo<Gone>& g) {
                             return std::string(g.param == Gone::Lost ? "AfterALostLine" : "AfterADisconnect");
                         });

using StageOffAtAFreshStart = StageOffAtOpening;

// The program's first life ends without its closing reaching the instrument
// (a crash, the computer switched off); a second life starts against the
// instrument as it was left.
TEST_F(StageOffAtAFreshStart, SwitchesTheStageOffBeforeAnythingDrives)
{
    startProgram();
    heatWithTheLightOn();
    if (HasFatalFailure())
        return;
    sim.hangUp();
    prompts.strict = false;
    page.clear();
    program.reset();
    ASSERT_TRUE(sim.plugBackIn());
    ASSERT_TRUE(sim.linkAs(folder.path(QStringLiteral("ports/COM1"))));
    ASSERT_GT(sim.state().stage.drive, 0);
    ASSERT_EQ(sim.state().stage.fanLevel, kFanFull);
    ASSERT_EQ(sim.state().stage.lightLevel, kPageLight);

    prompts.messages.clear();
    prompts.strict = true;
    program = std::make_unique<AppComposition>(AppSeams{folder.folder(), clock, programPrompts(), opener,
                                                        QtSerialDevice::factory(), [this] { return screen; }});
    const size_t started = sim.receivedCommands().size();
    const LogCapture log(QStringLiteral("veldo.link=true"));
    startProgram();
    // Start-up's one reading follows the switch-off.
    const std::vector<SimCommand> all = sim.receivedCommands();
    const auto reading = std::find_if(all.begin() + std::ptrdiff_t(started), all.end(),
                                      [](const SimCommand& c) { return c.letter == 'T' && c.a == 255; });
    ASSERT_NE(reading, all.end());
    EXPECT_EQ(stageCommandsSince(started), kOffAtOpening);
    EXPECT_EQ(stageCommandsSince(size_t(reading - all.begin())), std::vector<ProgramSentCommand>{});
    EXPECT_EQ(log.containing(QStringLiteral("switched off for start-up")).join('|').toStdString(),
              "veldo.link: stage drive: switched off for start-up|"
              "veldo.link: stage light: switched off for start-up");
    expectTheStageOffUntilAHolderTakesIt(started);
}

} // namespace
