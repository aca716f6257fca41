#pragma once

#include <functional>
#include <memory>

// What a loop of long work asks between its steps: whether its work was asked
// to stop. LongWork hands it out by value, so a loop may keep it for as long
// as it runs and outlive nothing: the token shares the work's stop.
class StopToken {
public:
    // For a procedure called where nothing can stop it.
    static StopToken never() { return StopToken(std::make_shared<bool>(false)); }

    bool stopRequested() const { return *stop_ || (also_ && also_()); }

    // The same stop, and a stop also once `also` says so: a procedure that
    // must end at something besides its work's stop (its port gone) asks one
    // token between its steps. `also` must outlive nothing it reads.
    StopToken orWhen(std::function<bool()> also) const
    {
        StopToken token(*this);
        token.also_ = also_ ? [first = also_, second = std::move(also)] { return first() || second(); }
                            : std::move(also);
        return token;
    }

private:
    friend class LongWork;
    explicit StopToken(std::shared_ptr<const bool> stop) : stop_(std::move(stop)) {}

    std::shared_ptr<const bool> stop_;
    std::function<bool()> also_;
};
