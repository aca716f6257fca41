#pragma once

#include <memory>

// What a loop of long work asks between its steps: whether its work was asked
// to stop. LongWork hands it out by value, so a loop may keep it for as long
// as it runs and outlive nothing: the token shares the work's stop.
class StopToken {
public:
    // For a procedure called where nothing can stop it.
    static StopToken never() { return StopToken(std::make_shared<bool>(false)); }

    bool stopRequested() const { return *stop_; }

private:
    friend class LongWork;
    explicit StopToken(std::shared_ptr<const bool> stop) : stop_(std::move(stop)) {}

    std::shared_ptr<const bool> stop_;
};
