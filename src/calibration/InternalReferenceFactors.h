#pragma once

#include "core/Globals.h"
#include "core/TextFile.h"

#include <QByteArray>
#include <QString>

#include <array>

class Clock;
class ProgramFolder;
class Prompts;

// What LoadInternalReferenceFactors leaves behind.
struct InternalReferenceFactors {
    // One byte per well of the format, the factor times 100 cut to a whole
    // number; empty when neither reference runs nor factory factors exist.
    QByteArray bytes;
    // The per-well factor table (intRefFactor), 1.0 where nothing corrects.
    std::array<double, kWellSlots> table{};
    // The folder that received factor_correction.txt, and whether it did.
    QString folder;
    bool written = false;
    // Which file could not be written and why, when it was not.
    QString failureText;
    // The factory file the factors were to come from, when it is damaged:
    // then nothing is used or written and the table stays at 1.0.
    QString damagedFile;
};

// What the call needs besides its arguments.
struct InternalReferenceSetting {
    const ProgramFolder& folder;
    const Clock& clock;
    Prompts& prompts;
    // The report panel's internal-reference choice ("No", "Apply", "Update");
    // past the first, announce 1 names the project the factors came from.
    int intRefChoice = 0;
};

// The per-well factors of a format from the instrument's internal-reference
// runs (their last scan closed at or after minute 10; every such run counts,
// lines with fewer than two blanks and wells outside the format are passed
// over), else from the unit folder's factory file intfactor_<fmt>.dat (none
// of it when it is damaged, see damagedFile), else 1.0. Writes
// factor_correction.txt into targetFolder (the program folder when empty),
// keeping the previous one as a backup.
InternalReferenceFactors LoadInternalReferenceFactors(const InternalReferenceSetting& setting,
                                                      const QString& targetFolder, const QString& format,
                                                      int serialNumber, int announce);

// The factory file a format's factors would come from, when it is damaged:
// a value that is no number ("nan", "x", "1e999"), fewer or more values than
// the format has wells, a cut or missing factor line, an empty file, a folder
// in its place. Empty when the factors come from reference runs, from no file
// or from a sound one. What checks it says
// "Configuration error" with the file, as for the other tables.
QString damagedFactoryFactorFile(const ProgramFolder& folder, int serialNumber, const QString& format);

// Copies a folder's factor_correction.txt to its backup name (the old file's
// stamp, or the current time for a short first line). Without a previous
// file there is nothing to keep and the result is a success.
FileWriteResult BackupFactorCorrection(const QString& folderPath, const Clock& clock);
