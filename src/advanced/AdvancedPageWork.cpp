#include "advanced/AdvancedPageWork.h"

#include "core/Console.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/ExchangeScope.h"

#include <QMetaObject>

AdvancedPageWork::AdvancedPageWork(const LinkContext& parts, QObject* parent) : QObject(parent), parts_(parts) {}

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
