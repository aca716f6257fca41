#pragma once

#include <QString>

// What a temperature calibration needs of the stage it calibrates; the stage's
// regulation implements it, so calibration does not depend on acquisition. The
// factors need no handing over: the regulation converts with the globals'.
class StageUnderCalibration {
public:
    virtual ~StageUnderCalibration() = default;
    // The last regulation step's read-outs (Txt_sensortemp, txt_current),
    // empty while no step reads the stage (before the first, or once the
    // regulation has ended).
    virtual QString sensorText() const = 0;
    virtual QString currentText() const = 0;
    // Whether a step reads the stage, so that the read-outs follow it: a point
    // is taken only then.
    virtual bool readingCurrent() const = 0;
    // The sensor value a point takes, on the scale the stored factors act on.
    virtual double calibrationSensorValue() const = 0;
    // Timer3 armed, so that the read-outs follow the stage while the panel is open.
    virtual void followReadings() = 0;
};
