// The link's trace: a reply that never came, a page that fails its checks and
// a line that drops are each left in "veldo.link" when it is switched on, and
// nothing is left while it is off (the default). Every command sent, with a
// short form of its reply, goes to "veldo.link.traffic", off unless asked for.
#include "ScriptedLink.h"
#include "support/LogCapture.h"
#include "support/SimulatedLink.h"

#include "lib/Fault.h"
#include "link/commands/FlashPages.h"
#include "link/protocol/CommandFrame.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/SendSteps.h"

#include <gtest/gtest.h>

namespace {

class LinkTrace : public SimulatedLinkTest<FakeClock> {};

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
        EXPECT_EQ(link.comm.CommWrite(1, makeCommandFrame('C', 1, 43)->toByteArray()), 5);
        QByteArray got;
        EXPECT_EQ(link.comm.CommRead(1, got, 30), 30);
        EXPECT_EQ(link.comm.CommWrite(1, QByteArrayLiteral("ABCDEFGHIJKL")), 12);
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
        EXPECT_EQ(trace.containing(QStringLiteral("veldo.link.traffic: ")), c.on ? traced : QStringList{});
    }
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
