// The main window's side of the two-point temperature calibration: its panel,
// connected to the calibration's controller, which decides what it shows.
#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/run/RunController.h"
#include "calibration/TemperatureCalibrationController.h"
#include "calibration/panels/frmtempcal.h"
#include "core/Console.h"

// Adapts the calibration controller's view interface onto the frmtempcal panel. Each override
// forwards to exactly one panel call, so the controller reaches the panel only through this
// object.
class Frm_acquire::TempCalibrationSide final : public TemperatureCalibrationControllerView {
public:
    explicit TempCalibrationSide(frmtempcal& panel) : panel_(panel) {}

    void readTypedPoints(TemperatureCalibrationView& view) const override { panel_.readInto(view); }
    void showCalibration(const TemperatureCalibrationView& view) override { panel_.showView(view); }
    void showReadings(const QString& sensorText, const QString& currentText) override
    {
        panel_.showReadings(sensorText, currentText);
    }
    void raiseCalibration() override { panel_.raise(); }

private:
    frmtempcal& panel_;
};

void Frm_acquire::buildTemperatureCalibration()
{
    // Built before the controller, because the controller is constructed with a reference to this
    // side.
    tempCalibrationSide_ = std::make_unique<TempCalibrationSide>(*tempCalibrationPanel);
    // The controller receives the shared globals, folder, link, console and prompts, the run
    // controller's stage and the run controller itself.
    tempCalibrationController_ = std::make_unique<TemperatureCalibrationController>(
        TemperatureCalibrationContext{ctx_.globals, ctx_.folder, ctx_.comm, *console_, ctx_.prompts}, runs_->stage(),
        *runs_, *tempCalibrationSide_, this);
    TemperatureCalibrationController& calibration = *tempCalibrationController_;
    // The panel's four buttons go straight to the controller's handlers: set point 1, set point 2,
    // save and cancel. The panel decides nothing on a click.
    connect(tempCalibrationPanel, &frmtempcal::setTemp1Clicked, &calibration,
            &TemperatureCalibrationController::cmd_sett1_Click);
    connect(tempCalibrationPanel, &frmtempcal::setTemp2Clicked, &calibration,
            &TemperatureCalibrationController::cmd_set2_Click);
    connect(tempCalibrationPanel, &frmtempcal::saveClicked, &calibration,
            &TemperatureCalibrationController::cmd_closetmpcal_Click);
    connect(tempCalibrationPanel, &frmtempcal::cancelClicked, &calibration,
            &TemperatureCalibrationController::cmd_canceltemp_Click);
}

void Frm_acquire::mncalibratetemp_Click()
{
    // This needs buildTemperatureCalibration to have run first; before that the controller pointer
    // is null.
    tempCalibrationController_->mncalibratetemp_Click();
}
