#pragma once

#include "core/Globals.h"
#include "core/StoredFile.h"
#include "plate/geometry/PlateFormat.h"
#include "projects/RunResults.h"

#include <QString>
#include <QStringList>

class LongWorkPacer;
class Prompts;

// Opening a recorded run: its stamp from a list line, its set-up, its activity
// and temperature files, and the group list of its wells.

// The 13-character stamp yyyymmdd_hhmm rebuilt from a run line: the four
// characters two after the first ">", the four after the first ".", the two
// after the first "ACQ" and the two after the first ":".
QString runStampFromLine(const QString& line);

// The first entry of a project folder (listing order, folders included) whose
// name begins with the stamp and has no "."; empty when there is none.
QString findRunFolderName(const QString& projectFolder, const QString& stamp);

// The run's set-up as subpj.dat gives it, with the questions for what it lacks.
struct RunSetupRead {
    enum class Status { Read, TimeRefused, FormatRefused, Damaged };
    Status status = Status::Read;
    FileReadResult file = FileReadResult::missing(QString()); // what became of reading subpj.dat
    QString acquisitionName; // line 1, also when a question was refused afterwards
    int minutes = 0;         // T
    QString plateFormat;
};

inline const QString kTimeQuestion = QStringLiteral("Not acq_time defined.define time [m]:");
inline const QString kFormatQuestion = QStringLiteral("Define plate type(w96f,w24,w12,w48,w6,p35):");
inline const QString kTimeRefusedStatus = QStringLiteral("Error entering time");
inline const QString kFormatRefusedStatus = QStringLiteral("Error entering Plate_Format");

// A folder without subpj.dat reads as T = 0 and no format, with no question.
// A damaged subpj.dat (a folder, empty, a cut or overlong line, a time that is
// no 16-bit number) is Damaged: nothing of it is used and nothing is asked.
RunSetupRead readRecordedRunSetup(const QString& runFolder, Prompts& prompts);

// The run tables of an opened run: one slot per well of the grid, scans as
// the file holds them (the tables grow with each "A1" row, so a run longer than
// its set-up says still loads whole). Accumulated totals become per-scan values.
// The tables end at the last complete scan: a scan the run did not finish (the
// one STOP lands in) is no value, and neither it nor anything after it is kept,
// so every report and view of the run ends where its last whole scan ends. A
// scan is complete when it holds a row of every well the run reads (see
// RecordedRun.cpp); a run stopped in its first scan holds no scan at all.
// Rows before the first "A1" and wells whose row or column lies outside the
// grid store nothing, nor does a last line without its line end. A row without
// its three fields, or a time or total that is no number ("nan", "x",
// "1e999"), damages the file: the tables hold nothing of it, and the result
// names the line. Missing when there is no such file.
FileReadResult loadRecordedActivity(const QString& path, const PlateGrid& grid, RunResults& run);
// The same on the window's thread: the window's events run every few thousand
// lines, and a stop asked meanwhile ends the reading there (the tables then
// hold the scans read so far; the caller sees it in the pacer).
FileReadResult loadRecordedActivity(const QString& path, const PlateGrid& grid, RunResults& run,
                                    LongWorkPacer& pacer);

// Fills scanTemperature from current_temperature.txt: readings after a scan's
// time move on by one scan; a finished scan gets the mean of its readings
// above 0, the last scan its last reading. A scan no reading reaches, every
// scan of a missing file among them, holds no number. Readings past the last
// scan are dropped, and so is a last line without its line end. A line
// without its two fields or a field that is no number damages the file: no
// temperature is kept. Missing when there is no such file.
FileReadResult loadRecordedTemperature(const QString& path, RunResults& run);
FileReadResult loadRecordedTemperature(const QString& path, RunResults& run, LongWorkPacer& pacer);

// What a reader of run files tells of those whose last line had no line end
// and was left out: one line per file.
QString cutLastLinesText(const QStringList& paths);

// The group list of a run: for each group 0 to 383 with a well of the grid,
// its number as "000", "_" and its name, in ascending number.
QStringList recordedRunGroupList(const WellGroupTable& groups, const PlateGrid& grid);
