#pragma once

#include "core/LongWork.h"

#include <functional>

// Keeps exchanges with the instrument from overlapping. An exchange (or a
// transfer of many) holds the link as long work; the senders let window events
// run in the middle of one, and anything those events would send is refused
// meanwhile. Code the holder runs itself, outside those events, may nest freely.
class LinkGuard {
public:
    bool held() const { return work_.running(); }
    // True while window events run inside a held exchange: a new exchange now
    // would put its bytes between the holder's.
    bool busy() const { return held() && events_ > 0; }

    void hold() { work_.begin(); }
    // The last release ends the transfer: a stop asked for is forgotten and
    // whatever waited for the link runs.
    void release();

    void enterEvents() { ++events_; }
    void leaveEvents() { --events_; }

    // Asked by whoever must close the port under a running transfer; the
    // transfer looks between blocks and ends there.
    void requestStop() { work_.requestStop(); }
    bool stopRequested() const { return work_.stopRequested(); }

    // Runs `step` once the link is free: at once when nothing holds it.
    void whenFree(std::function<void()> step) { work_.whenDone(std::move(step)); }

    // A flash transfer, its recalculation or a pixel-mask upload, each taken
    // with LongWork::SoleScope: one at a time, across every window.
    LongWork& flashWork() { return flash_; }
    const LongWork& flashWork() const { return flash_; }

private:
    LongWork work_;
    LongWork flash_;
    int events_ = 0;
};
