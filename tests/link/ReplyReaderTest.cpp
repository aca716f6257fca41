/*
 * Checks the reply reader and send steps on a ScriptedLink whose fake clock makes every time-out
 * and pause exact, so virtual milliseconds and read counts are compared to the number. Short
 * replies end after a countdown of empty polls, each costing the 500 ms time-out plus a 1 ms
 * pause; a closed port is not read, and a stop ends the wait early. Echo sends write a frame at
 * most three times until the reply is accepted, number replies send once and join two bytes into
 * one value, and a failed write ends like silence.
 */
#include "ScriptedLink.h"
#include "link/protocol/ExchangeScope.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/SendSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 'G' frame carrying the word 300, which the echo cases answer with bytes 1 and 44, since 1 ×
// 256 + 44 = 300.
const CommandFrame kGain300 = *makeWordFrame('G', 300);

class ReplyReaderTest : public ::testing::Test {
protected:
    // Tests that loop over cases build a fresh ScriptedLink per case, so reads and the clock start
    // at zero for each.
    void SetUp() override { s.connect(); }
    ScriptedLink s;
};

TEST_F(ReplyReaderTest, ShortReplyGivesUpAfterTenEmptyPollsInARow)
{
    struct Arrival {
        QByteArray bytes;
        int atMs;
    };
    struct Case {
        const char* name;
        std::vector<Arrival> arrivals;
        ShortReplyOptions options;
        QByteArray reply;
        int reads;
        qint64 elapsedMs; // each empty poll: the 500 ms time-out and a 1 ms pause
    };
    // Late byte: read 1 gets G at 0 ms, reads 2 and 3 are empty at 501 and 1002 ms, read 4 returns
    // the byte when it lands at 1200 ms, then nine empty polls follow, giving 13 reads and 1200 +
    // 9 × 501 ms. With one byte awaited, a single read returns only the first of the two arrived
    // bytes.
    const Case cases[] = {
        {"whole reply", {{bytes({'G', 0, 15}), 0}}, {}, bytes({'G', 0, 15}), 3, 0},
        {"silence", {}, {}, {}, 10, 10 * 501},
        {"one byte, then silence", {{"G", 0}}, {}, "G", 10, 9 * 501},
        {"a late byte restarts the countdown", {{"G", 0}, {bytes({0}), 1200}}, {}, bytes({'G', 0}), 13,
         1200 + 9 * 501},
        {"countdown of 20", {}, {3, 20, 1}, {}, 20, 20 * 501},
        {"one byte awaited", {{bytes({3, 4}), 0}}, {1, 10, 1}, bytes({3}), 1, 0},
    };
    for (const Case& c : cases) {
        ScriptedLink link;
        link.connect();
        for (const Arrival& a : c.arrivals)
            link.line.arrive(a.bytes, a.atMs);
        EXPECT_EQ(readShortReply(link.ctx, c.options), c.reply) << c.name;
        EXPECT_EQ(link.line.reads, c.reads) << c.name;
        EXPECT_EQ(link.clock.elapsedMs(), c.elapsedMs) << c.name;
    }
}

// A closed port is not read: no time-out is waited out and no silence told.
// Closing the port under an exchange (the link held, its stop asked) ends
// the wait for a reply at its first empty poll.
TEST_F(ReplyReaderTest, AClosedPortIsNotReadAndAStopEndsTheWait)
{
    struct Case {
        const char* name;
        bool closed;
        bool stopAsked;
        int reads;
        qint64 elapsedMs;
        int toldSilent;
    };
    // A stop costs one poll of exactly 500 ms, without the 1 ms pause, yet still tells the
    // no-answer handler; a closed port costs nothing and tells nothing.
    const Case cases[] = {
        {"silence", false, false, 10, 10 * 501, 1},
        {"closed port", true, false, 0, 0, 0},
        {"stop asked", false, true, 1, 500, 1},
    };
    for (const Case& c : cases) {
        ScriptedLink link;
        link.connect();
        int told = 0;
        link.comm.setNoAnswerHandler([&told] { ++told; });
        if (c.closed)
            link.comm.CommClose(1);
        // The read runs inside an exchange that holds the link, so a stop asked on the guard
        // reaches it.
        ExchangeScope held(link.ctx);
        if (c.stopAsked)
            link.comm.guard().requestStop();
        EXPECT_TRUE(readShortReply(held.context()).isEmpty()) << c.name;
        EXPECT_EQ(link.line.reads, c.reads) << c.name;
        EXPECT_EQ(link.clock.elapsedMs(), c.elapsedMs) << c.name;
        EXPECT_EQ(told, c.toldSilent) << c.name;
    }
}

