// The stage's switch-offs as the trace tells them, on a scripted line whose
// writes go out, fail, or begin to fail halfway: the trace says a switch-off
// went out only when its commands did, and names those that did not.
#include "link/commands/StageOwner.h"

#include "ScriptedLink.h"
#include "link/LinkLog.h"
#include "link/protocol/LinkState.h"
#include "link/port/SystemErrorText.h"
#include "support/LogCapture.h"
#include "support/StageHolders.h"

#include <gtest/gtest.h>

namespace {

// When the line's writes fail.
enum class Writes { Go, Fail, FailAfterTheFirst };

TEST(StageSwitchOffTrace, SaysWhatWentOutAndWhatDidNot)
{
    struct Case {
        const char* name;
        StagePart part;
        QString cause;
        int fanAtRest;
        Writes writes;
        bool portLost; // the port in use was lost before the switch-off
        QString traced;
    };
    const Case cases[] = {
        {"all sent", StagePart::Drive, QStringLiteral("STOP"), kStageFanAtRest, Writes::Go, false,
         QStringLiteral("stage drive: switched off for STOP")},
        {"the light sent", StagePart::Light, QStringLiteral("STOP"), kStageFanAtRest, Writes::Go, false,
         QStringLiteral("stage light: switched off for STOP")},
        {"closing on a line whose writes fail", StagePart::Drive, QStringLiteral("closing"), kStageFanClosed,
         Writes::Fail, false,
         QStringLiteral("stage drive: switch-off for closing not sent: Peltier off, fan at 0 - the write failed")},
        {"the light on a line whose writes fail", StagePart::Light, QStringLiteral("closing"), kStageFanClosed,
         Writes::Fail, false, QStringLiteral("stage light: switch-off for closing not sent: light off - the write failed")},
        {"the fan's write failing", StagePart::Drive, QStringLiteral("closing"), kStageFanClosed,
         Writes::FailAfterTheFirst, false,
         QStringLiteral("stage drive: switch-off for closing not sent: fan at 0 - the write failed; sent: Peltier off")},
        {"after the port was lost", StagePart::Drive, QStringLiteral("the port was lost"), kStageFanAtRest,
         Writes::Fail, true,
         QStringLiteral("stage drive: switch-off for the port was lost not sent: Peltier off, fan at 128 - no port "
                        "open")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLink link;
        link.connect();
        TestStageOwner stage(link.ctx);
        if (c.writes == Writes::Fail)
            link.line.failingSteps[ScriptedSerialLine::Step::Write] = kErrorGenFailure;
        if (c.writes == Writes::FailAfterTheFirst) {
            link.clock.onTick = [&link] {
                if (!link.line.writes.empty())
                    link.line.failingSteps[ScriptedSerialLine::Step::Write] = kErrorGenFailure;
            };
        }
        if (c.writes != Writes::Fail)
            link.line.script(bytes({'t', 0, 100}));
        if (c.portLost)
            link.comm.markPortClosed();

        const LogCapture log(QStringLiteral("veldo.link=true"));
        stage.owner.end(link.ctx, c.part, c.cause, c.fanAtRest);
        link.clock.onTick = nullptr;
        EXPECT_EQ(log.containing(QStringLiteral("stage ")).join(QLatin1Char('|')).toStdString(),
                  (QStringLiteral("veldo.link: ") + c.traced).toStdString());
    }
}

} // namespace
