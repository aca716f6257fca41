#pragma once

#include "calibration/TemperatureCalibration.h"
#include "core/ProgramFolder.h"
#include "plate/files/TempFactorFile.h"

#include <QObject>
#include <QString>

class CalibrationRunCheck;
class Console;
class ModCOMM;
class Prompts;
class StageUnderCalibration;
struct Globals;

// What the temperature calibration shows on the main window (its panel,
// frmtempcal) and reads of the panel's boxes.
class TemperatureCalibrationControllerView {
public:
    virtual ~TemperatureCalibrationControllerView() = default;
    // txt_temp1 and txt_temp2 as typed, into the view a button then acts on.
    virtual void readTypedPoints(TemperatureCalibrationView& view) const = 0;
    virtual void showCalibration(const TemperatureCalibrationView& view) = 0;
    virtual void showReadings(const QString& sensorText, const QString& currentText) = 0;
    virtual void raiseCalibration() = 0; // the panel above the rest
};

// What the temperature calibration works on besides the stage and its view.
struct TemperatureCalibrationContext {
    Globals& globals;
    ProgramFolder folder;
    const ModCOMM& comm;
    Console& console;
    Prompts& prompts;
};

// The stage's two-point temperature calibration on the main window: the
// factors the regulation applies (formTempOffset, formTempSlope), the panel's
// steps from the menu item to Save or Cancel, and the factors it leaves in force.
class TemperatureCalibrationController : public QObject {
    Q_OBJECT
public:
    TemperatureCalibrationController(TemperatureCalibrationContext context, StageUnderCalibration& stage,
                                     const CalibrationRunCheck& run, TemperatureCalibrationControllerView& view,
                                     QObject* parent = nullptr);

    const TempCalibration& factorsInForce() const { return inForce_; }
    // Start-up's factors, as tempfactor.dat gave them, applied to the regulation.
    void setFactorsInForce(const TempCalibration& factors);

    void mncalibratetemp_Click();
    void cmd_sett1_Click();
    void cmd_set2_Click();
    void cmd_closetmpcal_Click();
    void cmd_canceltemp_Click();

private:
    TemperatureCalibrationContext ctx_;
    StageUnderCalibration& stage_;
    const CalibrationRunCheck& run_;
    TemperatureCalibrationControllerView& view_;
    // Nothing in force until start-up reads the file.
    TempCalibration inForce_{0, 0};
    TempCalibration worked_; // what the calibration changes until Save or Cancel puts it in force
    TemperatureCalibration calibration_;
};
