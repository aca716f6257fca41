/*
 * Drives the stage's two-point temperature calibration panel through a TemperatureCalibration that
 * owns the panel's state in its `view`. The menu item opens the calibration, telling it whether a
 * run is going on, and shows the stage's read-outs. It raises the panel only when the open
 * succeeded. Each point button needs the panel visible and a current stage reading; it then copies
 * the typed temperatures into `view` and records the point. Save and Cancel go straight to the
 * calibration, and every handler ends by redrawing the panel from `view`.
 */
#include "calibration/TemperatureCalibrationController.h"

#include "calibration/CalibrationRunSide.h"
#include "calibration/StageUnderCalibration.h"
#include "core/Prompts.h"

// calibration_ is built from ctx_'s members, so ctx_ must stay declared before calibration_ in the
// class, or those references would be taken from an unconstructed member.
TemperatureCalibrationController::TemperatureCalibrationController(TemperatureCalibrationContext context,
                                                                   StageUnderCalibration& stage,
                                                                   const CalibrationRunCheck& run,
                                                                   TemperatureCalibrationControllerView& view,
                                                                   QObject* parent)
    : QObject(parent), ctx_(std::move(context)), stage_(stage), run_(run), view_(view),
      calibration_(ctx_.globals, ctx_.comm, ctx_.folder, ctx_.console, ctx_.prompts)
{
}

void TemperatureCalibrationController::mncalibratetemp_Click()
{
    // open reports whether the panel opened; the read-outs and the panel are drawn either way.
    const bool opened = calibration_.open(run_.runGoingOn());
    // The read-outs are the last regulation step's texts (empty before the first), which
    // the points are taken from, never the boxes' design texts.
    view_.showReadings(stage_.sensorText(), stage_.currentText());
    view_.showCalibration(calibration_.view);
    // Only a successful open brings the panel forward and has the stage follow its readings.
    if (opened) {
        view_.raiseCalibration();
        stage_.followReadings();
    }
}

bool TemperatureCalibrationController::readingRefused()
{
    if (stage_.readingCurrent())
        return false;
    // A reading left from a regulation that has ended is no temperature of the stage now.
    view_.showReadings(stage_.sensorText(), stage_.currentText());
    // Returning true makes the point button stop before reading any typed temperature.
    ctx_.prompts.message(kNoCurrentStageReading);
    return true;
}

void TemperatureCalibrationController::cmd_sett1_Click()
{
    // The visibility test comes first, so a closed panel never shows the no-reading message.
    if (!calibration_.view.visible || readingRefused())
        return;
    // The typed temperatures go into the view first, so the point is recorded against what is in
    // the boxes now.
    view_.readTypedPoints(calibration_.view);
    calibration_.setTemp1(stage_.currentText(), stage_.calibrationSensorValue());
    view_.showCalibration(calibration_.view);
}

void TemperatureCalibrationController::cmd_set2_Click()
{
    if (!calibration_.view.visible || readingRefused())
        return;
    view_.readTypedPoints(calibration_.view);
    calibration_.setTemp2(stage_.currentText(), stage_.calibrationSensorValue());
    view_.showCalibration(calibration_.view);
}

void TemperatureCalibrationController::cmd_closetmpcal_Click()
{
    if (!calibration_.view.visible)
        return;
    calibration_.saveFactors();
    view_.showCalibration(calibration_.view);
}

void TemperatureCalibrationController::cmd_canceltemp_Click()
{
    if (!calibration_.view.visible)
        return;
    calibration_.cancel();
    view_.showCalibration(calibration_.view);
}
