/*
 * Tests the advanced page's Peltier stage controls over both a simulated instrument and a scripted
 * port. It covers the Peltier and fan switches, cool/heat toggling, the timer tick, temperature
 * readings and the clamping of targets and levels. Each control works on an AdvancedStage record,
 * the AdvancedStageBoxes texts and a page hand that takes stage parts from a TestStageOwner. Every
 * stage command is a 'T' frame of a sub-code and a value byte. The tests compare exact frame
 * sequences, the pauses between frames and the page's colours. On an analog controller, cool/heat
 * switches the drive off and back on around the direction and set-point, while a digital one sends
 * only those two.
 */
#include "link/ScriptedLink.h"
#include "support/RecordingConsole.h"
#include "support/SimulatedLink.h"
#include "advanced/AdvancedStageControls.h"
#include "link/protocol/SendSteps.h"
#include "support/StageHolders.h"

#include <gtest/gtest.h>

#include <vector>

// The advanced page's Peltier stage, fan and first sensor.
namespace {

using StageSim = SimulatedLinkTest<FakeClock, RecordingConsole>;

// A unit of the second generation (serial number 50 and up) has the digital controller.
constexpr int kSecondGenerationSerial = 60;

// Builds the expected 'T' commands from (sub-code, value) pairs. Both numbers are narrowed to
// quint8, so only byte values give the intended frames.
std::vector<SimCommand> stageCommands(std::initializer_list<std::pair<int, int>> subAndValue)
{
    std::vector<SimCommand> out;
    for (const auto& [a, b] : subAndValue)
        out.push_back({'T', static_cast<quint8>(a), static_cast<quint8>(b)});
    return out;
}

// The page's hand on the stage, beside an owner of its own.
struct PageHand {
    explicit PageHand(LinkContext& ctx) : stage(ctx) {}
    TestStageOwner stage;
    RecordingStageHolder holder;
    // The hand is built from the owner and the holder, so both are declared before it: member
    // order fixes construction order.
    AdvancedStageHand hand{stage.owner, holder};
};

// The instrument's command count at every pause of 500 ms.
struct PauseLog {
    void watch(FakeClock& clock, const SimulatedInstrument& sim)
    {
        // Each tick compares the new time with the previous one. Only a step of exactly 500 ms
        // counts as a pause, and it logs how many commands had been received before that pause.
        clock.onTick = [this, &clock, &sim] {
            const qint64 now = clock.elapsedMs();
            if (now - last == 500)
                countsAtPauses.push_back(sim.totalCommandCount());
            last = now;
        };
        // Without this, last would stay 0 and the first step would be measured from time zero.
        last = clock.elapsedMs();
    }
    qint64 last = 0;
    std::vector<int> countsAtPauses;
};

TEST_F(StageSim, CoolHeatOnAnAnalogControllerSwitchesTheDriveOffAndOnAround)
{
    connect();
    AdvancedStage stage;
    PageHand page(ctx);
    AdvancedStageBoxes boxes;
    boxes.txt_peltierpwm = "200";
    // Turning on sends the fan at 255 first, then the drive at the box's 200.
    advanced::togglePeltier(ctx, stage, boxes, page.hand);
    ASSERT_TRUE(stage.peltierOn);
    EXPECT_EQ(sim.receivedCommands(), stageCommands({{2, 255}, {1, 200}}));
    EXPECT_FALSE(stage.digitalController); // the first generation answers "t"

    sim.resetCounts();
    PauseLog pauses;
    pauses.watch(clock, sim);
    // StopToken::never() lets the whole sequence run to its end.
    advanced::toggleCoolHeat(ctx, stage, boxes, StopToken::never(), page.hand);
    // Cool is direction 255 and set-point 76. The drive is switched off before them and renewed at
    // 200 after.
    EXPECT_EQ(sim.receivedCommands(), stageCommands({{2, 255}, {1, 0}, {0, 255}, {255, 76}, {2, 255}, {1, 200}}));
    // Drive off, 500 ms, direction, 500 ms, set-point, 500 ms, drive on.
    EXPECT_EQ(pauses.countsAtPauses, (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(stage.coolMode);
    EXPECT_TRUE(stage.peltierOn);
    EXPECT_EQ(stage.coolHeatColour, QColor(0, 0, 255));
    EXPECT_EQ(stage.peltierColour, QColor(0, 255, 0));
    // The simulator's own state confirms it ended up cooling with the drive at 200.
    EXPECT_TRUE(sim.state().stage.cooling);
    EXPECT_EQ(sim.state().stage.drive, 200);
    EXPECT_EQ(sim.rejectedFrameCount(), 0);

    // Back to heat: the analog heat code.
    sim.resetCounts();
    advanced::toggleCoolHeat(ctx, stage, boxes, StopToken::never(), page.hand);
    // Heat sends direction 0 and set-point 191, inside the same drive off/on wrap.
    EXPECT_EQ(sim.receivedCommands(), stageCommands({{2, 255}, {1, 0}, {0, 0}, {255, 191}, {2, 255}, {1, 200}}));
    EXPECT_EQ(stage.coolHeatColour, QColor(255, 0, 0));
}

TEST_F(StageSim, CoolHeatOnADigitalControllerSendsOnlyDirectionAndSetPoint)
{
    // Both the simulator's serial number and the generation are set, so the unit answers as a
    // digital controller.
    sim.setSerialNumber(kSecondGenerationSerial);
    globals.hardwareGeneration = 2;
    connect();
    AdvancedStage stage;
    PageHand page(ctx);
    AdvancedStageBoxes boxes;
    advanced::togglePeltier(ctx, stage, boxes, page.hand);
    EXPECT_TRUE(stage.digitalController);

    sim.resetCounts();
    PauseLog pauses;
    pauses.watch(clock, sim);
    advanced::toggleCoolHeat(ctx, stage, boxes, StopToken::never(), page.hand);
    EXPECT_EQ(sim.receivedCommands(), stageCommands({{0, 255}, {255, 10}}));
    // A single pause, after the direction and before the set-point.
    EXPECT_EQ(pauses.countsAtPauses, std::vector<int>{1});
    EXPECT_TRUE(stage.peltierOn);
    EXPECT_EQ(stage.coolHeatColour, QColor(0, 0, 255));
    // The reply of the direction is shown; the set-point's is not.
    EXPECT_TRUE(console.commTexts.last().startsWith("T;"));

    sim.resetCounts();
    advanced::toggleCoolHeat(ctx, stage, boxes, StopToken::never(), page.hand);
    // Back to heat, the digital set-point is 50 instead of 10.
    EXPECT_EQ(sim.receivedCommands(), stageCommands({{0, 0}, {255, 50}}));
}

TEST_F(StageSim, TimerTickSendsTheSetPointShowsTheStageAndRenewsTheDrive)
{
    sim.setSerialNumber(kSecondGenerationSerial);
    globals.hardwareGeneration = 2;
    sim.updateState([](InstrumentState& s) { s.stage.temperature = s.stage.ambient = 25.0; });
    connect();
    AdvancedStage stage;
    PageHand page(ctx);
    AdvancedStageBoxes boxes;
    boxes.txt_peltierpwm = "120";
    // coolMode is set directly, so the tick uses the cool set-point, 10.
    stage.coolMode = true;
    // PELTIER ON took the drive for the page: the tick renews its level.
    page.hand.take(ctx, StagePart::Drive, QStringLiteral("PELTIER ON/OFF"));
    const qint64 before = clock.elapsedMs();
    advanced::peltierTimerTick(ctx, stage, boxes, StopToken::never(), page.hand);
    // The set-point goes first, then the drive level from txt_peltierpwm, which is renewed because
    // the hand holds the drive.
    EXPECT_EQ(sim.receivedCommands(), stageCommands({{255, 10}, {1, 120}}));
    EXPECT_EQ(console.status(), "25.0");
    // The tick includes one 500 ms pause.
    EXPECT_EQ(clock.elapsedMs() - before, 500);
    EXPECT_EQ(console.commText(), "T;1;144");
}

// Measure T1 against replies of every kind, on a scripted port.
TEST(AdvancedStage, MeasureT1ShowsOnlyRealReadings)
{
    struct Case {
        const char* name;
        QByteArray reply;
        int generation;
        bool portOpen;
        QString status;
        bool digitalAfter;
    };
    // The reply bytes 1 and 144 make 1 × 256 + 144 = 400. digitalAfter is true in every generation
    // 2 case, and on generation 1 only when the reply's letter is 'T', even a lone 'T'. Short
    // replies and wrong letters show "--".
    const Case cases[] = {
        {"digital", bytes({'T', 1, 144}), 2, true, "25.0", true},
        // 400 / 64 / 20 = 0.3125 raw, times 1.732 less 16.34.
        {"analog", bytes({'t', 1, 144}), 1, true, "-15.8", false},
        {"nothing", {}, 1, true, "--", false},
        {"one byte", bytes({'T'}), 1, true, "--", true},
        {"two bytes", bytes({'t', 1}), 1, true, "--", false},
        {"analog letter on generation 2", bytes({'t', 1, 144}), 2, true, "--", true},
        {"unknown letter", bytes({'x', 1, 144}), 1, true, "--", false},
        {"port closed", bytes({'T', 1, 144}), 2, false, kPortNotOpenText, true},
    };
    for (const Case& c : cases) {
        ScriptedLink s;
        s.connect();
        s.globals.hardwareGeneration = c.generation;
        // The port is either reopened on the link's own port or marked closed. A closed port
        // writes nothing and shows the not-open text as the status.
        c.portOpen ? s.comm.usePort(s.comm.commPort()) : s.comm.markPortClosed();
        s.line.script(c.reply);
        AdvancedStage stage;
        advanced::measureStageTemperature(s.ctx, stage);
        EXPECT_EQ(s.console.status(), c.status) << c.name;
        EXPECT_EQ(stage.digitalController, c.digitalAfter) << c.name;
        // With the port open, each reading is requested with the frame 'T', 255, 0.
        EXPECT_EQ(s.line.written, c.portOpen ? frameBytes('T', 255, 0) : QByteArray()) << c.name;
    }
}

TEST(AdvancedStage, TargetIsClampedIntoAByte)
{
    ScriptedLink s;
    s.connect();
    AdvancedStage stage;
    // 300 is clamped to 255 and -5 to 0. target is passed by reference and comes back holding the
    // value that was sent.
    for (const auto& [asked, sent] : {std::pair{300, 255}, std::pair{-5, 0}}) {
        s.line.written.clear();
        s.line.script(bytes({'T', 1, 144}));
        int target = asked;
        // The 25.0 returned is the reading from the scripted reply 'T', 1, 144.
        EXPECT_EQ(advanced::SendTemperatureTargetAdvanced(s.ctx, stage, target), 25.0);
        EXPECT_EQ(target, sent);
        EXPECT_EQ(s.line.written, frameBytes('T', 255, sent));
    }
}

TEST(AdvancedStage, LevelsBeyondAByte)
{
    ScriptedLink s;
    s.connect();
    AdvancedStage stage;
    PageHand page(s.ctx);
    AdvancedStageBoxes boxes;

    // FAN ON rewrites 300 to 255 and sends it.
    boxes.txt_fanpwm = "300";
    s.line.script(bytes({'T', 1, 144}));
    advanced::toggleFan(s.ctx, stage, boxes, page.hand);
    EXPECT_EQ(boxes.txt_fanpwm, "255");
    EXPECT_EQ(s.line.written, frameBytes('T', 2, 255));
    EXPECT_TRUE(stage.fanOn);
    EXPECT_EQ(stage.fanColour, QColor(0, 255, 0));
    // The console shows the scripted reply to the fan frame.
    EXPECT_EQ(s.console.commText(), "T;1;144");

    // PELTIER ON with 300: only the fan goes out and the drive stays off.
    s.line.written.clear();
    boxes.txt_peltierpwm = "300";
    advanced::togglePeltier(s.ctx, stage, boxes, page.hand);
    EXPECT_EQ(s.line.written, frameBytes('T', 2, 255));
    EXPECT_FALSE(stage.peltierOn);
    // The Peltier colour is never set when the drive level is refused.
    EXPECT_FALSE(stage.peltierColour.isValid());

    // A negative fan level sends nothing and leaves the fan on.
    s.line.written.clear();
    // fanOn is cleared first, so this toggle would switch the fan on. With -1 it sends nothing and
    // fanOn stays false.
    stage.fanOn = false;
    boxes.txt_fanpwm = "-1";
    advanced::toggleFan(s.ctx, stage, boxes, page.hand);
    EXPECT_TRUE(s.line.written.isEmpty());
    EXPECT_FALSE(stage.fanOn);
}

TEST(AdvancedStage, ButtonsRefuseAClosedPortInAMessage)
{
    // There is no connect() here, so the port is closed from the start.
    ScriptedLink s;
    AdvancedStage stage;
    PageHand page(s.ctx);
    AdvancedStageBoxes boxes;
    advanced::togglePeltier(s.ctx, stage, boxes, page.hand);
    advanced::toggleFan(s.ctx, stage, boxes, page.hand);
    advanced::toggleCoolHeat(s.ctx, stage, boxes, StopToken::never(), page.hand);
    // One not-open message for each of the three buttons.
    EXPECT_EQ(s.prompts.messages, QStringList(3, kPortNotOpenText));
    EXPECT_TRUE(s.line.written.isEmpty());
    EXPECT_FALSE(stage.peltierOn || stage.fanOn || stage.coolMode);
    EXPECT_FALSE(stage.coolHeatColour.isValid());
}

TEST(AdvancedStage, PeltierSendsTheFanFirstAlsoWhenSwitchingOff)
{
    ScriptedLink s;
    s.connect();
    AdvancedStage stage;
    PageHand page(s.ctx);
    AdvancedStageBoxes boxes;
    boxes.txt_peltierpwm = "90";
    // One scripted reply for each of the two frames the toggle sends.
    s.line.script(bytes({'t', 1, 144}));
    s.line.script(bytes({'t', 1, 144}));
    advanced::togglePeltier(s.ctx, stage, boxes, page.hand);
    EXPECT_EQ(s.line.written, frameBytes('T', 2, 255) + frameBytes('T', 1, 90));
    EXPECT_TRUE(stage.peltierOn);
    EXPECT_EQ(s.line.writes.size(), 2u); // each frame one write

    s.line.written.clear();
    s.line.script(bytes({'t', 1, 144}));
    s.line.script(bytes({'t', 1, 144}));
    advanced::togglePeltier(s.ctx, stage, boxes, page.hand);
    // Switching off still sends the fan frame at 255 first, then the drive at 0.
    EXPECT_EQ(s.line.written, frameBytes('T', 2, 255) + frameBytes('T', 1, 0));
    EXPECT_FALSE(stage.peltierOn);
    EXPECT_EQ(stage.peltierColour, QColor(255, 255, 255));
}

} // namespace
