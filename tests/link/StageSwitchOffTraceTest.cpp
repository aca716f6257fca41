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

// A lost port, then the run's stop for the same cause, as the program ends a
// run: each part is told once, in the words of every switch-off that could
// not go out, the part's holder named when it had one. At closing with no
// port open, a part taken since is told the same way.
TEST(StageSwitchOffTrace, ALostPortIsToldOnceAPartInOneWording)
{
    const QString lost = QStringLiteral("the port was lost (COM1)");
    const QString notSentDrive =
        QStringLiteral("veldo.link: stage drive: switch-off for %1 not sent: Peltier off, fan at %2 - no port open");
    const QString notSentLight =
        QStringLiteral("veldo.link: stage light: switch-off for %1 not sent: light off - no port open");
    struct Case {
        const char* name;
        bool driveHeld;
        bool lightHeld;
        QString cause;
        int fanAtRest;
        bool endsFollow; // the run's stop ends both parts after the loss
        QStringList traced;
    };
    const Case cases[] = {
        {"both parts held", true, true, lost, kStageFanAtRest, true,
         {notSentDrive.arg(lost).arg(128) + " (held by the run's step)",
          notSentLight.arg(lost) + " (held by the hand pulse)"}},
        {"the drive held", true, false, lost, kStageFanAtRest, true,
         {notSentDrive.arg(lost).arg(128) + " (held by the run's step)", notSentLight.arg(lost)}},
        {"nothing held", false, false, lost, kStageFanAtRest, true, {notSentDrive.arg(lost).arg(128), notSentLight.arg(lost)}},
        {"closing with no port open", true, false, QStringLiteral("closing"), kStageFanClosed, false,
         {notSentDrive.arg(QStringLiteral("closing")).arg(0) + " (held by the run's step)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLink link;
        link.connect();
        TestStageOwner stage(link.ctx);
        RecordingStageHolder run;
        RecordingStageHolder pulse;
        if (c.driveHeld)
            stage.owner.take(link.ctx, StagePart::Drive, run, QStringLiteral("the run's step"), QStringLiteral("a run's start"));
        if (c.lightHeld)
            stage.owner.take(link.ctx, StagePart::Light, pulse, QStringLiteral("the hand pulse"), QStringLiteral("Pulse"));
        // As a lost device leaves it: closed, and no longer the port in use.
        ASSERT_EQ(link.comm.CommClose(1), 0);
        link.comm.markPortClosed();

        {
            const LogCapture log(QStringLiteral("veldo.link=true"));
            stage.owner.portLost(c.cause, c.fanAtRest);
            if (c.endsFollow) {
                stage.owner.end(link.ctx, StagePart::Drive, c.cause);
                stage.owner.end(link.ctx, StagePart::Light, c.cause);
            }
            EXPECT_EQ(log.containing(QStringLiteral("stage ")).join(QLatin1Char('\n')).toStdString(),
                      c.traced.join(QLatin1Char('\n')).toStdString());
        }
        EXPECT_EQ(run.released.size(), c.driveHeld ? 1U : 0U);
        EXPECT_EQ(pulse.released.size(), c.lightHeld ? 1U : 0U);
        // A later ending for another cause still says what it could not send.
        const LogCapture later(QStringLiteral("veldo.link=true"));
        stage.owner.end(link.ctx, StagePart::Light, QStringLiteral("STOP"));
        EXPECT_EQ(later.containing(QStringLiteral("stage ")), QStringList{notSentLight.arg(QStringLiteral("STOP"))});
    }
}

} // namespace
