/*
 * Drives the two-point sensor calibration panel. open resets the factors in force to the default
 * line and arms the first point. setTemp1 records the first sensor value and temperature. setTemp2
 * checks the second point, fits a line and enables Save when the fit is in range. saveFactors or
 * cancel then close the panel. r1_, t1_ and fitted_ carry state between these calls, so setTemp2
 * relies on setTemp1 having run since open.
 */
#include "calibration/TemperatureCalibration.h"

#include "calibration/CalibrationMessages.h"
#include "calibration/CalibrationLog.h"
#include "calibration/TemperatureFit.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "link/port/ModCOMM.h"

#include <QDir>

#include <cmath>

namespace {

// Typed temperatures are accepted in degrees: 15 to 40 for the first point, 8 to 51 for the
// second, with the two at least 5 apart.
constexpr double kTemp1Low = 15;
constexpr double kTemp1High = 40;
constexpr double kTemp2Low = 8;
constexpr double kTemp2High = 51;
constexpr double kMinimumSpread = 5;

// A box read as the program reads typed numbers: a decimal comma counts as a point.
double boxValue(const QString& text) { return textValue(withDecimalPoint(text)); }

} // namespace

TemperatureCalibration::TemperatureCalibration(Globals& globals, const ModCOMM& comm, const ProgramFolder& folder,
                                               Console& console, Prompts& prompts)
    : globals_(globals), comm_(comm), folder_(folder), console_(console), prompts_(prompts)
{
}

bool TemperatureCalibration::open(bool runGoingOn)
{
    // Without an open instrument port, the panel opens only in dummy mode.
    if (!comm_.dummyMode() && !comm_.portOpen()) {
        prompts_.message(kOfflineRefusal);
        return false;
    }
    if (runGoingOn) {
        console_.setStatus(kTempCalibrationInRun);
        return false;
    }
    // The points are taken against the default line.
    globals_.tempCalibration = TempCalibration{};
    fitted_ = TempCalibration{};
    view.temp1Enabled = true;
    view.temp2Enabled = false;
    view.saveEnabled = false;
    view.visible = true;
    return true;
}

void TemperatureCalibration::setTemp1(const QString& currentText, double sensorValue)
{
    // A current read-out that does not read as above zero refuses the point.
    if (boxValue(currentText) <= 0) {
        prompts_.message(QStringLiteral("Please, Write a valid number"));
        return;
    }
    const double t1 = textValue(view.temp1Text);
    if (t1 < kTemp1Low || t1 > kTemp1High) {
        prompts_.message(QStringLiteral("Please, Write a valid number (15 to 40)"));
        // An out-of-range entry is replaced by the default 22, and the point is not taken.
        view.temp1Text = QStringLiteral("22");
        return;
    }
    if (!std::isfinite(sensorValue))
        return;
    r1_ = sensorValue;
    t1_ = boxValue(view.temp1Text);
    view.temp2Enabled = true;
    view.temp1Enabled = false;
}

void TemperatureCalibration::setTemp2(const QString& currentText, double sensorValue)
{
    if (boxValue(currentText) <= 0)
        return;
    const double typed = textValue(view.temp2Text);
    if (typed < kTemp2Low || typed > kTemp2High) {
        prompts_.message(QStringLiteral("Valid Values between8-51°C"));
        view.temp2Text = QStringLiteral("35");
        view.saveEnabled = false;
        return;
    }
    const double t2 = boxValue(view.temp2Text);
    // For example, a first point of 22 and a second of 25 differ by 3, so the point is refused and
    // Save stays disabled.
    if (std::fabs(t2 - t1_) < kMinimumSpread) {
        prompts_.message(QStringLiteral("Difference between temperatures must be >5 degrees"));
        view.saveEnabled = false;
        return;
    }
    const std::optional<TemperatureFit> fit = fitTemperatureCalibration(r1_, t1_, sensorValue, t2, sensorValue);
    if (!fit)
        return; // equal sensor values give no line: the button does nothing
    prompts_.message(temperatureFitMessage(*fit).join(QStringLiteral("\r\n")));
    if (!fit->inRange) {
        view.saveEnabled = false;
        return;
    }
    // Only an in-range fit is kept, rounded to hundredths; an out-of-range one leaves the earlier
    // fitted_ in place but disables Save.
    fitted_ = TempCalibration{roundToHundredths(fit->offset), roundToHundredths(fit->slope)};
    view.saveEnabled = true;
}

bool TemperatureCalibration::saveFactors()
{
    if (comm_.dummyMode()) {
        // Points taken without an instrument: the file's factors stay in force.
        ReadTempFactor(folder_, globals_, console_, prompts_);
        console_.setStatus(kDummyResultsNotKept);
        view.visible = false;
        return true;
    }
    const TempCalibration saved{roundToHundredths(fitted_.offset), roundToHundredths(fitted_.slope)};
    const QString unit = folder_.unitFolder(globals_.serialNumber);
    // A unit folder that cannot be made also yields a failed write result, which the same check
    // below handles.
    const FileWriteResult written =
        QDir().mkpath(unit) ? WriteTempFactorFile(folder_, globals_.serialNumber, saved) : folderNotMade(unit);
    if (!written) {
        // Closing as if saved would lose the calibration at the next start.
        qCDebug(veldoCalibrationLog).noquote() << "not written:" << written.failureText();
        prompts_.message(written.failureText());
        return false;
    }
    // The saved factors go into force only after the file write has succeeded; on failure, the
    // default line from open stays.
    globals_.tempCalibration = saved;
    view.visible = false;
    return true;
}

bool TemperatureCalibration::cancel()
{
    // Any answer but Yes keeps the panel open with the fit still pending.
    if (prompts_.question(QStringLiteral("Exit without Saving changes?"), PromptButtons::YesNo) != PromptAnswer::Yes)
        return false;
    view.visible = false;
    // Cancel puts the file's factors back in place of the default line that open set.
    ReadTempFactor(folder_, globals_, console_, prompts_);
    return true;
}
