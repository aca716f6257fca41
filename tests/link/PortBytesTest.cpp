#include "ScriptedLink.h"
#include "link/frames/FrameTransfer.h"
#include "link/protocol/PortBytes.h"
#include "link/protocol/ReplyReader.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A port that tells what waits: the wait for the first byte of a reply or a
// frame is cut into 10 ms slices with the window's events running between them.
TEST(PortBytes, TheWaitForTheFirstByteLetsEventsRunEveryTenMilliseconds)
{
    struct Case {
        const char* name;
        std::optional<int> arrivesAtMs; // none: silence
        qint32 waiting;
        qint64 elapsedMs;
        int pumps;
    };
    const Case cases[] = {
        {"waiting already", 0, 3, 0, 0},
        {"comes after 300 ms", 300, 3, 300, 30},
        {"comes just before the time-out", 499, 3, 499, 50},
        {"silence: the time-out, then the port emptied", std::nullopt, 0, 500, 50},
    };
    for (const Case& c : cases) {
        ScriptedLink link;
        link.line.tellsWaiting = true;
        link.connect();
        if (c.arrivesAtMs)
            link.line.arrive("G12", *c.arrivesAtMs);
        EXPECT_EQ(awaitPortBytes(link.ctx), c.waiting) << c.name;
        EXPECT_EQ(link.clock.elapsedMs(), c.elapsedMs) << c.name;
        EXPECT_EQ(link.clock.pumpCount(), c.pumps) << c.name;
        EXPECT_EQ(link.line.reads, 0) << c.name;
        EXPECT_EQ(link.line.purges, c.waiting > 0 ? 0 : 1) << c.name;
    }
}

TEST(PortBytes, AReplyAndAFrameStillComingAreWaitedForWithEventsRunning)
{
    ScriptedLink link;
    link.line.tellsWaiting = true;
    link.connect();
    link.line.arrive(bytes({'G', 0, 15}), 240);
    EXPECT_EQ(readShortReply(link.ctx), bytes({'G', 0, 15}));
    EXPECT_EQ(link.clock.elapsedMs(), 240);
    EXPECT_EQ(link.clock.pumpCount(), 24);
    EXPECT_EQ(link.line.reads, 3); // each read found its byte waiting

    // A frame of 64 bytes and its check byte, exposed for 250 ms: read in
    // chunks of 32 once its first byte waits.
    QByteArray frame(64, '\x05');
    frame += char(xorOf(frame));
    link.line.arrive(frame, 250);
    const qint64 before = link.clock.elapsedMs();
    const FrameReceipt r = receiveFrame(link.ctx, qint32(frame.size()));
    EXPECT_EQ(r.bytes, frame);
    EXPECT_TRUE(r.checkHolds());
    EXPECT_EQ(link.clock.elapsedMs() - before, 250);
    // 25 slices for the first byte, then the reader's own round after its first chunk.
    EXPECT_EQ(link.clock.pumpCount(), 24 + 25 + 1);
    EXPECT_EQ(link.line.reads, 3 + 3); // 32, 32 and 1 bytes
    EXPECT_EQ(link.line.purges, 0);
    EXPECT_EQ(link.clock.sleepCount(), 0);
}

// A frame trickling in at the line's rate wakes the reader once a slice, not
// for every few bytes, and the window's events still run meanwhile.
TEST(PortBytes, AFrameTricklingInIsTakenASliceAtATime)
{
    ScriptedLink link;
    link.line.tellsWaiting = true;
    link.connect();
    QByteArray frame;
    for (int i = 0; i < 1199; ++i)
        frame += char(i % 251);
    frame += char(xorOf(frame));
    for (int ms = 0; ms < 100; ++ms) // 12 bytes a millisecond, about 115200 baud
        link.line.arrive(frame.mid(ms * 12, 12), ms + 1);
    const FrameReceipt r = receiveFrame(link.ctx, qint32(frame.size()));
    EXPECT_EQ(r.bytes, frame);
    EXPECT_TRUE(r.good());
    EXPECT_EQ(link.clock.elapsedMs(), 100);
    EXPECT_LE(link.line.waits, 100 / 10 + 3);
    EXPECT_GE(link.clock.pumpCount(), 100 / 50);
    EXPECT_EQ(link.line.purges, 0);
}

// A port that cannot tell is read as before: the read itself waits.
TEST(PortBytes, APortThatCannotTellIsReadAsBefore)
{
    ScriptedLink link;
    link.connect();
    link.line.arrive("G", 300);
    EXPECT_EQ(awaitPortBytes(link.ctx), -1);
    EXPECT_EQ(link.clock.elapsedMs(), 0);
    EXPECT_EQ(readShortReply(link.ctx, {1, 10, 1}), QByteArray("G"));
    EXPECT_EQ(link.clock.elapsedMs(), 300);
    EXPECT_EQ(link.clock.pumpCount(), 0);
}

} // namespace
