/*
 * Drives a HeldStage's light call over a scripted serial line and checks both what goes out and
 * what the indicator shows. An accepted level writes one frame, purges once and puts the reply's
 * bytes in the console's comm text. A level outside 0..255 is refused before any write, even with
 * the port marked closed.
 */
#include "ScriptedLink.h"
#include "support/StageHolders.h"
#include "link/commands/LightPulse.h"
#include "link/protocol/LinkState.h"

#include <gtest/gtest.h>

namespace {

TEST(LightPulse, OnShowsTheSecondsLeftOnBlueOffShowsPulseOnWhite)
{
    ScriptedLink s;
    s.connect();
    LinkState state;
    HeldStage stage(s.ctx, state);
    s.line.script(bytes({'T', 0x01, 0x90}));
    const auto on = stage.light(5, 42);
    ASSERT_TRUE(on);
    EXPECT_EQ(on->caption, "42");
    EXPECT_EQ(on->fill, QColor(0, 0, 255));
    // The frame is 0xFF, then the command, 15 and the level, and ends with the XOR of those three.
    // For level 5 that is 'T' ^ 15 ^ 5.
    EXPECT_EQ(s.line.writes, std::vector<QByteArray>{bytes({0xFF, 'T', 15, 5, 'T' ^ 15 ^ 5})});
    EXPECT_EQ(s.line.purges, 1);
    EXPECT_EQ(s.console.commText(), "T;1;144"); // shown, not decoded

    s.line.scriptSilence();
    const auto off = stage.light(0, 42);
    ASSERT_TRUE(off);
    EXPECT_EQ(*off, (LightIndicator{"Pulse", QColor(255, 255, 255)}));
    EXPECT_EQ(s.line.writes.back(), bytes({0xFF, 'T', 15, 0, 'T' ^ 15}));
    EXPECT_EQ(s.console.commText(), "Empty");
}

TEST(LightPulse, NoPortTestButALevelOutsideAByteSendsAndShowsNothing)
{
    ScriptedLink s;
    s.connect();
    LinkState state;
    HeldStage stage(s.ctx, state);
    // No port check is made: level 255 is still written, and only the range check refuses
    // anything.
    s.comm.markPortClosed();
    s.line.script(bytes({'T', 0x01, 0x90}));
    EXPECT_TRUE(stage.light(255, 3));
    EXPECT_EQ(s.line.writes.size(), 1u);

    s.console.setCommText("before");
    // 256 and -1 lie just outside a byte, so neither sends, and the console and status keep what
    // they had.
    for (const int level : {256, -1}) {
        EXPECT_FALSE(stage.light(level, 3)) << level;
    }
    EXPECT_EQ(s.line.writes.size(), 1u);
    EXPECT_EQ(s.console.commText(), "before");
    EXPECT_TRUE(s.console.status().isEmpty());
}

} // namespace
