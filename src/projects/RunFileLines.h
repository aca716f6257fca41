#pragma once

#include "core/StoredFile.h"

#include <QFile>
#include <QLoggingCategory>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

// A run's text files (current_activity.txt, current_temperature.txt), read a
// line at a time: a long run's files reach gigabytes. A byte-order mark is no
// text, and a last line without its line end (a run cut off, a copy broken
// off) is no record: it is not handed out. Number fields obey the rules a
// typed number does; the first damage found is the file's, traced once under
// the reader's category.
class RunFileLines {
public:
    RunFileLines(const QString& path, const QLoggingCategory& trace);

    // False, with the result said, when the file is missing, a folder, cannot
    // be read or is empty (a run writes its headers as it starts).
    bool open();
    // The next whole line without its line end; false at the file's end.
    bool next(std::string& line);
    // A number field of the current line; nothing, and the file damaged
    // there, for one that is no number ("nan", "x", "1e999", nothing).
    std::optional<double> number(std::string_view field);
    // A time or a reading: a decimal comma reads as a point, and double
    // quotes around it are no part of it.
    std::optional<double> decimal(std::string field);
    // The current line holds fewer than its record's `fields` fields.
    void shortLine(int fields);
    void damage(const QString& cause);
    // Sound, missing, or damaged and where.
    const FileReadResult& result() const { return result_; }
    const QString& path() const { return path_; }

private:
    bool readLine(std::string& line);

    QString path_;
    const QLoggingCategory* trace_;
    QFile file_;
    qsizetype index_ = -1;
    FileReadResult result_;
};

// A row of current_activity.txt: its time, the well's name and its value,
// split at the first two blanks (a pair of blanks counts as one), the
// name's double quotes taken off.
struct RunActivityRow {
    double minutes = 0;
    std::string well;
    double value = 0;
};

// The next row after the file's two header lines (call once they are read);
// empty lines are passed over. False at the end of the file and at a row
// that damages it: one short of its three fields, or a time or value that is
// no number (then the file's result names the line).
bool nextActivityRow(RunFileLines& file, std::string& line, RunActivityRow& row);

// A row of current_temperature.txt: its time and the stage's reading, split
// at the first blank.
struct RunTemperatureRow {
    double minutes = 0;
    double reading = 0;
};

// The same for current_temperature.txt: a row short of its two fields, or a
// time or reading that is no number, damages the file.
bool nextTemperatureRow(RunFileLines& file, std::string& line, RunTemperatureRow& row);
