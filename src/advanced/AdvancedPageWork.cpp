#include "advanced/AdvancedPageWork.h"

#include "core/Console.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/ExchangeScope.h"

#include <QMetaObject>

#include <utility>

AdvancedPageWork::Loop::Loop(AdvancedPageWork& work, QString name)
    : work_(work), running_(work.work_), outer_(std::exchange(work.procedure_, std::move(name)))
{
}

AdvancedPageWork::Loop::~Loop() { work_.procedure_ = outer_; }

AdvancedPageWork::AdvancedPageWork(const LinkContext& parts, QObject* parent) : QObject(parent), parts_(parts)
{
    parts_.comm.guard().addProcedures(*this);
}

AdvancedPageWork::~AdvancedPageWork() { parts_.comm.guard().removeProcedures(*this); }

QString AdvancedPageWork::runningProcedure() const { return work_.running() ? procedure_ : QString(); }

void AdvancedPageWork::exchange(std::function<void(LinkContext&)> step)
{
    if (waitsForGap([this, step] { exchange(step); }))
        return;
    if (std::optional<LinkContext> l = link())
        step(*l);
}

std::optional<LinkContext> AdvancedPageWork::link()
{
    // Clicks wait for the loop's gap (waitsForGap); a timer tick is skipped.
    if (!clickMayRunNow())
        return std::nullopt;
    // The page's own loop goes on; anything else waits for the other's end,
    // named also while that one is inside an exchange.
    if (!work_.running()) {
        if (const QString running = parts_.comm.guard().procedureBesides(*this); !running.isEmpty()) {
            parts_.console.setStatus(procedureRunningText(running));
            return std::nullopt;
        }
    }
    if (parts_.comm.guard().busy()) {
        parts_.console.setStatus(kLinkBusyText);
        return std::nullopt;
    }
    return parts_;
}

bool AdvancedPageWork::clickMayRunNow() const { return !work_.running() || work_.depth() == gapLevel_; }

bool AdvancedPageWork::waitsForGap(std::function<void()> click)
{
    if (clickMayRunNow())
        return false;
    queuedClicks_.push_back(std::move(click));
    // The clicks a loop's gaps did not reach run once its handler has returned.
    work_.whenDone([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!work_.running())
                    runQueuedClicks();
            },
            Qt::QueuedConnection);
    });
    return true;
}

void AdvancedPageWork::runQueuedClicks()
{
    if (work_.depth() == gapLevel_)
        return; // this gap is running them already
    const int outer = gapLevel_;
    gapLevel_ = work_.depth();
    // A click may start a loop of its own; clicks during it wait for its gaps.
    while (!queuedClicks_.empty() && !work_.stopRequested()) {
        const std::function<void()> click = std::move(queuedClicks_.front());
        queuedClicks_.erase(queuedClicks_.begin());
        click();
    }
    if (work_.stopRequested())
        queuedClicks_.clear();
    gapLevel_ = outer;
}

bool AdvancedPageWork::closeAfterWork(std::function<void()> close)
{
    if (work_.running()) {
        work_.deferClose(
            [this, close = std::move(close)] { QMetaObject::invokeMethod(this, close, Qt::QueuedConnection); });
        work_.requestStop();
        return true;
    }
    work_.requestStop();
    return false;
}

void AdvancedPageWork::stopWork(std::function<void()> closed)
{
    if (!work_.running()) {
        closed();
        return;
    }
    queuedClicks_.clear(); // what waited for the loop's gap goes with it
    work_.requestStop();
    work_.whenDone([this, closed = std::move(closed)] {
        work_.clearStop();
        closed();
    });
}

bool AdvancedPageWork::endForClosing(std::function<void()> ended)
{
    queuedClicks_.clear(); // what waited for the loop's gap goes with it
    work_.requestStop();
    if (!work_.running())
        return false;
    work_.whenDone(std::move(ended));
    return true;
}