TEST_F(ReplyReaderTest, WriteWaysPutTheSameBytesOnTheWire)
{
    struct Case {
        WriteWay way;
        int pauseMs;
        size_t writes;
        qint64 elapsedMs;
    };
    // Byte by byte gives five writes and a pause after each, 5 × 1 = 5 ms and 5 × 15 = 75 ms; the
    // whole and array ways write once with no pause.
    for (const Case& c : {Case{WriteWay::Whole, 1, 1, 0}, Case{WriteWay::ByteByByte, 1, 5, 5},
                          Case{WriteWay::ByteByByte, 15, 5, 75}, Case{WriteWay::Array, 1, 1, 0}}) {
        ScriptedLink link;
        link.connect();
        writeFrame(link.ctx, kGain300, c.way, c.pauseMs);
        EXPECT_EQ(link.line.written, kGain300.toByteArray());
        EXPECT_EQ(link.line.writes.size(), c.writes);
        EXPECT_EQ(link.clock.elapsedMs(), c.elapsedMs);
    }
}

TEST_F(ReplyReaderTest, GuardsAndFlush)
{
    s.comm.setDummyMode(true);
    EXPECT_TRUE(isDummyMode(s.ctx));
    s.comm.setDummyMode(false);
    EXPECT_FALSE(isDummyMode(s.ctx));

    EXPECT_TRUE(requirePortOpen(s.ctx));
    EXPECT_TRUE(s.console.status().isEmpty());
    // With the port marked closed, requirePortOpen fails and asks the user through the status line
    // to connect.
    s.comm.markPortClosed();
    EXPECT_FALSE(requirePortOpen(s.ctx));
    EXPECT_EQ(s.console.status(), "COMPORT not opened. Click Connect");

    s.line.arrive("late byte of an earlier reply");
    // The flush purges the stray bytes once, waits 1 ms and writes nothing.
    flushBeforeSend(s.ctx);
    EXPECT_EQ(s.line.waitingBytes(), 0);
    EXPECT_EQ(s.line.purges, 1);
    EXPECT_EQ(s.clock.elapsedMs(), 1);
    EXPECT_TRUE(s.line.written.isEmpty());
}

TEST_F(ReplyReaderTest, EchoAcceptedOnTheFirstSend)
{
    s.line.script(bytes({'G', 1, 44}));
    const EchoReply r = sendForEchoReply(s.ctx, kGain300, EchoOptions::accepting("G"));
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.sends, 1);
    EXPECT_EQ(r.display, "G;1;44");
    EXPECT_EQ(s.console.commText(), "G;1;44");
    EXPECT_EQ(s.line.written, kGain300.toByteArray());
}

TEST_F(ReplyReaderTest, EchoAtTheSecondSendGetsNoThirdFrame)
{
    // The first send meets silence and the second gets the echo, so only two frames are written.
    s.line.scriptSilence();
    s.line.script(bytes({'G', 1, 44}));
    const EchoReply r = sendForEchoReply(s.ctx, kGain300, EchoOptions::accepting("G"));
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.sends, 2);
    EXPECT_EQ(s.line.written, kGain300.toByteArray() + kGain300.toByteArray());
    // Ten empty polls, then the 10 ms pause before the second send.
    EXPECT_EQ(s.clock.elapsedMs(), 10 * 501 + 10);
}

TEST_F(ReplyReaderTest, EchoNotAcceptedAfterThreeSends)
{
    struct Case {
        const char* name;
        FrameLetter letter;
        QString accepted;
        QByteArray reply; // to each send; empty for silence
        QString display;
    };
    // Acceptance is case-sensitive: a lower-case echo is shown but not accepted.
    const Case cases[] = {
        {"no reply at all", 'G', "G", {}, "Empty"},
        // "Empty" begins with E, but nothing received is no echo.
        {"no reply to E", 'E', "E", {}, "Empty"},
        {"lower-case echo", 'G', "G", bytes({'g', 1, 44}), "g;1;44"},
        {"l for the all-LED form", 'L', "L", bytes({'l', 255, 8}), "l;255;8"},
    };
    for (const Case& c : cases) {
        ScriptedLink link;
        link.connect();
        for (int i = 0; i < 3; ++i)
            link.line.script(c.reply);
        // The 'L' case sends 255 and 8, the others 1 and 44, matching each scripted reply.
        const CommandFrame frame = *makeCommandFrame(c.letter, c.letter == 'L' ? 255 : 1, c.letter == 'L' ? 8 : 44);
        const EchoReply r = sendForEchoReply(link.ctx, frame, EchoOptions::accepting(c.accepted));
        EXPECT_FALSE(r.accepted) << c.name;
        EXPECT_EQ(r.sends, 3) << c.name;
        // Three sends of five bytes each.
        EXPECT_EQ(link.line.written.size(), 15) << c.name;
        EXPECT_EQ(link.console.commText(), c.display) << c.name;
    }
    ScriptedLink silent;
    silent.connect();
    sendForEchoReply(silent.ctx, kGain300, EchoOptions::accepting("G"));
    EXPECT_EQ(silent.line.reads, 30);
    // Each send costs ten empty polls of 501 ms and the 10 ms pause: 3 × 5020 = 15060 ms and 30
    // reads.
    EXPECT_EQ(silent.clock.elapsedMs(), 3 * (10 * 501 + 10));
}

