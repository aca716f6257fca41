#pragma once

#include "core/Clock.h"
#include "core/LongWork.h"

// Long work done on the window's thread in many small steps (the lines of a
// long file, the pieces of a long report) lets the window's events run every
// so many steps, so the window answers meanwhile; a stop asked of the window's
// long work (its close) is seen at the next step. The caller holds a scope of
// that long work while it runs, so the window's other long work and its close
// wait for it.
class LongWorkPacer {
public:
    LongWorkPacer(Clock& clock, LongWork& work) : clock_(clock), work_(work) {}
    LongWorkPacer(const LongWorkPacer&) = delete;
    LongWorkPacer& operator=(const LongWorkPacer&) = delete;

    // One step done of work whose events run every `stepsPerPump` steps.
    // False once a stop was asked: the work ends there.
    bool step(int stepsPerPump)
    {
        if (++steps_ >= stepsPerPump)
            return pump();
        return !work_.stopRequested();
    }
    // Events run now, as between two phases of the work.
    bool pump()
    {
        steps_ = 0;
        clock_.processEvents();
        return !work_.stopRequested();
    }
    bool stopped() const { return work_.stopRequested(); }

private:
    Clock& clock_;
    LongWork& work_;
    int steps_ = 0;
};
