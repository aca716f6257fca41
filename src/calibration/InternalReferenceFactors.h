#pragma once

#include "core/Globals.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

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
    // What told the left-out reference runs and the factors taken instead;
    // empty when none was left out.
    QString told;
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

// One reference run: its folder's name and its raw values, one per well.
struct ReferenceRunValues {
    QString name;
    std::vector<std::int64_t> raw;
};

// Where a format's factors come from, read once: the instrument's reference
// runs (their last scan closed at or after minute 10; every such run counts,
// wells outside the format are passed over), else the unit folder's factory
// file intfactor_<fmt>.dat, else 1.0. A reference run whose
// current_activity.txt is damaged (a row short of its three fields, a time or
// value that is no number, "nan", "x"), or ends before minute 10, is left out
// of every part of the factors and named.
struct InternalReferenceSources {
    QString format;
    int serialNumber = 0;
    std::vector<ReferenceRunValues> runs;
    std::vector<FileReadResult> leftOut; // the damaged reference runs' files
    // The reference runs whose activity file is sound but ends before minute
    // 10: no reference run, left out, and named as the damaged ones are.
    std::vector<QString> endedEarly;
    // Read only without a sound reference run.
    FileReadResult factoryFile = FileReadResult::missing(QString());
    std::vector<double> factoryFactors; // limited, when the file is sound

    // The factory file the factors were to come from, when it is damaged: a
    // value that is no number ("nan", "x", "1e999"), fewer or more values than
    // the format has wells, a cut or missing factor line, an empty file, a
    // folder in its place. Then nothing is used or written, and what checks it
    // says "Configuration error" with the file and why, as for the other tables.
    bool factoryDamaged() const { return runs.empty() && factoryFile.isDamaged(); }
    // What names the left-out reference runs, damaged or ended early, one
    // line each; empty without one.
    QString leftOutText() const;
    size_t leftOutCount() const { return leftOut.size() + endedEarly.size(); }
    // What refuses the factors of a damaged factory file: "Configuration
    // error" with the file and why, after the reference runs it stands in for.
    QString factoryRefusalText() const;
};
InternalReferenceSources readInternalReferenceSources(const ProgramFolder& folder, int serialNumber,
                                                      const QString& format);

// LoadInternalReferenceFactors: the per-well factors of the sources. Writes
// factor_correction.txt into targetFolder (the program folder when empty),
// keeping the previous one as a backup. With reference runs left out
// (damaged, or ended before minute 10), says so, and which factors the call
// took and from where.
InternalReferenceFactors LoadInternalReferenceFactors(const InternalReferenceSetting& setting,
                                                      const InternalReferenceSources& sources,
                                                      const QString& targetFolder, int announce);
// The same with the sources read first.
InternalReferenceFactors LoadInternalReferenceFactors(const InternalReferenceSetting& setting,
                                                      const QString& targetFolder, const QString& format,
                                                      int serialNumber, int announce);

// Copies a folder's factor_correction.txt to its backup name (the old file's
// stamp, or the current time for a short first line). Without a previous
// file there is nothing to keep and the result is a success. The backup is
// the old file's evidence as it stands, damaged or not: it replaces only an
// earlier backup of the same stamp, and no reader takes it.
FileWriteResult BackupFactorCorrection(const QString& folderPath, const Clock& clock);
