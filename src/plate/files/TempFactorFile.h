#pragma once

#include "core/TextFile.h"

#include "core/ProgramFolder.h"
#include "core/TempCalibration.h"

#include <QString>

class Console;
class Prompts;
struct Globals;

inline const QString kTempFactorFileError = QStringLiteral("Error in tempfactor file. Using defaults");
inline const QString kTempFactorOutOfLimit =
    QStringLiteral("[#T001]: Temperature Calibration factors out of limit. Using default parameters");

// Whether a pair reads within 5 degrees of the known readings at raw 20 (18.3)
// and 37 (47.744); the loader replaces any other pair by the defaults.
bool tempFactorsPlausible(const TempCalibration& c);

// Plausible both as it is and as it will be stored, so a pair that is kept is
// still kept after it has been written and read again.
bool tempFactorsPlausibleAsStored(const TempCalibration& c);

// "tempfactor.dat" in the unit folder ("config" when there is no serial number).
QString tempFactorPath(const ProgramFolder& folder, int serialNumber);

// Reads the unit folder's tempfactor.dat and puts its pair in force
// (globals.tempCalibration). A missing file is written with the defaults. A
// value out of its range falls back to its default; a pair that reads
// implausibly at 20 and 37 raw, as read or as it would be written back, is
// replaced by the defaults with the out-of-limit text in the status line; a
// damaged file (fewer than three lines, a line without "=", a value that is no
// number, a cut last line, a folder in its place, a longer file) gives the
// defaults and the message box "Error in tempfactor file. Using defaults" with
// the file and its damage on the next line; a missing one that cannot be
// written gives the defaults and that message alone.
// Returns why the defaults are in force, naming the file; empty when the
// file's pair is.
QString ReadTempFactor(const ProgramFolder& folder, Globals& globals, Console& console, Prompts& prompts);

// Replaces the tempfactor.dat of the unit with `serialNumber` by `factors`,
// each rounded to two decimals and written with the system's decimal
// separator. Creates no folder; false when it cannot write.
FileWriteResult WriteTempFactorFile(const ProgramFolder& folder, int serialNumber, const TempCalibration& factors);

// A factor as the file holds it: two decimals at most (halves to even), no
// trailing zeros, the system's decimal separator.
QString tempFactorText(double value);
