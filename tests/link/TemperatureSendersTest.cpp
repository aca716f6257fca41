/*
 * Tests the stage temperature senders, SendTemperatureTarget and HeldStage's heat, cool, off and
 * fan, against a scripted serial line. Each test scripts the replies the line will give and calls
 * a sender. It then checks the frames written, the flushes counted in purges, the clock's pauses,
 * the console's comm text and status, and the lastTemperature and analogController fields left in
 * LinkState. The hardware generation in globals and the analogController flag together choose
 * between the digital form, one 'T' frame, and the analog form: a direction frame, a 100 ms pause,
 * then a level frame. Table tests build a fresh ScriptedLink per case so that scripted replies and
 * counters stay within that case.
 */
#include "ScriptedLink.h"
#include "support/StageHolders.h"
#include "link/protocol/LinkState.h"
#include "link/commands/TemperatureSenders.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds the framed 'T' command with arguments a and b; expected writes are compared as whole
// frames built this way.
QByteArray tFrame(int a, int b) { return frameBytes('T', a, b); }

// The readings these replies give are the ones the tests below expect: a digital 'T' reply read as
// 25 degrees, and an analog 't' reply whose raw value 20 is kept without conversion.
const QByteArray k25Degrees = bytes({'T', 0x01, 0x90});
const QByteArray kRaw20 = bytes({'t', 0x64, 0x00});

class TemperatureSendersTest : public ::testing::Test {
protected:
    void SetUp() override { s.connect(); }
    // Sets both inputs that choose the controller form. Generation 2 sends digitally whatever the
    // flag says, so the flag matters only on generation 1.
    void useGeneration(int generation, bool analog)
    {
        s.globals.hardwareGeneration = generation;
        state.analogController = analog;
    }
    std::vector<QByteArray> writes() const { return s.line.writes; }

    ScriptedLink s;
    LinkState state;
};

// The first argument is always 255 and the asked target is clamped to 0..255, so 300 goes out as
// 255 and -5 as 0. There is one flush before the write, no pause after it and no comm text.
TEST_F(TemperatureSendersTest, TargetIsClampedIntoAByteAndSentAsOneArray)
{
    for (const auto& [asked, sent] : {std::pair{300, 255}, std::pair{-5, 0}, std::pair{37, 37}}) {
        ScriptedLink link;
        link.connect();
        link.line.script(k25Degrees);
        LinkState st;
        EXPECT_DOUBLE_EQ(SendTemperatureTarget(link.ctx, st, asked), 25.0) << asked;
        EXPECT_EQ(link.line.writes, std::vector<QByteArray>{tFrame(255, sent)}) << asked;
        EXPECT_EQ(link.line.purges, 1);
        EXPECT_EQ(link.clock.sleepCount(), 0); // no pause after the flush
        EXPECT_TRUE(link.console.commText().isEmpty()); // nothing shown
    }
}

// The reply's letter and the generation decide both the result and the flag. An invalid reading or
// no reply gives -1. A refused letter, an unknown letter or a two-byte reply gives 0. In each of
// these cases lastTemperature is not written. A 't' on generation 1 sets the flag even when the
// reading is invalid, and generation 2 clears the flag even when it refuses the reply.
TEST_F(TemperatureSendersTest, TargetReplyKeepsTheReadingAndTheControllerKind)
{
    struct Case {
        const char* name;
        int generation;
        bool analogBefore;
        QByteArray reply;
        double result;
        double lastTemperature; // 7.5 = unchanged
        bool analogAfter;
    };
    const Case cases[] = {
        {"T on gen 1 makes it digital", 1, true, k25Degrees, 25.0, 25.0, false},
        {"t on gen 1 makes it analog", 1, false, kRaw20, 20.0, 20.0, true},
        {"T of 0 is invalid", 1, true, bytes({'T', 0, 0}), -1, 7.5, false},
        {"T of 100 is invalid", 2, false, bytes({'T', 0x06, 0x40}), -1, 7.5, false},
        {"invalid t still makes it analog", 1, false, bytes({'t', 0, 0}), -1, 7.5, true},
        {"t on gen 2 is refused", 2, true, kRaw20, 0, 7.5, false},
        {"T on gen 2", 2, false, k25Degrees, 25.0, 25.0, false},
        {"other letter changes nothing", 1, true, bytes({'X', 1, 0x90}), 0, 7.5, true},
        {"other letter, digital stays", 1, false, bytes({'X', 1, 0x90}), 0, 7.5, false},
        {"no reply", 1, true, QByteArray(), -1, 7.5, true},
        {"two bytes", 1, false, bytes({'t', 0x64}), 0, 7.5, false},
    };
    for (const Case& c : cases) {
        ScriptedLink link;
        link.connect();
        link.globals.hardwareGeneration = c.generation;
        link.line.script(c.reply);
        LinkState st;
        // The sentinel 7.5 shows whether the sender wrote lastTemperature at all.
        st.lastTemperature = 7.5;
        st.analogController = c.analogBefore;
        EXPECT_DOUBLE_EQ(SendTemperatureTarget(link.ctx, st, 0), c.result) << c.name;
        EXPECT_DOUBLE_EQ(st.lastTemperature, c.lastTemperature) << c.name;
        EXPECT_EQ(st.analogController, c.analogAfter) << c.name;
    }
}

