/*
 * Drives the advanced page's camera, blue-light, identity, second-sensor and put-camera commands,
 * mostly against the simulated instrument through the IdentitySim fixture and a few times against
 * a scripted link that queues replies and keeps the bytes written. Each frame shown on the wire is
 * five bytes: 255, the command letter, two data bytes and a check byte equal to the XOR of those
 * three, e.g. 67 ^ 3 ^ 0 = 64 for camera 3. The tests check what reaches the instrument, what the
 * console shows, and how a closed port or dummy mode changes what each command does.
 */
#include "link/ScriptedLink.h"
#include "support/RecordingConsole.h"
#include "support/SimulatedLink.h"
#include "advanced/AdvancedIdentityCommands.h"
#include "link/protocol/SendSteps.h"
#include "support/StageHolders.h"

#include <gtest/gtest.h>

#include <vector>

// The advanced page's identity, camera, light and second-sensor buttons
// against the simulated instrument on the fake clock.
namespace {

using IdentitySim = SimulatedLinkTest<FakeClock, RecordingConsole>;

// Builds a byte array from ints; the char cast keeps each value's low byte, so 255 becomes the
// frame's lead byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// Replaces what the instrument answers to a letter.
void answer(SimulatedInstrument& sim, char letter, const QByteArray& reply)
{
    // The lambda captures the reply by value, so later changes to the caller's array do not reach
    // the instrument.
    sim.registry().add(letter, [reply](const SimCommand&, InstrumentState&) { return reply; });
}

TEST_F(IdentitySim, CameraSelectionShowsItsFrameAndTheCameraThatAnswered)
{
    connect();
    EXPECT_TRUE(advanced::selectCamera(ctx, QStringLiteral("3")));
    ASSERT_FALSE(console.commTexts.isEmpty());
    // The first console text is the outgoing frame: 67 is 'C' and the check is 67 ^ 3 ^ 0 = 64.
    EXPECT_EQ(console.commTexts.first(), QStringLiteral("sending [255,67,3,0,64]"));
    // The last text pairs the camera the instrument answered with the word Camera.
    EXPECT_EQ(console.commText(), QStringLiteral("3 <- Camera"));
    EXPECT_EQ(sim.receivedCommands(), (std::vector<SimCommand>{{'C', 3, 0}}));
    EXPECT_EQ(sim.rejectedFrameCount(), 0); // the check byte was right
    EXPECT_EQ(sim.state().camera.selected, 3);
}

TEST_F(IdentitySim, CameraBoxesThatNameNoCameraSendSix)
{
    connect();
    struct Case {
        const char* box;
        int sends;
    };
    // An answer of 6 matches only the box "6"; the others try three times.
    for (const Case& c : {Case{"7", 3}, Case{"", 3}, Case{"10", 3}, Case{"6", 1}}) {
        // Counts and texts are cleared on each pass, so the send count and the first text belong
        // to this box only.
        sim.resetCounts();
        console.commTexts.clear();
        // Success is expected exactly for the box that needs a single send, the one the answer 6
        // matches.
        EXPECT_EQ(advanced::selectCamera(ctx, QString::fromLatin1(c.box)), c.sends == 1) << c.box;
        EXPECT_EQ(sim.commandCount('C'), c.sends) << c.box;
        // Each of these boxes goes out as camera 6, whose check is 67 ^ 6 ^ 0 = 69.
        EXPECT_EQ(console.commTexts.first(), QStringLiteral("sending [255,67,6,0,69]")) << c.box;
        EXPECT_EQ(console.commText(), QStringLiteral("6 <- Camera")) << c.box;
    }
}

TEST_F(IdentitySim, CameraSelectionWithThePortClosedSendsNothing)
{
    connect();
    // The camera command refuses on a closed port before any frame: it leaves the status text and
    // no comm text.
    comm.markPortClosed();
    EXPECT_FALSE(advanced::selectCamera(ctx, QStringLiteral("3")));
    EXPECT_EQ(console.status(), kPortNotOpenText);
    EXPECT_TRUE(console.commTexts.isEmpty());
    // The same port is opened again, but in dummy mode the command still fails and the instrument
    // receives nothing.
    comm.usePort(comm.commPort());
    comm.setDummyMode(true);
    EXPECT_FALSE(advanced::selectCamera(ctx, QStringLiteral("3")));
    EXPECT_EQ(sim.totalCommandCount(), 0);
}

TEST_F(IdentitySim, BlueLightLevelsAndTheButtonColour)
{
    connect();
    TestStageOwner stage(ctx);
    RecordingStageHolder page;
    const AdvancedStageHand hand{stage.owner, page};
    struct Case {
        const char* box;
        int sent;
        const char* boxAfter;
        QColor colour;
    };
    // Box 9 is sent and shown as 7, and level 0 turns the button white instead of green.
    const Case cases[] = {
        {"9", 7, "7", QColor(0, 255, 0)},
        {"0", 0, "0", QColor(255, 255, 255)},
        {"3", 3, "3", QColor(0, 255, 0)},
        {"2.5", 2, "2.5", QColor(0, 255, 0)}, // rounded, halves to even
    };
    for (const Case& c : cases) {
        sim.resetCounts();
        const advanced::BlueLight light = advanced::sendBlueLight(ctx, QString::fromLatin1(c.box), hand);
        EXPECT_TRUE(light.sent) << c.box;
        EXPECT_EQ(light.txt_blue, QString::fromLatin1(c.boxAfter)) << c.box;
        EXPECT_EQ(light.colour, c.colour) << c.box;
        // The light goes with the first data byte 15; the level is the second data byte.
        EXPECT_EQ(sim.receivedCommands(), (std::vector<SimCommand>{{'T', 15, static_cast<quint8>(c.sent)}})) << c.box;
        EXPECT_EQ(sim.state().stage.lightLevel, c.sent) << c.box;
        // A unit of the first generation answers with its analog reading.
        EXPECT_TRUE(console.commText().startsWith(QStringLiteral("t;"))) << c.box;
    }
    EXPECT_EQ(sim.rejectedFrameCount(), 0);

    // Outside 0 to 255: nothing sent, nothing said; the box stays.
    sim.resetCounts();
    for (const char* box : {"256", "-1"}) {
        const advanced::BlueLight light = advanced::sendBlueLight(ctx, QString::fromLatin1(box), hand);
        EXPECT_FALSE(light.sent);
        // A refused value gives no colour at all.
        EXPECT_FALSE(light.colour.isValid());
        EXPECT_EQ(light.txt_blue, QString::fromLatin1(box));
    }
    EXPECT_EQ(sim.totalCommandCount(), 0);
    EXPECT_TRUE(prompts.messages.isEmpty());

    // The port test is a message box; dummy mode is not tested.
    comm.markPortClosed();
    EXPECT_FALSE(advanced::sendBlueLight(ctx, QStringLiteral("3"), hand).sent);
    // Unlike the camera command, the light reports a closed port as a message box, not in the
    // status.
    EXPECT_EQ(prompts.messages, QStringList{kPortNotOpenText});
    comm.usePort(comm.commPort());
    comm.setDummyMode(true);
    // In dummy mode the light still counts as sent.
    EXPECT_TRUE(advanced::sendBlueLight(ctx, QStringLiteral("1"), hand).sent);
}

TEST_F(IdentitySim, GetSerialNumberAndIdentifier)
{
    // The answer is set before connecting; 1 and 2 read as high and low byte, 1 * 256 + 2 = 258.
    answer(sim, 'N', bytes({'N', 1, 2}));
    connect();
    EXPECT_EQ(advanced::queryIdentity(ctx, advanced::kSerialNumberLetter), 258);
    // The query frame is 255, 'N', two zero bytes and the check 'N', since 'N' ^ 0 ^ 0 = 'N'.
    EXPECT_EQ(console.commTexts.first(), QStringLiteral("sending ") + QString::fromLatin1(bytes({255, 'N', 0, 0, 'N'})));
    EXPECT_EQ(console.commText(), QStringLiteral("in:N;1;2"));
    EXPECT_EQ(console.status(), QStringLiteral("Serial Number = SN258"));

    // The identifier shows under the same caption.
    sim.updateState([](InstrumentState& s) { s.instrumentId = 0x0304; });
    // 0x0304 comes back as bytes 3 and 4, that is 3 * 256 + 4 = 772.
    EXPECT_EQ(advanced::queryIdentity(ctx, advanced::kInstrumentIdLetter), 772);
    EXPECT_EQ(console.commText(), QStringLiteral("in:I;3;4"));
    EXPECT_EQ(console.status(), QStringLiteral("Serial Number = SN772"));
    EXPECT_EQ(sim.rejectedFrameCount(), 0);

    // Dummy mode: nothing happens.
    sim.resetCounts();
    comm.setDummyMode(true);
    // Dummy mode gives no value, not zero.
    EXPECT_EQ(advanced::queryIdentity(ctx, advanced::kSerialNumberLetter), std::nullopt);
    EXPECT_EQ(sim.totalCommandCount(), 0);
}

TEST(AdvancedIdentity, CutAndMissingIdentityReplies)
{
    // Missing bytes count as nothing.
    EXPECT_EQ(advanced::identityReplyValue(bytes({'N'})), 0);
    // With only the high byte present: 1 * 256 + 0 = 256.
    EXPECT_EQ(advanced::identityReplyValue(bytes({'N', 1})), 256);
    EXPECT_EQ(advanced::identityReplyValue(bytes({'N', 255, 255})), 65535);

    // No port test: a closed port reads nothing, shown as "Empty" and SN0.
    ScriptedLink s;
    RecordingConsole console;
    LinkContext ctx{s.globals, s.comm, s.clock, console, s.prompts};
    // This link is never connected, yet the query returns 0 rather than no value.
    EXPECT_EQ(advanced::queryIdentity(ctx, advanced::kSerialNumberLetter), 0);
    EXPECT_EQ(console.commText(), QStringLiteral("Empty"));
    EXPECT_EQ(console.status(), QStringLiteral("Serial Number = SN0"));
}

TEST(AdvancedIdentity, FramesOnTheWire)
{
    ScriptedLink s;
    s.connect();
    RecordingConsole console;
    LinkContext ctx{s.globals, s.comm, s.clock, console, s.prompts};
    TestStageOwner stage(ctx);
    RecordingStageHolder page;
    // Each reply is queued before its command, and written is cleared between commands so every
    // check sees a single frame.
    s.line.script(bytes({3}));
    advanced::selectCamera(ctx, QStringLiteral("3"));
    EXPECT_EQ(s.line.written, bytes({255, 67, 3, 0, 64}));
    s.line.written.clear();
    s.line.script(bytes({'T', 0, 0}));
    advanced::sendBlueLight(ctx, QStringLiteral("9"), AdvancedStageHand{stage.owner, page});
    // Box 9 goes out as level 7, with the check 84 ^ 15 ^ 7 = 92.
    EXPECT_EQ(s.line.written, bytes({255, 84, 15, 7, 92}));
    s.line.written.clear();
    s.line.script(bytes({'T', 1, 152}));
    advanced::measureSensor2(ctx);
    // The second-sensor query is 'T' with data 240 and 0; its check is 84 ^ 240 ^ 0 = 164.
    EXPECT_EQ(s.line.written, bytes({255, 84, 240, 0, 164}));
    s.line.written.clear();
    s.line.script(bytes({'C', 0, 42}));
    advanced::putCamera(ctx);
    // putCamera sends 'C' with 0 and 42, with the check 67 ^ 0 ^ 42 = 105.
    EXPECT_EQ(s.line.written, bytes({255, 67, 0, 42, 105}));
}

TEST_F(IdentitySim, SecondSensorReading)
{
    connect();
    // The simulated second sensor reads the ambient 22 degrees.
    EXPECT_EQ(advanced::measureSensor2(ctx), 22.0);
    // T;1;96 reads as 1 * 256 + 96 = 352, and 352 / 16 = 22; below, 1 * 256 + 152 = 408 and 408 /
    // 16 = 25.5.
    EXPECT_EQ(console.commText(), QStringLiteral("received: T;1;96"));
    EXPECT_EQ(console.status(), QStringLiteral("22"));

    answer(sim, 'T', bytes({'T', 1, 152}));
    EXPECT_EQ(advanced::measureSensor2(ctx), 25.5);
    EXPECT_EQ(console.commText(), QStringLiteral("received: T;1;152"));
    EXPECT_EQ(console.status(), QStringLiteral("25.5"));
}

TEST_F(IdentitySim, SecondSensorReadingsThatAreNotTakenLeaveTheStatus)
{
    struct Case {
        QByteArray reply;
        const char* shown;
    };
    // The cases are two full replies the call refuses, one reply cut to two bytes, and no reply at
    // all, which the console shows as -1.
    const Case cases[] = {
        {bytes({'T', 16, 0}), "received: T;16;0"},
        {bytes({'T', 200, 1}), "received: T;200;1"},
        {bytes({'T', 1}), "received: T;1"},
        {QByteArray(), "received: -1"},
    };
    connect();
    for (const Case& c : cases) {
        answer(sim, 'T', c.reply);
        // A known status before each call shows that a refused reading leaves the status
        // untouched.
        console.setStatus(QStringLiteral("before"));
        EXPECT_EQ(advanced::measureSensor2(ctx), std::nullopt) << c.shown;
        EXPECT_EQ(console.commText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(console.status(), QStringLiteral("before"));
    }
    comm.markPortClosed();
    sim.resetCounts();
    EXPECT_EQ(advanced::measureSensor2(ctx), std::nullopt);
    EXPECT_EQ(console.status(), kPortNotOpenText);
    EXPECT_EQ(sim.totalCommandCount(), 0);
}

TEST_F(IdentitySim, PutCameraIsAcceptedOnItsEchoAndRetriedWithTheSameFrame)
{
    connect();
    EXPECT_TRUE(advanced::putCamera(ctx));
    EXPECT_EQ(console.commText(), QStringLiteral("C;0;42"));
    EXPECT_EQ(sim.receivedCommands(), (std::vector<SimCommand>{{'C', 0, 42}}));

    sim.resetCounts();
    // A reply letter other than 'C' is not taken as the echo: the same frame goes three times, the
    // call fails, and the last reply is shown.
    answer(sim, 'C', bytes({'X', 0, 42}));
    EXPECT_FALSE(advanced::putCamera(ctx));
    EXPECT_EQ(sim.receivedCommands(), (std::vector<SimCommand>(3, SimCommand{'C', 0, 42})));
    EXPECT_EQ(console.commText(), QStringLiteral("X;0;42"));

    comm.markPortClosed();
    sim.resetCounts();
    EXPECT_FALSE(advanced::putCamera(ctx));
    EXPECT_EQ(console.status(), kPortNotOpenText);
    EXPECT_EQ(sim.totalCommandCount(), 0);
}

} // namespace
