#pragma once

#include "support/FakeClock.h"

#include <QCoreApplication>
#include <QPropertyNotifier>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

// A window's QTimer driven as the event loop drives it, on the fake clock: it
// is due one interval after it was started and, while it repeats, one
// interval after each due time, whatever its tick did meanwhile. A start()
// (also one inside its own tick) counts the interval afresh from the virtual
// time it was made at, as the real timer does. So a tick's own waits show in
// when the next one comes, as they would on a real clock.
class TimerOnFakeClock {
public:
    // `timer` is armed now, or is armed later by what the test does.
    TimerOnFakeClock(FakeClock& clock, QTimer& timer)
        : clock_(clock), timer_(timer),
          armed_(timer.bindableActive().addNotifier([this] {
              if (timer_.isActive())
                  due_ = clock_.elapsedMs() + timer_.interval();
          }))
    {
        if (timer_.isActive())
            due_ = clock_.elapsedMs() + timer_.interval();
    }

    // Moves the clock on to `untilMs` of elapsed time, firing the timer at
    // each due time on the way; stops early once `done` says so.
    template <typename Done>
    void runUntil(qint64 untilMs, Done done)
    {
        while (timer_.isActive() && due_ <= untilMs && !done()) {
            if (clock_.elapsedMs() < due_)
                clock_.advance(due_ - clock_.elapsedMs());
            const qint64 fired = due_;
            if (!timer_.isSingleShot())
                due_ = fired + timer_.interval(); // the next period counts from this one's due time
            QTimerEvent tick(timer_.timerId());
            QCoreApplication::sendEvent(&timer_, &tick);
            ++ticks_;
        }
        if (clock_.elapsedMs() < untilMs && !done())
            clock_.advance(untilMs - clock_.elapsedMs());
    }
    void runUntil(qint64 untilMs)
    {
        runUntil(untilMs, [] { return false; });
    }

    int ticks() const { return ticks_; }

private:
    FakeClock& clock_;
    QTimer& timer_;
    QPropertyNotifier armed_;
    qint64 due_ = 0;
    int ticks_ = 0;
};
