/*
 * Checks the advanced page's gain, LED-frequency, single-LED and all-LED commands. Timing cases
 * use a scripted port on which each empty poll costs kEmptyPollMs on the fake clock, so a reply
 * can be made to arrive after a chosen number of polls. LED commands depend on the hardware
 * generation. On generation 2 the first 192 LEDs go with 'L', and the rest go with 'l' and an
 * index counted from 0 within that bank.
 */
#include "core/LongWork.h"
#include "link/CameraWire.h"
#include "link/ScriptedLink.h"
#include "support/RecordingConsole.h"
#include "support/SimulatedLink.h"
#include "advanced/AdvancedCameraCommands.h"
#include "advanced/AdvancedLedControls.h"
#include "link/protocol/SendSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

// The advanced page's gain, LED frequency, single-LED and all-LED buttons.
namespace {

using LedSim = SimulatedLinkTest<FakeClock, RecordingConsole>;

// Set on the simulator together with globals.hardwareGeneration = 2 in the generation-two cases.
constexpr int kSecondGenerationSerial = 60;
// An empty poll of the scripted port: its 500 ms read time-out and the 1 ms pause.
constexpr int kEmptyPollMs = 501;

TEST(AdvancedGain, GoesAsHighAndLowByteInOneArray)
{
    struct Case {
        const char* box;
        QByteArray wire;
    };
    // 300 splits as 1 * 256 + 44, with the check 71 ^ 1 ^ 44 = 106; for 65535 the two 255 bytes
    // cancel, leaving 71.
    for (const Case& c : {Case{"300", bytes({255, 71, 1, 44, 106})}, Case{"15", bytes({255, 71, 0, 15, 71 ^ 15})},
                          Case{"65535", bytes({255, 71, 255, 255, 71})}}) {
        ScriptedLink s;
        s.connect();
        // Every box gets this same scripted reply, and the console shows that reply.
        s.line.script(bytes({'g', 1, 44}));
        EXPECT_EQ(advanced::sendGainBox(s.ctx, QString::fromLatin1(c.box)), CameraSend::Accepted) << c.box;
        EXPECT_EQ(s.line.written, c.wire) << c.box;
        // The whole frame goes out in a single write.
        EXPECT_EQ(s.line.writes.size(), 1u) << c.box;
        EXPECT_EQ(s.console.commText(), "g;1;44") << c.box;
    }

    // A value above two bytes or a negative one gives the message "error" and no write.
    for (const char* box : {"65536", "-1"}) {
        ScriptedLink s;
        s.connect();
        EXPECT_EQ(advanced::sendGainBox(s.ctx, QString::fromLatin1(box)), CameraSend::BadValue) << box;
        EXPECT_EQ(s.prompts.messages, QStringList{"error"}) << box;
        EXPECT_TRUE(s.line.written.isEmpty()) << box;
    }
}

TEST(AdvancedGain, FirstByteMayTakeTwentyPolls)
{
    // Fifteen empty polls before the echo: within the gain's first countdown.
    ScriptedLink s;
    s.connect();
    // Fifteen empty polls, 15 * 501 ms, pass before the echo arrives.
    s.line.script(bytes({'G', 0, 15}), 15 * kEmptyPollMs);
    EXPECT_EQ(advanced::sendGainBox(s.ctx, "15"), CameraSend::Accepted);
    EXPECT_EQ(s.line.writes.size(), 1u);

    // After a byte only ten polls more: the rest of the echo 12 polls late is not waited for.
    struct Late {
        int polls;
        const char* shown;
    };
    // After the first byte, a rest that is 5 polls late is still read; at 12 polls the call stops
    // waiting, still reports Accepted, and shows only G.
    for (const Late& c : {Late{5, "G;0;15"}, Late{12, "G"}}) {
        ScriptedLink late;
        late.connect();
        late.line.script(bytes({'G'}));
        late.line.arrive(bytes({0, 15}), c.polls * kEmptyPollMs);
        EXPECT_EQ(advanced::sendGainBox(late.ctx, "15"), CameraSend::Accepted) << c.polls;
        EXPECT_EQ(late.console.commText(), c.shown) << c.polls;
    }

    ScriptedLink dummy;
    dummy.connect();
    dummy.comm.setDummyMode(true);
    EXPECT_EQ(advanced::sendGainBox(dummy.ctx, "15"), CameraSend::Dummy);
    dummy.comm.setDummyMode(false);
    dummy.comm.markPortClosed();
    // A closed port gives its own result, distinct from dummy mode, and sets the not-open status.
    EXPECT_EQ(advanced::sendGainBox(dummy.ctx, "15"), CameraSend::PortClosed);
    EXPECT_EQ(dummy.console.status(), kPortNotOpenText);
    EXPECT_TRUE(dummy.line.written.isEmpty());
}

TEST_F(LedSim, SingleLedsGoToTheirBankAndWalkOn)
{
    sim.setSerialNumber(kSecondGenerationSerial);
    globals.hardwareGeneration = 2;
    connect();
    // The LED box is a string that the call advances after each send.
    QString led = "191";
    advanced::sendNextLed(ctx, led, "3");
    EXPECT_EQ(led, "192");
    EXPECT_EQ(console.commText(), "L;191;3");
    advanced::sendNextLed(ctx, led, "3");
    EXPECT_EQ(led, "193");
    // LED 192 is the first of the second bank on generation 2, so it goes as 'l' with index 0.
    EXPECT_EQ(console.commText(), "l;0;3");
    EXPECT_EQ(sim.receivedCommands(), (std::vector<SimCommand>{{'L', 191, 3}, {'l', 0, 3}}));
    EXPECT_EQ(sim.state().ledPower[191], 3);
    EXPECT_EQ(sim.state().ledPower[192], 3);
    EXPECT_EQ(sim.rejectedFrameCount(), 0);
}

TEST(AdvancedLeds, SingleLedFramesAndRefusals)
{
    ScriptedLink s;
    s.connect();
    s.globals.hardwareGeneration = 2;
    s.line.script(bytes({'L', 191, 3}));
    s.line.script(bytes({'l', 0, 3}));
    QString led = "191";
    advanced::sendNextLed(s.ctx, led, "3");
    advanced::sendNextLed(s.ctx, led, "3");
    // The checks are 76 ^ 191 ^ 3 = 240 and 108 ^ 0 ^ 3 = 111.
    EXPECT_EQ(s.line.written, bytes({255, 76, 191, 3, 240}) + bytes({255, 108, 0, 3, 111}));

    // No answer: three sends, "Empty", and the next LED all the same.
    s.line.written.clear();
    led = "5";
    advanced::sendNextLed(s.ctx, led, "3");
    // With no answer, the same frame is sent three times.
    EXPECT_EQ(s.line.written, frameBytes('L', 5, 3).repeated(3));
    EXPECT_EQ(s.console.commText(), "Empty");
    EXPECT_EQ(led, "6");

    // A power beyond a byte: "error", nothing sent, the number stays.
    s.line.written.clear();
    advanced::sendNextLed(s.ctx, led, "256");
    EXPECT_EQ(s.prompts.messages, QStringList{"error"});
    EXPECT_TRUE(s.line.written.isEmpty());
    EXPECT_EQ(led, "6");
}

TEST(AdvancedLeds, ApplyBanksByGeneration)
{
    // Generation 2 counts 192 + 224 = 416 LEDs; generation 1 gives 208 for both counts.
    EXPECT_EQ(advanced::applyBanks(2).lowCount, 192);
    EXPECT_EQ(advanced::applyBanks(2).highCount, 224);
    EXPECT_EQ(advanced::applyBanks(1).lowCount, 208);
    EXPECT_EQ(advanced::applyBanks(1).highCount, 208);
}

TEST_F(LedSim, ApplyOnGenerationTwoSetsEveryLed)
{
    sim.setSerialNumber(kSecondGenerationSerial);
    globals.hardwareGeneration = 2;
    connect();
    QString power = "20";
    // The return 416 is 192 + 224 LEDs sent; power 20 is capped to 15, and the box is rewritten to
    // 15.
    EXPECT_EQ(advanced::applyLedPower(ctx, power, StopToken::never(), [] {}), 416);
    EXPECT_EQ(power, "15");
    const LedPowers powers = sim.state().ledPower;
    EXPECT_TRUE(std::all_of(powers.begin(), powers.end(), [](int p) { return p == 15; }));
    EXPECT_EQ(sim.commandCount('L'), 192);
    EXPECT_EQ(sim.commandCount('l'), 224);
    EXPECT_EQ(sim.rejectedFrameCount(), 0);
    // LED 90 travels as the byte "Z" inside its frame: no reset byte.
    EXPECT_EQ(sim.state().sensor.resetBytes, 0);
    // These texts name 191 and 223, the last index sent in each bank (415 - 192 = 223).
    EXPECT_TRUE(console.commTexts.contains("LED0(191)"));
    EXPECT_TRUE(console.commTexts.contains("LED1(223)"));
    EXPECT_EQ(console.commText(), "l;223;15");
    // Window events before every byte.
    EXPECT_GE(clock.pumpCount(), 416 * 5);
}

TEST(AdvancedLeds, ApplyEndsWhenThePortClosesOrThePageStops)
{
    struct Case {
        const char* name;
        bool closePort; // else the page asks to stop
    };
    for (const Case& c : {Case{"port closed", true}, Case{"page closing", false}}) {
        ScriptedLink s;
        s.connect();
        // Each command takes five pumps, one per byte, so the pump count tells which byte is next.
        s.line.bytesPerCommand = 5;
        LongWork page; // closing the page asks its work to stop
        s.clock.onTick = [&] {
            // Before the third LED's second byte.
            if (s.clock.pumpCount() == 2 * 5 + 2) {
                if (c.closePort)
                    s.comm.markPortClosed();
                else
                    page.requestStop();
            }
        };
        QString power = "4";
        // Two LEDs are reported and no message is shown, whether the port closed or a stop was
        // asked.
        EXPECT_EQ(advanced::applyLedPower(s.ctx, power, page.token(), [] {}), 2) << c.name;
        EXPECT_EQ(s.line.written, frameBytes('L', 0, 4) + frameBytes('L', 1, 4) + bytes({255})) << c.name;
        EXPECT_TRUE(s.prompts.messages.isEmpty()) << c.name;
    }
}

TEST(AdvancedLeds, ApplyInDummyModeOrWithThePortClosedSendsNothing)
{
    ScriptedLink s;
    QString power = "3";
    const StopToken stop = StopToken::never();
    // Unconnected, the call returns 0 LEDs and sets the not-open status.
    EXPECT_EQ(advanced::applyLedPower(s.ctx, power, stop, [] {}), 0);
    EXPECT_EQ(s.console.status(), kPortNotOpenText);
    s.connect();
    s.comm.setDummyMode(true);
    // In dummy mode it also returns 0 and writes nothing.
    EXPECT_EQ(advanced::applyLedPower(s.ctx, power, stop, [] {}), 0);
    EXPECT_TRUE(s.line.written.isEmpty());
}

TEST_F(LedSim, LedFrequencyIsSentAndShown)
{
    connect();
    // The frequency goes as 's' with the value and 0.
    advanced::sendLedFrequency(ctx, "5");
    EXPECT_EQ(sim.receivedCommands(), (std::vector<SimCommand>{{'s', 5, 0}}));
    EXPECT_EQ(sim.state().sensor.ledFrequency, 5);
    EXPECT_EQ(console.commText(), "s;5;0");

    // Also in dummy mode; a closed port is refused in a message, a frequency beyond a byte is "error".
    comm.setDummyMode(true);
    // Even in dummy mode the frequency reaches the simulated instrument.
    advanced::sendLedFrequency(ctx, "6");
    EXPECT_EQ(sim.state().sensor.ledFrequency, 6);
    advanced::sendLedFrequency(ctx, "256");
    comm.markPortClosed();
    advanced::sendLedFrequency(ctx, "7");
    // 256 gives "error" with nothing sent, and the closed port gives the not-open message, so only
    // 5 and 6 were sent.
    EXPECT_EQ(prompts.messages, (QStringList{"error", kPortNotOpenText}));
    EXPECT_EQ(sim.commandCount('s'), 2);
}

} // namespace
