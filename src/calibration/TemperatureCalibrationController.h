#pragma once

#include "calibration/TemperatureCalibration.h"
#include "core/ProgramFolder.h"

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
// panel's steps from the menu item to Save or Cancel. The factors it leaves in
// force are the globals', which the stage's regulation converts with.
class TemperatureCalibrationController : public QObject {
    Q_OBJECT
public:
    TemperatureCalibrationController(TemperatureCalibrationContext context, StageUnderCalibration& stage,
                                     const CalibrationRunCheck& run, TemperatureCalibrationControllerView& view,
                                     QObject* parent = nullptr);

    void mncalibratetemp_Click();
    // The panel's buttons act only while it is open, however a key reaches them.
    void cmd_sett1_Click();
    void cmd_set2_Click();
    void cmd_closetmpcal_Click();
    void cmd_canceltemp_Click();

private:
    // No step reads the stage: the point is refused, saying why.
    bool readingRefused();

    TemperatureCalibrationContext ctx_;
    StageUnderCalibration& stage_;
    const CalibrationRunCheck& run_;
    TemperatureCalibrationControllerView& view_;
    TemperatureCalibration calibration_;
};
