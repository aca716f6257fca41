#pragma once

#include "calibration/BlankRecord.h"
#include "core/ProgramFolder.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"

#include <QString>
#include <QStringList>

// Blank files: the name, "acqlapse=" and the minutes, the "#well","Value"
// header, then "index,count" lines in any order, a later line for an index
// winning; entries no line names keep the values they had.

// A blank file as read: its first three lines as they stand and its record.
struct StoredBlank {
    QStringList head;
    BlankRecord record;
    // Missing, sound, or damaged: no lapse line, a lapse or a
    // line's index or count that is no whole number of 16 bits, a line
    // without its two fields, a cut last line, a folder in its place, a longer
    // file. A damaged or missing file's record is the one given. A line whose
    // index lies outside 0 to 384 is passed over.
    FileReadResult read = FileReadResult::missing(QString());
};
StoredBlank readBlankFile(const QString& path, const BlankRecord& before);
// The same file as its reader checked it, every line taken: what a copy of
// a blank file into the store writes.
StoredFile readCheckedBlankFile(const QString& path);

// The run copy of a format's blank: "blank_<code>.dat" in the run folder.
QString runBlankFilePath(const QString& runFolder, const QString& formatCode);

// Whether the run was recorded with a blank to subtract: its copy exists and
// is not the empty blank, whose name is "none" (or nothing).
bool runRecordedWithBlank(const QString& runFolder, const QString& formatCode);

// The blank a report of the run subtracts. A missing copy is no blank: all
// values 0 over 30 minutes, so the correction removes nothing; a damaged one
// is the same, and its result says so.
StoredBlank ReadRunBlankFile(const QString& runFolder, const QString& formatCode);

// What became of CopyBlankToRun: the run copy's write, and the store's read.
struct [[nodiscard]] BlankCopy {
    FileWriteResult written;
    FileReadResult store;
    explicit operator bool() const { return written.ok(); }
};

// CopyBlankToRun: the format's blank in use (the store file, or the empty
// blank when there is none or it is damaged) into the run folder, its first
// three lines as they stand and the 384 wells in index order; the record
// holds what was copied. Says which file could not be written and why, and
// which store file was damaged.
BlankCopy CopyBlankToRun(const ProgramFolder& folder, int serialNumber, const QString& formatCode,
                         const QString& runFolder, BlankRecord& record);
