#pragma once

#include "core/LongWork.h"

#include <optional>

// Where the main window's run stands. The window owns one; everything else
// reads it. Only the events below move it, and the table in next() decides
// which moves are allowed, so no caption or flag elsewhere can disagree.
class RunPhase {
public:
    enum class Phase {
        Idle,        // nothing runs: Start opens the confirmation
        Confirming,  // the confirmation panel is open
        Running,     // an acquisition is armed or going
        Calibrating, // a calibration holds the window: Start aborts it
        Done,        // a run ended by itself: Start clears it ("New")
    };
    enum class Event {
        OpenConfirmation, // Start from idle
        Confirm,          // PLAY, or a blank measurement's start without the panel
        Stop,             // STOP, Cancel, a lost port, a calibration taking the window
        End,              // the run's last window after its time
        BeginCalibration,
        EndCalibration,   // finished, or already aborted by Stop
    };
    // What a click on the Start button does.
    enum class PlayAction { OpenConfirmation, StopRun, AbortCalibration, ClearEndedRun, Nothing };

    RunPhase() { activity_.requestStop(); }
    RunPhase(const RunPhase&) = delete;
    RunPhase& operator=(const RunPhase&) = delete;

    // The phase after `event`, none when the event is refused in `from`.
    static std::optional<Phase> next(Phase from, Event event);
    static PlayAction playAction(Phase phase);
    // A run or a calibration holds the window: the plate, the light and the
    // stage are its own.
    static bool holdsWindow(Phase phase) { return phase == Phase::Running || phase == Phase::Calibrating; }

    // Moves to the next phase; false (and no change) when refused.
    bool apply(Event event);
    bool allows(Event event) const { return next(phase_, event).has_value(); }
    Phase phase() const { return phase_; }
    bool is(Phase phase) const { return phase_ == phase; }
    bool holdsWindow() const { return holdsWindow(phase_); }
    // What the loops of the run or calibration under way ask between their
    // steps: stopped once the phase leaves running or calibrating.
    StopToken token() const { return activity_.token(); }

private:
    Phase phase_ = Phase::Idle;
    LongWork activity_; // the run or calibration, for its stop
};
