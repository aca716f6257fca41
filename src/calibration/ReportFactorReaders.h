#pragma once

#include "calibration/IntRefFactors.h"
#include "core/StoredFile.h"

#include <QByteArray>
#include <QString>

// Readers of a recorded run's own factor_correction.txt and serial.dat, for
// its reports. A damaged file is told by its reader's result; a report made
// from it would be wrong, so none is made.

// What ReadFactorCorrectionValues read.
struct StoredRunFactors {
    QByteArray bytes; // one byte per factor (factor x 100, cut)
    FileReadResult read = FileReadResult::missing(QString());
};

// Fills factors (1.0 first) from the folder's factor_correction.txt: one
// factor per well of the format, each limited to 0..2.55. A missing file
// leaves them at 1.0; so does a damaged one (see factorLineValues), whose
// result says so.
StoredRunFactors ReadFactorCorrectionValues(const QString& folder, const QString& format, IntRefFactors& factors);

// Line 1 of the folder's factor_correction.txt without double quotes; "" when
// missing or damaged.
QString ReadFactorCorrectionFirstLine(const QString& folder);

// What ReadSerialFile read.
struct StoredRunSerial {
    int serialNumber = 0;
    FileReadResult read = FileReadResult::missing(QString());
};

// The serial number in the folder's serial.dat ("SN" and a whole number of 16
// bits); 0 when missing, and when damaged (no number after "SN", a cut line,
// a folder in its place, more than its one line), which its result says.
StoredRunSerial ReadSerialFile(const QString& folder);
