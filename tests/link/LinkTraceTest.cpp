// The link's trace: a reply that never came, a page that fails its checks and
// a line that drops are each left in "veldo.link" when it is switched on, and
// nothing is left while it is off (the default). Every command sent, with a
// short form of its reply, goes to "veldo.link.traffic", off unless asked for.
#include "ScriptedLink.h"
#include "link/port/RawPortWrites.h"
#include "support/LogCapture.h"
#include "support/SimulatedLink.h"

#include "lib/Fault.h"
#include "link/commands/FlashPages.h"
#include "link/commands/TemperatureFrame.h"
#include "link/protocol/CommandFrame.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/SendSteps.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class LinkTrace : public SimulatedLinkTest<FakeClock> {};

// The traffic lines without the time each gives its command ("at 09:26:53.120").
QStringList untimed(const QStringList& lines)
{
    static const QRegularExpression time(QStringLiteral(R"( at \d\d:\d\d:\d\d\.\d{3} )"));
    QStringList out;
    for (QString line : lines)
        out << line.replace(time, QStringLiteral(" "));
    return out;
}

TEST(LinkTraceScripted, ASilentLineIsTracedAsATimeOutOnlyWhenSwitchedOn)
{
    ScriptedLink link; // nothing scripted: no reply ever comes
    link.connect();
    {
        const LogCapture off(QString{}); // the rules a user who switched nothing on has
        EXPECT_EQ(sendForNumberReply(link.ctx, *makeCommandFrame('N', 0, 0)).value, -1);
        EXPECT_TRUE(off.lines().isEmpty()) << off.lines().join('|').toStdString();
    }
    const LogCapture on(QStringLiteral("veldo.link=true"));
    EXPECT_EQ(sendForNumberReply(link.ctx, *makeCommandFrame('N', 0, 0)).value, -1);
    EXPECT_EQ(on.lines(), QStringList{"veldo.link: no reply to N,0,0: timed out on port 1"});
}

// The frame goes out a byte at a time and each of its three tries goes
// unanswered: the trace names the command once and counts the tries when an
// answer ends the run of them.
TEST(LinkTraceScripted, AnUnansweredCommandIsNamedAndItsRepeatsAreCounted)
{
    ScriptedLink link;
    link.connect();
    link.line.scriptSilence(3);
    link.line.script(bytes({'N', 0, 12}));
    const LogCapture on(QStringLiteral("veldo.link=true"));
    EchoOptions options = EchoOptions::accepting(QStringLiteral("L"));
    options.way = WriteWay::ByteByByte;
    EXPECT_FALSE(sendForEchoReply(link.ctx, *makeCommandFrame('L', 3, 7), options).accepted);
    EXPECT_EQ(sendForNumberReply(link.ctx, *makeCommandFrame('N', 0, 0)).value, 12);
    EXPECT_EQ(on.lines(), (QStringList{"veldo.link: no reply to L,3,7: timed out on port 1",
                                       "veldo.link: no reply to L,3,7: timed out on port 1 (x3)"}));
}

TEST(LinkTraceScripted, ACutReplyNamesItsCommand)
{
    ScriptedLink link;
    link.connect();
    link.line.script(bytes({'N', 0}));
    const LogCapture on(QStringLiteral("veldo.link=true"));
    EXPECT_TRUE(sendForNumberReply(link.ctx, *makeCommandFrame('N', 0, 0)).tooShort());
    EXPECT_EQ(on.lines(), QStringList{"veldo.link: reply to N,0,0 cut short: 2 of 3 bytes"});
}

