#pragma once

#include "core/StopToken.h"

#include <functional>
#include <memory>
#include <vector>

// Work that lets window events run while it goes on: an exchange or transfer
// holding the link, a calibration, the service page's video. A scope marks it
// running (scopes nest); a stop asked for meanwhile is seen by the work at its
// next step; whatever must not cut into it (a close, a click, closing the port)
// waits with whenDone and runs once the last scope has ended.
class LongWork {
public:
    class Scope {
    public:
        explicit Scope(LongWork& work) : work_(work) { work_.begin(); }
        ~Scope() { work_.end(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LongWork& work_;
    };

    // Work that never runs beside another of its kind (a flash transfer beside
    // a mask upload): it takes the work only when none runs, and otherwise
    // does nothing.
    class SoleScope {
    public:
        explicit SoleScope(LongWork& work) : work_(work), owned_(!work.running())
        {
            if (owned_)
                work_.begin();
        }
        ~SoleScope()
        {
            if (owned_)
                work_.end();
        }
        SoleScope(const SoleScope&) = delete;
        SoleScope& operator=(const SoleScope&) = delete;

        bool owned() const { return owned_; }

    private:
        LongWork& work_;
        bool owned_;
    };

    bool running() const { return depth_ > 0; }
    // How many scopes are open: a loop's own level tells its gap from a nested one.
    int depth() const { return depth_; }

    void begin() { ++depth_; }
    // The last end runs the waiting steps, in the order they were given.
    void end();

    void requestStop() { *stop_ = true; }
    void clearStop() { *stop_ = false; }
    bool stopRequested() const { return *stop_; }
    // What the work's loops ask between their steps.
    StopToken token() const { return StopToken(stop_); }

    // Runs `step` once no scope is open: at once when none is.
    void whenDone(std::function<void()> step);

    // A window closed while its work runs closes once the work has ended, once
    // however often closing is asked. True for the first ask: the caller then
    // stops the work.
    bool deferClose(std::function<void()> close);

private:
    int depth_ = 0;
    std::shared_ptr<bool> stop_ = std::make_shared<bool>(false);
    bool closeDeferred_ = false;
    std::vector<std::function<void()>> waiting_;
};