TEST_F(ReplyReaderTest, EchoWithItsOwnDisplayAndAcceptance)
{
    // As camera selection does it: one byte awaited, byte by byte with 15 ms
    // pauses, the byte shown in decimal, accepted by its first digit.
    EchoOptions options;
    options.way = WriteWay::ByteByByte;
    options.bytePauseMs = 15;
    options.read.awaited = 1;
    options.display = [](const QByteArray& r) {
        return r.isEmpty() ? QStringLiteral("Empty")
                           : QString::number(static_cast<uchar>(r.at(0))) + QStringLiteral(" <- Camera");
    };
    options.accepts = [](const QString& text) { return text.startsWith(QLatin1Char('1')); };
    options.showEveryTry = true;

    // The first reply shows as "6 <- Camera" and is refused, since it does not begin with 1; the
    // second, 12, is accepted.
    s.line.script(bytes({6}));
    s.line.script(bytes({12}));
    const EchoReply r = sendForEchoReply(s.ctx, *makeCommandFrame('C', 1, 0), options);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.sends, 2);
    EXPECT_EQ(s.console.commText(), "12 <- Camera");
    EXPECT_EQ(s.line.writes.size(), 10u);
    // Two sends of five bytes at 15 ms each give 10 writes and 150 ms, plus the 10 ms pause
    // between the sends.
    EXPECT_EQ(s.clock.elapsedMs(), 2 * 75 + 10);
}

TEST_F(ReplyReaderTest, NumberReply)
{
    struct Case {
        QByteArray reply;
        qint32 value;
        QString display;
        bool tooShort;
    };
    // The value is high byte × 256 + low byte, so 128 × 256 + 1 = 32769 and 255 × 256 + 255 =
    // 65535; no reply gives -1 and "Empty" without counting as too short, while one or two bytes
    // give -1 and do count.
    const Case cases[] = {
        {bytes({'N', 0, 42}), 42, "in:N;0;42", false},
        {{}, -1, "Empty", false},
        {bytes({'N'}), -1, "in:N", true},
        {bytes({'N', 0}), -1, "in:N;0", true},
        // A high byte of 128 or more is a number like any other.
        {bytes({'N', 128, 1}), 32769, "in:N;128;1", false},
        {bytes({'N', 255, 255}), 65535, "in:N;255;255", false},
    };
    const CommandFrame serialQuery = *makeCommandFrame('N', 0, 0);
    for (const Case& c : cases) {
        ScriptedLink link;
        link.connect();
        link.line.script(c.reply);
        const NumberReply r = sendForNumberReply(link.ctx, serialQuery);
        EXPECT_EQ(r.value, c.value) << c.display.toStdString();
        EXPECT_EQ(r.display, c.display);
        EXPECT_EQ(link.console.commText(), c.display);
        EXPECT_EQ(r.tooShort(), c.tooShort) << c.display.toStdString();
        // Exactly one frame is written in every case, even on silence: a number reply is never
        // resent.
        EXPECT_EQ(link.line.writes, std::vector<QByteArray>{bytes({0xFF, 'N', 0, 0, 0x4E})});
    }
}

TEST_F(ReplyReaderTest, AFailedWriteEndsInAnEmptyReply)
{
    s.line.failingSteps[ScriptedSerialLine::Step::Write] = kErrorGenFailure;
    // A write failure ends like silence, with the error source naming the write call.
    const NumberReply r = sendForNumberReply(s.ctx, *makeCommandFrame('N', 0, 0));
    EXPECT_EQ(r.value, -1);
    EXPECT_EQ(s.console.commText(), "Empty");
    EXPECT_EQ(s.comm.lastErrorSource(), "CommWrite (WriteFile)");
}

} // namespace