// A number reply, an echo sent a byte at a time that three tries leave
// unanswered, a frame request whose frame is long, and unframed data: each
// command is traced once the next one starts, the last as the port closes.
TEST(LinkTrafficScripted, EveryCommandSentIsTracedWithAShortFormOfItsReply)
{
    QByteArray frame = bytes({'F'});
    for (int i = 1; i < 30; ++i)
        frame += static_cast<char>(i);
    const auto exchanges = [&frame](ScriptedLink& link) {
        link.line.script(bytes({'N', 0, 12}));
        link.line.scriptSilence(3);
        link.line.script(frame);
        EXPECT_EQ(sendForNumberReply(link.ctx, *makeCommandFrame('N', 0, 0)).value, 12);
        EchoOptions options = EchoOptions::accepting(QStringLiteral("L"));
        options.way = WriteWay::ByteByByte;
        EXPECT_FALSE(sendForEchoReply(link.ctx, *makeCommandFrame('L', 3, 7), options).accepted);
        EXPECT_EQ(RawPortWrites::CommWrite(link.comm, 1, makeCommandFrame('C', 1, 43)->toByteArray()), 5);
        QByteArray got;
        EXPECT_EQ(link.comm.CommRead(1, got, 30), 30);
        EXPECT_EQ(RawPortWrites::CommWrite(link.comm, 1, QByteArrayLiteral("ABCDEFGHIJKL")), 12);
        EXPECT_EQ(link.comm.CommClose(1), 0);
    };
    const QStringList traced{"veldo.link.traffic: COM1 sent N,0,0, reply N;0;12",
                             "veldo.link.traffic: COM1 sent L,3,7, no reply",
                             "veldo.link.traffic: COM1 sent L,3,7, no reply (x3)",
                             "veldo.link.traffic: COM1 sent C,1,43, reply 30 bytes: F;1;2;3;4;5;6;7;...",
                             "veldo.link.traffic: COM1 sent ABCDEFGH (12 bytes), no reply"};
    struct Case {
        const char* rules;
        bool on;
    };
    const Case cases[] = {
        {"veldo.*=true", true},
        {"veldo.link.traffic=true", true},
        {"veldo.link=true", false}, // the link's faults only
        {"", false},                // the rules a user who switched nothing on has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        ScriptedLink link;
        link.connect();
        const LogCapture trace{QString::fromLatin1(c.rules)};
        exchanges(link);
        EXPECT_EQ(untimed(trace.containing(QStringLiteral("veldo.link.traffic: "))), c.on ? traced : QStringList{});
    }
}

// A trace sent while the program idles holds the last command it sent: each
// command's line is written as its reply is in or given up on, not when the
// next command starts, and gives the time it went out. The fake clock starts
// at 09:26:53.000.
TEST(LinkTrafficScripted, EachCommandIsTracedAsItsReplyEndsTimedAtItsSending)
{
    ScriptedLink link;
    link.connect();
    const LogCapture trace(QStringLiteral("veldo.link.traffic=true"));
    const auto traffic = [&trace] { return trace.containing(QStringLiteral("veldo.link.traffic: ")); };

    link.clock.advance(120);
    link.line.script(bytes({'N', 0, 12}));
    const qint64 firstSent = link.clock.elapsedMs();
    EXPECT_EQ(sendForNumberReply(link.ctx, *makeCommandFrame('N', 0, 0)).value, 12);
    ASSERT_EQ(firstSent, 120);
    EXPECT_EQ(traffic(), QStringList{"veldo.link.traffic: COM1 at 09:26:53.120 sent N,0,0, reply N;0;12"});

    // Half a minute of nothing, then a command that gets no answer: its line
    // once the reader gives up on it, with the time it was sent, not that time.
    link.clock.advance(30000 - (link.clock.elapsedMs() - firstSent));
    ASSERT_EQ(link.clock.elapsedMs(), 30120);
    link.line.scriptSilence();
    EXPECT_EQ(sendForNumberReply(link.ctx, *makeTemperatureCommand(TemperatureSubCommand::PeltierDrive, 0)).value, -1);
    EXPECT_GT(link.clock.elapsedMs(), 30120 + 5) << "the reader waited for the reply";
    EXPECT_EQ(traffic(), (QStringList{"veldo.link.traffic: COM1 at 09:26:53.120 sent N,0,0, reply N;0;12",
                                      "veldo.link.traffic: COM1 at 09:27:23.120 sent T,1,0, no reply"}));
}

// A write that fails has its own line at once: the commands after it are
// their own, not joined to it in one line of bytes.
TEST(LinkTrafficScripted, AFailedWriteIsALineOfItsOwnAndTheNextCommandsTheirs)
{
    ScriptedLink link;
    link.connect();
    const LogCapture trace(QStringLiteral("veldo.link.traffic=true"));
    link.clock.advance(250);
    link.line.failingSteps[ScriptedSerialLine::Step::Write] = 31; // the device does not work
    EXPECT_EQ(RawPortWrites::CommWrite(link.comm, 1, makeTemperatureCommand(TemperatureSubCommand::FanLevel, 0)->toByteArray()), -1);
    EXPECT_EQ(trace.lines(), QStringList{"veldo.link.traffic: COM1 at 09:26:53.250 not sent: T,2,0, the write failed"});

    link.line.failingSteps.clear();
    link.clock.advance(10);
    link.line.script(bytes({'N', 0, 12}));
    link.line.script(bytes({'N', 0, 7}));
    EXPECT_EQ(sendForNumberReply(link.ctx, *makeCommandFrame('N', 0, 0)).value, 12);
    ASSERT_LT(link.clock.elapsedMs(), 1000);
    link.clock.advance(1000 - link.clock.elapsedMs());
    EXPECT_EQ(sendForNumberReply(link.ctx, *makeCommandFrame('N', 1, 0)).value, 7);
    EXPECT_EQ(trace.lines(), (QStringList{"veldo.link.traffic: COM1 at 09:26:53.250 not sent: T,2,0, the write failed",
                                          "veldo.link.traffic: COM1 at 09:26:53.260 sent N,0,0, reply N;0;12",
                                          "veldo.link.traffic: COM1 at 09:26:54.000 sent N,1,0, reply N;0;7"}));
}

