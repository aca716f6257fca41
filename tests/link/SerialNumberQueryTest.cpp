/*
 * Runs QuerySerialNumber over a ScriptedLink whose line plays back a scripted reply. It checks the
 * decoded value, whether isInstrumentSerialNumber accepts it, the console text, the exact bytes
 * written and the flush before sending. Each case builds a fresh link, so counts and console text
 * start empty.
 */
#include "ScriptedLink.h"
#include "support/RecordingConsole.h"
#include "link/search/SerialNumberQuery.h"

#include <gtest/gtest.h>

namespace {

// These are the exact five bytes each query must write, compared whole against what the line
// received.
const QByteArray kQueryFrame = bytes({0xFF, 'N', 0, 0, 0x4E});

TEST(QuerySerialNumber, DecodesTheReplyOrSaysWhyNot)
{
    struct Case {
        QByteArray reply;
        qint32 value;
        bool instrument;
        const char* shown;
    };
    // The value is the second byte times 256 plus the third: {'N',1,0} gives 256 and {'q',255,243}
    // gives 65280+243 = 65523. Only the 0 to 255 cases pass as an instrument's number, and a reply
    // under three bytes gives -1.
    const Case cases[] = {
        {bytes({'N', 0, 42}), 42, true, "in:N;0;42"},
        {bytes({'N', 0, 0}), 0, true, "in:N;0;0"},
        {bytes({'N', 0, 255}), 255, true, "in:N;0;255"},
        {bytes({'N', 1, 0}), 256, false, "in:N;1;0"},
        {bytes({'X', 0, 9}), 9, true, "in:X;0;9"},            // the letter is not checked
        {QByteArray(), -1, false, "Empty"},
        {bytes({'N'}), -1, false, "in:N"},                    // too short to decode
        {bytes({'N', 0}), -1, false, "in:N;0"},
        {bytes({'N', 128, 0}), 32768, false, "in:N;128;0"},   // 32 bits: no sign overflow
        {bytes({'q', 255, 243}), 65523, false, "in:q;255;243"},  // garbled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ScriptedLink s;
        s.comm.CommOpen(2, QStringLiteral("COM2"), kSettings115200);
        s.line.script(c.reply);
        // Opening the port can already count purges, so the count is cleared to see only the
        // query's flush.
        s.line.purges = 0;

        const SerialNumberQuery q = QuerySerialNumber(s.ctx, 2);
        EXPECT_EQ(q.value, c.value);
        EXPECT_EQ(isInstrumentSerialNumber(q), c.instrument);
        EXPECT_EQ(s.console.commText(), c.shown);
        EXPECT_TRUE(s.prompts.messages.isEmpty()); // no box, whatever came
        EXPECT_EQ(s.line.written, kQueryFrame);
        EXPECT_GE(s.line.purges, 1); // the flush before sending
    }
}

TEST(QuerySerialNumber, ShowsTheFrameBeforeTheReplyAndLeavesCommPortAlone)
{
    ScriptedLink s;
    RecordingConsole console;
    LinkContext ctx{s.globals, s.comm, s.clock, console, s.prompts};
    s.comm.setCommPort(5);
    s.comm.CommOpen(2, QStringLiteral("COM2"), kSettings115200);
    s.line.script(bytes({'N', 0, 42}));

    EXPECT_EQ(QuerySerialNumber(ctx, 2).value, 42);
    EXPECT_EQ(console.commTexts, (QStringList{"sending " + QString::fromLatin1(kQueryFrame), "in:N;0;42"}));
    // Querying port 2 must leave untouched the port the other senders use, set to 5 before.
    EXPECT_EQ(s.comm.commPort(), 5);
}

TEST(QuerySerialNumber, NoReplyCostsTenEmptyPolls)
{
    ScriptedLink s;
    s.comm.CommOpen(2, QStringLiteral("COM2"), kSettings115200);
    s.line.scriptSilence();
    EXPECT_EQ(QuerySerialNumber(s.ctx, 2).value, -1);
    // With nothing scripted, the query polls ten times, then gives -1 and shows Empty.
    EXPECT_EQ(s.line.reads, 10);
    EXPECT_EQ(s.console.commText(), "Empty");
}

TEST(QuerySerialNumber, DummyModeTouchesNoPort)
{
    ScriptedLink s;
    s.connect();
    s.comm.setDummyMode(true);
    s.line.script(bytes({'N', 0, 42}));
    s.console.setCommText("before");

    const SerialNumberQuery q = QuerySerialNumber(s.ctx, 1);
    EXPECT_EQ(q.value, -1);
    EXPECT_FALSE(isInstrumentSerialNumber(q));
    EXPECT_TRUE(s.line.written.isEmpty());
    EXPECT_EQ(s.line.purges + s.line.reads, 0);
    // Dummy mode answers -1 without writing, reading or changing the console, and leaves port 1
    // open.
    EXPECT_EQ(s.console.commText(), "before");
    EXPECT_TRUE(s.comm.isOpen(1));
}

} // namespace
