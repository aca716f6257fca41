// The main window's side of the two-point temperature calibration: its menu
// command, the panel's buttons and the factors the regulation then applies.
#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/temperature/CalibrationReading.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "calibration/TemperatureCalibration.h"
#include "calibration/panels/frmtempcal.h"
#include "core/Console.h"

#include <QPushButton>
#include <QTimer>

void Frm_acquire::buildTemperatureCalibration()
{
    tempCalibration_ = std::make_unique<TemperatureCalibration>(ctx_.globals, ctx_.comm, ctx_.folder, tempFactors_,
                                                                *console_, ctx_.prompts);
    connect(tempCalibrationPanel, &frmtempcal::setTemp1Clicked, this, [this] { cmd_sett1_Click(); });
    connect(tempCalibrationPanel, &frmtempcal::setTemp2Clicked, this, [this] { cmd_set2_Click(); });
    connect(tempCalibrationPanel, &frmtempcal::saveClicked, this, [this] { cmd_closetmpcal_Click(); });
    connect(tempCalibrationPanel, &frmtempcal::cancelClicked, this, [this] {
        if (tempCalibration_->cancel())
            applyTemperatureFactors(); // the file's factors again
        tempCalibrationPanel->showView(tempCalibration_->view);
    });
}

void Frm_acquire::applyTemperatureFactors()
{
    formTempOffset = tempFactors_.offset;
    formTempSlope = tempFactors_.slope;
    temperature().calibration = {tempFactors_.slope, tempFactors_.offset};
}

void Frm_acquire::mncalibratetemp_Click()
{
    // The factors in force are the ones start-up read (or the last calibration saved).
    tempFactors_ = TempCalibration{formTempOffset, formTempSlope};
    const bool opened = tempCalibration_->open(runPhase().is(RunPhase::Phase::Running));
    // The read-outs are the last regulation step's texts (empty before the first), which
    // the points are taken from, never the boxes' design texts.
    tempCalibrationPanel->showReadings(temperature().view.sensorText, temperature().view.currentText);
    tempCalibrationPanel->showView(tempCalibration_->view);
    if (opened) {
        applyTemperatureFactors(); // the points are taken against the default line
        tempCalibrationPanel->raise();
        temperature().view.timerEnabled = true;
        enableTimer3();
    }
}

void Frm_acquire::cmd_sett1_Click()
{
    tempCalibrationPanel->readInto(tempCalibration_->view);
    tempCalibration_->setTemp1(temperature().view.currentText, calibrationSensorValue(temperature()));
    tempCalibrationPanel->showView(tempCalibration_->view);
}

void Frm_acquire::cmd_set2_Click()
{
    tempCalibrationPanel->readInto(tempCalibration_->view);
    tempCalibration_->setTemp2(temperature().view.currentText, calibrationSensorValue(temperature()));
    tempCalibrationPanel->showView(tempCalibration_->view);
}

void Frm_acquire::cmd_closetmpcal_Click()
{
    if (tempCalibration_->save())
        applyTemperatureFactors();
    tempCalibrationPanel->showView(tempCalibration_->view);
}
