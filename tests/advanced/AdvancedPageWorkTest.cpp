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
    // What closing the program asks of it: true while it still runs.
    std::function<bool(std::function<void()>)> end = [](std::function<void()>) { return false; };
    QString runningProcedure() const override { return running; }
    QString workUsingPort() const override { return running; }
    bool endForClosing(std::function<void()> ended) override { return end(std::move(ended)); }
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

// The other's procedure is named also while it is inside an exchange, not
// only in its gaps; an exchange of no procedure is told as such.
TEST(AdvancedPageWork, ARefusalNamesTheOthersProcedureInsideItsExchangeToo)
{
    struct Case {
        const char* running;
        bool insideExchange;
        const char* status;
    };
    const Case cases[] = {
        {"Background light", true, "Link busy: Background light is running"},
        {"Background light", false, "Link busy: Background light is running"},
        {"", true, "Link busy: wait until the instrument has answered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.running) + (c.insideExchange ? " inside" : " between"));
        PageWork p;
        OtherProcedures other;
        LinkGuard& guard = p.s.comm.guard();
        guard.addProcedures(other);
        other.running = QLatin1String(c.running);
        if (c.insideExchange) {
            guard.hold();
            guard.enterEvents();
        }
        p.click("refused");
        if (c.insideExchange) {
            guard.leaveEvents();
            guard.release();
        }
        EXPECT_TRUE(p.done.isEmpty());
        EXPECT_EQ(p.s.console.status(), QLatin1String(c.status));
        guard.removeProcedures(other);
    }
}

// Closing the program ends every other owner's procedure: the page's loop
// stops at its next step and its waiting clicks go; the closing goes on once
// the last procedure has ended.
TEST(AdvancedPageWork, TheProgramsCloseEndsThePagesLoopAndWaitsForItsEnd)
{
    PageWork p;
    OtherProcedures closer; // the main window, which asks
    LinkGuard& guard = p.s.comm.guard();
    guard.addProcedures(closer);
    int ended = 0;
    p.loop(5, [&](int i) {
        if (i == 1) {
            p.click("dropped");
            EXPECT_TRUE(guard.endProceduresBesides(closer, [&] { ++ended; }));
            EXPECT_EQ(ended, 0) << "the loop is still in its step";
        }
    });
    EXPECT_EQ(p.done, (QStringList{"step0", "step1"}));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(p.work.closing()) << "no timer of the page starts again";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(p.done.size(), 2) << "the dropped click stays dropped";

    // Nothing runs: nothing to wait for.
    EXPECT_FALSE(guard.endProceduresBesides(closer, [&] { ++ended; }));
    EXPECT_EQ(ended, 1);
    guard.removeProcedures(closer);
}

// With two others running, the closing goes on once, after the later end.
TEST(AdvancedPageWork, TheProgramsCloseWaitsForEveryOtherProcedure)
{
    ScriptedLink s;
    LinkGuard& guard = s.comm.guard();
    OtherProcedures closer;
    OtherProcedures first;
    OtherProcedures second;
    OtherProcedures idle;
    std::vector<std::function<void()>> ends;
    const auto runsOn = [&](std::function<void()> ended) {
        ends.push_back(std::move(ended));
        return true;
    };
    first.end = runsOn;
    second.end = runsOn;
    for (OtherProcedures* owner : {&closer, &first, &idle, &second})
        guard.addProcedures(*owner);
    int ended = 0;
    EXPECT_TRUE(guard.endProceduresBesides(closer, [&] { ++ended; }));
    ASSERT_EQ(ends.size(), 2u);
    ends[1]();
    EXPECT_EQ(ended, 0);
    ends[0]();
    EXPECT_EQ(ended, 1);
    for (OtherProcedures* owner : {&closer, &first, &idle, &second})
        guard.removeProcedures(*owner);
}

} // namespace
