#include "core/LongWork.h"

#include <utility>

void LongWork::end()
{
    if (depth_ > 0)
        --depth_;
    if (depth_ > 0)
        return;
    // A waiting step may itself begin and end work, and leave steps of its own.
    std::vector<std::function<void()>> steps = std::exchange(waiting_, {});
    for (auto& step : steps)
        step();
}

void LongWork::whenDone(std::function<void()> step)
{
    if (!running()) {
        step();
        return;
    }
    waiting_.push_back(std::move(step));
}

bool LongWork::deferClose(std::function<void()> close)
{
    if (closeDeferred_)
        return false;
    closeDeferred_ = true;
    whenDone([this, close = std::move(close)] {
        closeDeferred_ = false;
        close();
    });
    return true;
}