// Digital heat is T(3, power) clamped to 230, and digital cool is T(4, power) clamped to 245. The
// analog form sends a direction, T(0, 0) for heat or T(0, 255) for cool, then T(1, level). The
// status appears only when showComm is set on the digital form, but always on the analog form.
// Heat shows the clamped power ("heat_dig:230") while cool shows the power asked ("cool_dig:300").
TEST_F(TemperatureSendersTest, HeatAndCoolFrames)
{
    struct Case {
        const char* name;
        int generation;
        bool analog;
        bool heat;
        int power;
        bool showComm;
        std::vector<QByteArray> frames;
        QString status;
    };
    const Case cases[] = {
        {"digital heat", 2, false, true, 100, true, {tFrame(3, 100)}, "heat_dig:100"},
        {"digital heat, menu unticked", 2, false, true, 100, false, {tFrame(3, 100)}, ""},
        {"digital heat clamped", 1, false, true, 300, true, {tFrame(3, 230)}, "heat_dig:230"},
        {"analog heat clamped", 1, true, true, 300, false, {tFrame(0, 0), tFrame(1, 230)}, "heat_an:230"},
        {"analog cool shows the power asked", 1, true, false, 300, false, {tFrame(0, 255), tFrame(1, 245)},
         "cool_an:300"},
        {"digital cool clamped", 1, false, false, 300, true, {tFrame(4, 245)}, "cool_dig:300"},
        {"digital cool, menu unticked", 1, false, false, 12, false, {tFrame(4, 12)}, ""},
        {"gen 2 is digital whatever the flag", 2, true, true, 50, true, {tFrame(3, 50)}, "heat_dig:50"},
        {"gen 2 cools digitally", 2, true, false, 50, true, {tFrame(4, 50)}, "cool_dig:50"},
    };
    for (const Case& c : cases) {
        ScriptedLink link;
        link.connect();
        link.globals.hardwareGeneration = c.generation;
        // Two replies are scripted because the analog form makes two exchanges, one for the
        // direction and one for the level.
        link.line.script(k25Degrees);
        link.line.script(k25Degrees);
        LinkState st;
        st.analogController = c.analog;
        const int result = c.heat ? HeldStage(link.ctx, st).heat(c.power, c.showComm)
                                  : HeldStage(link.ctx, st).cool(c.power, c.showComm);
        EXPECT_EQ(result, 1) << c.name;
        EXPECT_EQ(link.line.writes, c.frames) << c.name;
        EXPECT_EQ(link.console.status(), c.status) << c.name;
        EXPECT_EQ(link.line.purges, 1) << c.name;
        // Generation 2 also clears a stale analog flag.
        if (c.generation == 2) {
            EXPECT_FALSE(st.analogController) << c.name;
        }
    }
}

// Each tick records the pause just taken and how many frames had been written before it. The
// expected ticks are a 1 ms pause after the flush with nothing yet written, then the 100 ms pause
// after the direction frame. Only the level's reply reaches lastTemperature and the comm text.
TEST_F(TemperatureSendersTest, AnalogHeatWaitsForTheDirectionAndDecodesOnlyTheDriveReply)
{
    useGeneration(1, true);
    s.line.script(bytes({'t', 0x00, 0x00})); // the direction's reply: dropped
    s.line.script(kRaw20);
    // The size of the 100 ms pause and how many frames had gone out before it.
    std::vector<std::pair<qint64, size_t>> ticks;
    qint64 before = 0;
    s.clock.onTick = [&] {
        ticks.push_back({s.clock.elapsedMs() - before, s.line.writes.size()});
        before = s.clock.elapsedMs();
    };
    EXPECT_EQ(HeldStage(s.ctx, state).heat(120, false), 1);
    EXPECT_EQ(writes(), (std::vector<QByteArray>{tFrame(0, 0), tFrame(1, 120)}));
    EXPECT_EQ(ticks, (std::vector<std::pair<qint64, size_t>>{{1, 0}, {100, 1}}));
    EXPECT_DOUBLE_EQ(state.lastTemperature, 20.0);
    EXPECT_EQ(s.console.commText(), "t;100;0");
    EXPECT_EQ(s.console.status(), "heat_an:120");
}

