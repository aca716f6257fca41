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
    EXPECT_EQ(on.lines(), QStringList{"veldo.link: no reply: timed out on port 1"});
}

TEST_F(LinkTrace, EachBadPageAndALostLineAreTraced)
{
    connect();
    sim.setFault(Fault::garbledCheckByte('F'));
    const LogCapture on(QStringLiteral("veldo.link=true"));
    EXPECT_FALSE(ReadFlashPage(ctx, 0, 4).good);
    EXPECT_EQ(on.containing("failed its checks").size(), 3) << on.lines().join('|').toStdString();

    sim.setFault(Fault::hangUp());
    (void)sendForNumberReply(ctx, *makeCommandFrame('N', 0, 0));
    EXPECT_FALSE(comm.portOpen());
    EXPECT_EQ(on.containing("port lost").size(), 1) << on.lines().join('|').toStdString();
}

} // namespace
