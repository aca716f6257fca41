// The link's trace: a reply that never came, a page that fails its checks and
// a line that drops are each left in "veldo.link" when it is switched on, and
// nothing is left while it is off (the default).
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
    const LogCapture on;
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
    const LogCapture on;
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
    const LogCapture on;
    EXPECT_TRUE(sendForNumberReply(link.ctx, *makeCommandFrame('N', 0, 0)).tooShort());
    EXPECT_EQ(on.lines(), QStringList{"veldo.link: reply to N,0,0 cut short: 2 of 3 bytes"});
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
