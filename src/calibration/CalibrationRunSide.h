#pragma once

// What a calibration on the main window asks of its run; the run's controller
// implements it, so calibration does not depend on acquisition.
class CalibrationRunCheck {
public:
    virtual ~CalibrationRunCheck() = default;
    virtual bool runGoingOn() const = 0; // a calibration is refused while a run goes on
};

class CalibrationRunStop {
public:
    virtual ~CalibrationRunStop() = default;
    // "Start", the run stopped, Timer2 and Timer3 off: the calibration takes the window.
    virtual void stopRunAndCycle() = 0;
};
