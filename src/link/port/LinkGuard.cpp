#include "link/port/LinkGuard.h"

#include <memory>
#include <utility>

void LinkGuard::release()
{
    // A stop belongs to the transfer it was asked of, not to the next one.
    if (work_.depth() <= 1)
        work_.clearStop();
    work_.end();
    runAfterExchange();
}

void LinkGuard::afterExchange(std::function<void()> step)
{
    afterExchange_.push_back(std::move(step));
    if (!held())
        runAfterExchange();
}

void LinkGuard::runAfterExchange()
{
    // Inside the events of another exchange the one under way has not ended.
    if (afterExchange_.empty() || events_ > 0)
        return;
    const std::vector<std::function<void()>> steps = std::exchange(afterExchange_, {});
    ++events_;
    for (const std::function<void()>& step : steps)
        step();
    --events_;
}

void LinkGuard::portEnded(PortEnding how)
{
    ++endings_->count;
    endings_->lastLost = how == PortEnding::Lost;
}

QString LinkGuard::procedureBesides(const LinkProcedures& asking) const
{
    for (const LinkProcedures* owner : procedures_) {
        if (owner == &asking)
            continue;
        if (QString name = owner->runningProcedure(); !name.isEmpty())
            return name;
    }
    return {};
}

QString LinkGuard::workUsingPort() const
{
    for (const LinkProcedures* owner : procedures_) {
        if (QString work = owner->workUsingPort(); !work.isEmpty())
            return work;
    }
    // Cut between two blocks, a transfer leaves the instrument's flash half written.
    if (flash_.running())
        return QStringLiteral("a flash memory transfer");
    return {};
}

bool LinkGuard::endProceduresBesides(const LinkProcedures& asking, std::function<void()> ended)
{
    // Counted as each is asked, so that none that ends meanwhile ends the wait early.
    const auto waiting = std::make_shared<int>(0);
    const auto oneEnded = [waiting, ended = std::move(ended)] {
        if (--*waiting == 0)
            ended();
    };
    for (LinkProcedures* owner : std::vector<LinkProcedures*>(procedures_)) {
        if (owner == &asking)
            continue;
        ++*waiting;
        if (!owner->endForClosing(oneEnded))
            --*waiting;
    }
    return *waiting > 0;
}