// Heat, cool and off all handle the drive reply alike. A letter that does not match the
// generation, or an invalid reading, still returns 1 but sets lastTemperature to 0. No reply
// returns -1 and shows "Empty". A cut reply returns -1 and leaves the comm text as it was, which
// the "-" preset reveals.
TEST_F(TemperatureSendersTest, DriveRepliesSetTheLastTemperature)
{
    struct Case {
        const char* name;
        int generation;
        QByteArray reply;
        int result;
        double lastTemperature; // 7.5 = unchanged
        QString commText;       // "-" = unchanged
    };
    const Case cases[] = {
        {"t on gen 1", 1, kRaw20, 1, 20.0, "t;100;0"},
        {"T on gen 2", 2, k25Degrees, 1, 25.0, "T;1;144"},
        {"T on gen 1 is no reading", 1, k25Degrees, 1, 0.0, "T;1;144"},
        {"t on gen 2 is no reading", 2, kRaw20, 1, 0.0, "t;100;0"},
        {"invalid reading", 2, bytes({'T', 0x06, 0x40}), 1, 0.0, "T;6;64"},
        {"no reply", 2, QByteArray(), -1, 7.5, "Empty"},
        {"cut reply", 2, bytes({'T', 0x01}), -1, 7.5, "-"},
    };
    for (const Case& c : cases) {
        for (const int sender : {0, 1, 2}) {
            ScriptedLink link;
            link.connect();
            link.globals.hardwareGeneration = c.generation;
            link.console.setCommText("-");
            link.line.script(c.reply);
            LinkState st;
            // With the flag cleared, generation 1 takes the single-frame digital form, so one
            // scripted reply serves all three senders.
            st.analogController = false;
            st.lastTemperature = 7.5;
            const int result = sender == 0   ? HeldStage(link.ctx, st).heat(10, false)
                               : sender == 1 ? HeldStage(link.ctx, st).cool(10, false)
                                             : HeldStage(link.ctx, st).off();
            EXPECT_EQ(result, c.result) << c.name << " sender " << sender;
            EXPECT_DOUBLE_EQ(st.lastTemperature, c.lastTemperature) << c.name << " sender " << sender;
            EXPECT_EQ(link.console.commText(), c.commText) << c.name << " sender " << sender;
        }
    }
}

// Off ignores the analog flag and takes no 100 ms pause; the only time passed is the 1 ms pause
// after the flush.
TEST_F(TemperatureSendersTest, OffIsTheSameFrameOnBothControllers)
{
    for (const bool analog : {true, false}) {
        ScriptedLink link;
        link.connect();
        link.line.script(kRaw20);
        LinkState st;
        st.analogController = analog;
        EXPECT_EQ(HeldStage(link.ctx, st).off(), 1);
        EXPECT_EQ(link.line.writes, std::vector<QByteArray>{bytes({0xFF, 0x54, 1, 0, 0x55})});
        EXPECT_EQ(link.clock.elapsedMs(), 1); // the pause after the flush
    }
}

// The port check comes before the flush: the target sender returns 0, the drive senders return -1,
// and nothing is written or purged.
TEST_F(TemperatureSendersTest, ClosedPortRefusesEveryGuardedSender)
{
    s.comm.markPortClosed();
    EXPECT_DOUBLE_EQ(SendTemperatureTarget(s.ctx, state, 20), 0);
    EXPECT_EQ(HeldStage(s.ctx, state).heat(20, true), -1);
    EXPECT_EQ(HeldStage(s.ctx, state).cool(20, true), -1);
    EXPECT_EQ(HeldStage(s.ctx, state).off(), -1);
    EXPECT_EQ(s.console.status(), "COMPORT not opened. Click Connect");
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(s.line.purges, 0);
}

// Negative power is refused before the flush, the direction frame or any status.
TEST_F(TemperatureSendersTest, NegativePowerSendsNothingNotEvenTheDirection)
{
    useGeneration(1, true);
    EXPECT_EQ(HeldStage(s.ctx, state).heat(-1, true), -1);
    EXPECT_EQ(HeldStage(s.ctx, state).cool(-20, true), -1);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(s.line.purges, 0);
    EXPECT_TRUE(s.console.status().isEmpty());
}

// The fan skips the port check, the flush and the pause, and leaves the reply undecoded, so
// lastTemperature stays 0. Only levels outside 0..255 are refused.
TEST_F(TemperatureSendersTest, FanWritesAtOnceWithoutGuardsAndIgnoresTheReply)
{
    s.comm.markPortClosed(); // the fan does not look
    s.line.script(k25Degrees);
    EXPECT_EQ(HeldStage(s.ctx, state).fan(128), 1);
    EXPECT_EQ(writes(), std::vector<QByteArray>{tFrame(2, 128)});
    EXPECT_EQ(s.line.purges, 0); // no flush before
    EXPECT_EQ(s.clock.elapsedMs(), 0);
    EXPECT_TRUE(s.console.commText().isEmpty());
    EXPECT_TRUE(s.console.status().isEmpty());
    EXPECT_DOUBLE_EQ(state.lastTemperature, 0);

    s.line.scriptSilence();
    EXPECT_EQ(HeldStage(s.ctx, state).fan(0), 1); // no reply is still an exchange that is over

    s.line.writes.clear();
    EXPECT_EQ(HeldStage(s.ctx, state).fan(256), -1);
    EXPECT_EQ(HeldStage(s.ctx, state).fan(-1), -1);
    EXPECT_TRUE(writes().empty());
}

} // namespace