// Every user runs with the traffic trace off: then no exchange asks the time
// of day, which only a traffic line shows. Switched on, every command is timed.
TEST(LinkTrafficScripted, TheTimeOfDayIsAskedOnlyWhileTheTrafficIsTraced)
{
    struct Case {
        const char* rules;
        bool timed;
    };
    const Case cases[] = {
        {"", false},                // the rules a user who switched nothing on has
        {"veldo.link=true", false}, // the link's faults only
        {"veldo.*=true\nveldo.link.traffic=false", false},
        {"veldo.link.traffic=true", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        ScriptedLink link;
        link.connect();
        const LogCapture trace{QString::fromLatin1(c.rules)};
        const int before = link.clock.nowCount();
        link.line.script(bytes({'N', 0, 12}));
        link.line.scriptSilence(3);
        EXPECT_EQ(sendForNumberReply(link.ctx, *makeCommandFrame('N', 0, 0)).value, 12);
        EchoOptions options = EchoOptions::accepting(QStringLiteral("L"));
        options.way = WriteWay::ByteByByte;
        EXPECT_FALSE(sendForEchoReply(link.ctx, *makeCommandFrame('L', 3, 7), options).accepted);
        link.line.failingSteps[ScriptedSerialLine::Step::Write] = 31;
        EXPECT_EQ(RawPortWrites::CommWrite(link.comm, 1, makeCommandFrame('G', 1, 44)->toByteArray()), -1);
        const int asked = link.clock.nowCount() - before;
        if (c.timed)
            EXPECT_GE(asked, 5) << "every command and its reply are timed";
        else
            EXPECT_EQ(asked, 0);
    }
}

// A frame that goes out a byte at a time once the port is gone: one line that
// names the command, as a whole frame's failed write has, not a line a byte;
// and, as no read is tried after a loss, no second try either.
TEST_F(LinkTrace, AFrameWrittenAByteAtATimeAfterALossIsOneLineNamingIt)
{
    connect();
    sim.setFault(Fault::hangUp());
    (void)sendForNumberReply(ctx, *makeCommandFrame('N', 0, 0));
    ASSERT_FALSE(comm.portOpen());

    const LogCapture trace(QStringLiteral("veldo.link.traffic=true"));
    EchoOptions options = EchoOptions::accepting(QStringLiteral("L"));
    options.way = WriteWay::ByteByByte;
    const EchoReply reply = sendForEchoReply(ctx, *makeCommandFrame('L', 3, 7), options);
    EXPECT_FALSE(reply.accepted);
    EXPECT_EQ(reply.sends, 1);
    EXPECT_EQ(untimed(trace.lines()), QStringList{"veldo.link.traffic: COM1 not sent: L,3,7, the write failed"})
        << trace.lines().join('\n').toStdString();
}

TEST_F(LinkTrace, EachBadPageAndALostLineAreTraced)
{
    connect();
    sim.setFault(Fault::garbledCheckByte('F'));
    const LogCapture on(QStringLiteral("veldo.link=true"));
    EXPECT_FALSE(ReadFlashPage(ctx, 0, 4).good);
    EXPECT_EQ(on.containing("failed its checks").size(), 3) << on.lines().join('|').toStdString();

    sim.setFault(Fault::hangUp());
    const qsizetype beforeLoss = on.lines().size();
    (void)sendForNumberReply(ctx, *makeCommandFrame('N', 0, 0));
    EXPECT_FALSE(comm.portOpen());
    // A read of a port that is gone is no time-out: the loss is all that is said.
    (void)sendForNumberReply(ctx, *makeCommandFrame('N', 0, 0));
    EXPECT_EQ(on.lines().mid(beforeLoss), QStringList{"veldo.link: port lost: COM1"});
}

} // namespace
