/*
 * Writes the pieces every report layout shares: a header of quoted date, folder and subproject
 * lines with an optional factor-correction line, a quoted group cell for one well, and a block of
 * scan times and temperatures. Each piece is built in the writer's current line, and text is
 * passed through toWindows1252 before it joins a line. reportGroupOf is the one test that turns a
 * well into a usable group number, or -1, and both the group cell and the layouts rely on it.
 */
#include "reporting/ReportLayout.h"

#include "core/Windows1252.h"

#include <cmath>

namespace {

void appendQuoted(QByteArray& line, const QString& text)
{
    line += '"';
    line += toWindows1252(text);
    line += '"';
}

} // namespace

int reportGroupOf(const WellGroupTable& groups, int well)
{
    // A well outside 0 to kWellSlots-1 gives -1 before wellGroup is indexed.
    if (well < 0 || well >= kWellSlots)
        return -1;
    const int group = groups.wellGroup[well];
    // Only groups 0 to 383 count; any other stored value, such as -1 or 400, means the well has no
    // group.
    return group >= 0 && group <= 383 ? group : -1;
}

void writeReportHeader(ReportFileWriter& file, const ReportContent& content)
{
    QByteArray& line = file.line();
    line += "\"DATE:\"";
    line += content.divider;
    appendQuoted(line, content.dateText);
    file.endLine();
    line += "\"FILE:\"";
    line += content.divider;
    appendQuoted(line, content.folderText);
    file.endLine();
    line += "\"SUBPROJECT:\"";
    line += content.divider;
    appendQuoted(line, content.acquisitionName);
    file.endLine();
    if (content.factorSource) {
        line += "***Internal Factor Correction Enabled:[";
        line += toWindows1252(*content.factorSource);
        line += "]***";
        file.endLine();
    }
    // This second endLine follows an empty line, which sets the header apart from what comes next.
    file.endLine();
}

void appendGroupCell(QByteArray& line, const ReportContent& content, int well)
{
    const int group = reportGroupOf(content.groups, well);
    if (group < 0) {
        // A well without a reportable group shows a quoted dash in place of a number and name.
        line += "\"-\"";
        return;
    }
    line += '"';
    content.numbers.threeDigits(line, group);
    line += '_';
    line += toWindows1252(content.groups.groupName[group]);
    line += '"';
}

void writeTemperatureBlock(ReportFileWriter& file, const ReportContent& content, bool skipScansAtZero)
{
    const RunResults& run = content.run;
    file.endLine();
    file.line() += "***TEMPERATURE***";
    file.endLine();
    file.line() += "Time[m]";
    for (int scan = 0; scan < run.scanCount(); ++scan) {
        // The same test is used in both loops, so the time row and the temperature row keep the
        // same columns.
        if (skipScansAtZero && run.scanTime[scan] <= 0)
            continue;
        file.line() += content.divider;
        // The time is divided by 60 to give the minutes that "Time[m]" names, so 90 gives 1.5.
        content.numbers.oneDecimal(file.line(), run.scanTime[scan] / 60.0);
        file.flushIfLong();
    }
    file.endLine();
    file.line() += "Temperature[\xB0" "C]";
    for (int scan = 0; scan < run.scanCount(); ++scan) {
        if (skipScansAtZero && run.scanTime[scan] <= 0)
            continue;
        file.line() += content.divider;
        // A scan without a reading leaves its cell empty: no reading is made up.
        if (std::isfinite(run.scanTemperature[scan]))
            content.numbers.oneDecimal(file.line(), run.scanTemperature[scan]);
        file.flushIfLong();
    }
    file.endLine();
}
