#pragma once

#include "calibration/CalibrationMessages.h"
#include "plate/files/TempFactorFile.h"

#include <QString>

class Console;
class ModCOMM;
class Prompts;
class ProgramFolder;
struct Globals;

// What the temperature calibration panel (frmtempcal) shows.
struct TemperatureCalibrationView {
    bool visible = false;
    QString temp1Text = QStringLiteral("22"); // txt_temp1
    QString temp2Text = QStringLiteral("35"); // txt_temp2
    bool temp1Enabled = true;                 // txt_temp1, cmd_sett1
    bool temp2Enabled = false;                // txt_temp2, cmd_set2
    bool saveEnabled = false;                 // cmd_closetmpcal
};

inline const QString kTempCalibrationInRun = QStringLiteral("Temperature Calibration not possible in playMode");
// A point asked for while no step reads the stage: the read-outs are not its temperature now.
inline const QString kNoCurrentStageReading =
    QStringLiteral("No current reading of the stage: it is read only while \"Temperature\" is ticked. "
                   "Tick it, then take the point.");

// The two-point calibration of the stage's temperature sensor, as the panel's
// buttons drive it. It changes the factors in force (globals.tempCalibration):
// the default line while the points are taken, the fit once it is saved, the
// file's factors again on Cancel.
class TemperatureCalibration {
public:
    TemperatureCalibration(Globals& globals, const ModCOMM& comm, const ProgramFolder& folder, Console& console,
                           Prompts& prompts);

    TemperatureCalibrationView view;

    // mncalibratetemp_Click; true when the panel opened (the temperature timer
    // is then enabled). Refused while a run goes on.
    bool open(bool runGoingOn);
    // cmd_sett1_Click / cmd_set2_Click with the texts the regulation step wrote
    // and the sensor value it read (the scale the default factors act on).
    void setTemp1(const QString& currentText, double sensorValue);
    void setTemp2(const QString& currentText, double sensorValue);
    // cmd_closetmpcal_Click: the fit written to tempfactor.dat and put in force;
    // false when the file could not be written (the panel stays open and the
    // default line stays in force). In dummy mode nothing is written: the
    // file's factors are in force again.
    bool saveFactors();
    // cmd_canceltemp_Click; true when the panel closed.
    bool cancel();

    // The last fit in range, to two decimals: what Save puts in force.
    const TempCalibration& fit() const { return fitted_; }

private:
    Globals& globals_;
    const ModCOMM& comm_;
    const ProgramFolder& folder_;
    Console& console_;
    Prompts& prompts_;
    double r1_ = 0;
    double t1_ = 0;
    TempCalibration fitted_; // the last fit in range, in force only once saved
};
