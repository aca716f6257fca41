#pragma once

#include "core/LongWork.h"
#include "link/port/LinkGuard.h"
#include "link/protocol/LinkContext.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

// The advanced page's exchanges and loops (video, Apply, the console, the LED
// calibrations), one at a time: while a loop runs no other exchange starts. A
// click meanwhile waits for the loop's gap between two exchanges, a timer's
// tick is skipped, and closing the page stops the loop at its next step and
// closes the page after it. Every controller of the page goes through this one.
class AdvancedPageWork : public QObject, public LinkProcedures {
public:
    // One of the page's loops from its start to its end, under the name a
    // procedure it keeps from the link is told.
    class Loop {
    public:
        Loop(AdvancedPageWork& work, QString name);
        ~Loop();
        Loop(const Loop&) = delete;
        Loop& operator=(const Loop&) = delete;

    private:
        AdvancedPageWork& work_;
        LongWork::Scope running_;
        QString outer_;
    };

    // `parts`: the page's record, serial module, clock, console and prompts.
    AdvancedPageWork(const LinkContext& parts, QObject* parent);
    ~AdvancedPageWork() override;

    // A click's exchange with the link: now, or at the running loop's next gap.
    void exchange(std::function<void(LinkContext&)> step);

    // A loop's own click: true when it was kept for the running loop's gap
    // (it runs again then, from the start).
    bool waitsForGap(std::function<void()> click);
    // The running loop is between two exchanges: the clicks kept meanwhile run now.
    void runQueuedClicks();

    // The link to the instrument; none while one of the page's loops is inside
    // an exchange, or (said in the status line) while another window's
    // procedure (a run, named) or exchange holds it.
    std::optional<LinkContext> link();
    // What needs no exchange (a question, the record): the same parts, ungated.
    const LinkContext& parts() const { return parts_; }

    LongWork& work() { return work_; }
    StopToken token() const { return work_.token(); }
    bool running() const { return work_.running(); }
    // The page is closing: no loop or timer starts.
    bool closing() const { return work_.stopRequested(); }
    // The page is shown again after a close that was not carried out.
    void reopen() { work_.clearStop(); }

    // The page is asked to close. True while its work runs: the work stops at
    // its next step and `close` is asked again after its end.
    bool closeAfterWork(std::function<void()> close);
    // "Close": the page's work stops at its next step, as when the page
    // closes, and `closed` runs after its end; the page may start work again then.
    void stopWork(std::function<void()> closed);

    // The name of the page's loop that runs now.
    QString runningProcedure() const override;
    QString workUsingPort() const override { return runningProcedure(); }
    // The program is ending: the page's loop stops at its next step and its
    // waiting clicks go; the page is closing from then on.
    bool endForClosing(std::function<void()> ended) override;

private:
    bool clickMayRunNow() const;

    LinkContext parts_;
    LongWork work_;
    std::vector<std::function<void()>> queuedClicks_;
    int gapLevel_ = -1; // work_'s depth where the running loop opened its gap
    QString procedure_;  // the running loop's name
};
