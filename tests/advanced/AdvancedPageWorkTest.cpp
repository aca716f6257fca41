#include "link/ScriptedLink.h"
#include "advanced/AdvancedPageWork.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

// The page's one-loop-at-a-time rule, without a page: a click during a loop
// waits for the loop's gap, a close stops the loop and comes after it.
namespace {

struct PageWork {
    ScriptedLink s;
    AdvancedPageWork work{s.ctx, nullptr};
    QStringList done; // what ran, in order; "+" for a click that had the link

    void click(const QString& name)
    {
        work.exchange([this, name](LinkContext&) { done << name + QLatin1Char('+'); });
    }
    // A loop of `steps` exchanges; `during(i)` runs inside exchange i, then the gap.
    void loop(int steps, const std::function<void(int)>& during)
    {
        const LongWork::Scope running(work.work());
        for (int i = 0; i < steps && !work.token().stopRequested(); ++i) {
            during(i);
            done << QStringLiteral("step%1").arg(i);
            work.runQueuedClicks();
        }
    }
};

TEST(AdvancedPageWork, ClicksDuringALoopRunInOrderAtItsNextGap)
{
    PageWork p;
    p.click("alone");
    EXPECT_EQ(p.done, QStringList{"alone+"});

    p.done.clear();
    bool linkInsideStep = true;
    p.loop(3, [&](int i) {
        if (i == 0) {
            p.click("a");
            p.click("b");
            linkInsideStep = p.work.link().has_value();
        }
    });
    EXPECT_FALSE(linkInsideStep) << "no second exchange inside the loop's own";
    EXPECT_EQ(p.done, (QStringList{"step0", "a+", "b+", "step1", "step2"}));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(p.done.size(), 5) << "a click runs once";
}

TEST(AdvancedPageWork, AClickNoGapReachedRunsAfterTheLoop)
{
    PageWork p;
    {
        const LongWork::Scope running(p.work.work());
        p.click("late");
        EXPECT_TRUE(p.done.isEmpty());
    }
    EXPECT_TRUE(p.done.isEmpty()) << "not inside the loop's handler";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(p.done, QStringList{"late+"});
}

TEST(AdvancedPageWork, ACloseDuringALoopStopsItDropsItsClicksAndClosesAfter)
{
    PageWork p;
    int closes = 0;
    p.loop(5, [&](int i) {
        if (i == 1) {
            p.click("dropped");
            EXPECT_TRUE(p.work.closeAfterWork([&] { ++closes; }));
        }
    });
    EXPECT_EQ(p.done, (QStringList{"step0", "step1"}));
    EXPECT_TRUE(p.work.closing());
    EXPECT_EQ(closes, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(p.done.size(), 2);

    // Idle, the page closes at once; shown again, its work may start.
    EXPECT_FALSE(p.work.closeAfterWork([&] { ++closes; }));
    p.work.reopen();
    EXPECT_FALSE(p.work.closing());
    p.click("again");
    EXPECT_EQ(p.done.last(), "again+");
}

TEST(AdvancedPageWork, CloseStopsALoopAtItsNextStepAndTheWorkMayStartAgainAfter)
{
    PageWork p;
    int closed = 0;
    p.loop(5, [&](int i) {
        if (i == 1) {
            p.click("dropped");
            p.work.stopWork([&] { ++closed; });
            EXPECT_EQ(closed, 0) << "the loop is still in its step";
        }
    });
    EXPECT_EQ(p.done, (QStringList{"step0", "step1"}));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(p.work.closing()) << "the page stays loaded and usable";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(p.done.size(), 2);
    p.click("again");
    EXPECT_EQ(p.done.last(), "again+");

    // Idle: nothing to stop.
    p.work.stopWork([&] { ++closed; });
    EXPECT_EQ(closed, 2);
}

// Another owner's procedure (the main window's run) on the same link.
struct OtherProcedures final : LinkProcedures {
    QString running;
    QString runningProcedure() const override { return running; }
};

TEST(AdvancedPageWork, ALoopAndAnotherOwnersProcedureRefuseEachOtherByName)
{
    PageWork p;
    OtherProcedures run;
    LinkGuard& guard = p.s.comm.guard();
    guard.addProcedures(run);

    run.running = QStringLiteral("Acquisition");
    p.click("refused");
    EXPECT_TRUE(p.done.isEmpty());
    EXPECT_EQ(p.s.console.status(), "Link busy: Acquisition is running");

    run.running.clear();
    EXPECT_TRUE(guard.procedureBesides(run).isEmpty());
    {
        const AdvancedPageWork::Loop loop(p.work, QStringLiteral("Background light"));
        EXPECT_EQ(guard.procedureBesides(run), "Background light");
        EXPECT_TRUE(guard.procedureBesides(p.work).isEmpty()) << "the page's own loop goes on";
    }
    EXPECT_TRUE(guard.procedureBesides(run).isEmpty());
    guard.removeProcedures(run);
}

} // namespace
