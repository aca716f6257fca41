/*
 * Reads and writes a plate format's per-unit column and row files, which give each camera's pixel
 * span in each window. Axis and ConstAxis bind the first, last, start and end tables of one axis,
 * so one template serves both columns and rows. ReadWellFormatFiles resets every camera to -1,
 * reads the column file and then the row file into the tables, and takes the well labels from the
 * shared well table. WriteFormatFiles writes the same tables back, column file first.
 */
#include "plate/files/FormatFiles.h"

#include "core/Fields.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "plate/PlateLog.h"
#include "plate/files/WellSpecFile.h"
#include "plate/geometry/PlateFormat.h"

#include <algorithm>

namespace {

// The title and header lines, as axisFileLines writes them.
constexpr int kSkippedHeaderLines = 2;
// Four numbers: a camera, a window and its span.
constexpr int kLongestAxisLine = 64;

// One axis of the camera windows: columns or rows.
template <int N>
struct Axis {
    // References into CameraWindowTables, so reading through an Axis fills the caller's tables in
    // place.
    std::array<int, kCameraSlots>& first;
    std::array<int, kCameraSlots>& last;
    CameraWindowTables::PerCamera<N>& start;
    CameraWindowTables::PerCamera<N>& end;
};

template <int N>
struct ConstAxis {
    const std::array<int, kCameraSlots>& first;
    const std::array<int, kCameraSlots>& last;
    const CameraWindowTables::PerCamera<N>& start;
    const CameraWindowTables::PerCamera<N>& end;
};

QString formatFilePath(const ProgramFolder& folder, int serialNumber, const QString& code, const char* suffix)
{
    return folder.path(ProgramFolder::unitFolderName(serialNumber) + QLatin1Char('/') + code +
                       QLatin1String(suffix));
}

// Reads one file into an axis; lines whose camera or window lies outside the
// tables are skipped and counted. A damaged file leaves every camera of the
// axis seeing nothing: a run is refused on it, not measured on part of it.
template <int N>
FileReadResult readAxisFile(const QString& path, Axis<N> axis, int& skipped)
{
    // A line per camera and window at most, and a blank line or two: a longer
    // line or file is damage, not more windows.
    StoredFile file = readStoredFile(path, {kSkippedHeaderLines + kCameraCount * N + 2, kLongestAxisLine},
                                     veldoPlateLog());
    // The loop stops as soon as the file is no longer sound, so nothing after a bad line is taken.
    for (qsizetype i = kSkippedHeaderLines; file.isSound() && i < file.lines().size(); ++i) {
        if (file.lines().at(i).trimmed().isEmpty())
            continue;
        const std::optional<QStringList> f = file.fields(i, 4);
        std::optional<int> n[4];
        for (int j = 0; f && j < 4 && file.isSound(); ++j)
            n[j] = file.whole16(i, f->at(j));
        // Leaves before the numbers are used once the file is no longer sound.
        if (!file.isSound())
            break;
        // A camera outside 0 to kCameraCount - 1 or a negative window is counted as skipped, not
        // as damage.
        if (*n[0] < 0 || *n[0] >= kCameraCount || *n[1] < 0) {
            ++skipped;
            continue;
        }
        const int c = *n[0];
        const int p = *n[1];
        // A camera's first accepted window fixes its first; later windows become slots from it.
        // With first 4, window 5 goes to slot 1, while window 3 or 4 + N is skipped, so the lowest
        // window must come first.
        const int first = axis.first[c] == -1 ? p : axis.first[c];
        const int k = p - first;
        if (k < 0 || k >= N) {
            ++skipped;
            continue;
        }
        axis.first[c] = first;
        axis.start[c][k] = *n[2];
        axis.end[c][k] = *n[3];
        // last is the window of the latest accepted line, not the highest one seen.
        axis.last[c] = p;
    }
    // Only first and last are reset; spans read before the damage stay in start and end, but no
    // camera points at them.
    if (file.result().isDamaged()) {
        for (int c = 0; c < kCameraCount; ++c) {
            axis.first[c] = -1;
            axis.last[c] = -1;
        }
    }
    return file.result();
}

template <int N>
QStringList axisFileLines(const QString& code, const char* word, ConstAxis<N> axis)
{
    const QString w = QLatin1String(word);
    QStringList lines{quoted(code + QLatin1Char(' ') + w + QStringLiteral(" format")),
                      QStringList{quoted(QStringLiteral("camera")), quoted(w), quoted(QStringLiteral("start")),
                                  quoted(QStringLiteral("end"))}
                          .join(QLatin1Char(','))};
    for (int c = 0; c < kCameraCount; ++c) {
        // A camera still at -1 sees nothing and gets no line.
        if (axis.last[c] < 0 || axis.first[c] < 0)
            continue;
        // Capped at N - 1 so k stays inside the table: first 4 and last 5 give slots 0 and 1,
        // written as windows 4 and 5.
        const int windows = std::min(axis.last[c] - axis.first[c], N - 1);
        for (int k = 0; k <= windows; ++k) {
            lines << QStringLiteral("%1,%2,%3,%4")
                         .arg(c)
                         .arg(axis.first[c] + k)
                         .arg(axis.start[c][k])
                         .arg(axis.end[c][k]);
        }
    }
    return lines;
}

} // namespace

QString columnFilePath(const ProgramFolder& folder, int serialNumber, const QString& code)
{
    return formatFilePath(folder, serialNumber, code, "_col.dat");
}

QString rowFilePath(const ProgramFolder& folder, int serialNumber, const QString& code)
{
    return formatFilePath(folder, serialNumber, code, "_row.dat");
}

FormatReadReport ReadWellFormatFiles(const ProgramFolder& folder, int serialNumber, const QString& code,
                                     CameraWindowTables& tables)
{
    FormatReadReport report;
    // The reset comes before the code check, so an unsafe code leaves every camera seeing nothing
    // and each report entry still missing.
    for (int c = 0; c < kCameraCount; ++c) {
        tables.firstColumn[c] = -1;
        tables.lastColumn[c] = -1;
        tables.firstRow[c] = -1;
        tables.lastRow[c] = -1;
    }
    if (!isFileNameSafeCode(code))
        return report;

    // Both files are read whatever the first gave, and rowsSkipped adds up the skipped lines of
    // both.
    report.columnFile = readAxisFile<kColumnWindows>(
        columnFilePath(folder, serialNumber, code),
        {tables.firstColumn, tables.lastColumn, tables.columnStart, tables.columnEnd}, report.rowsSkipped);
    report.rowFile = readAxisFile<kRowWindows>(
        rowFilePath(folder, serialNumber, code), {tables.firstRow, tables.lastRow, tables.rowStart, tables.rowEnd},
        report.rowsSkipped);

    TableReadReport specReport;
    const auto entries = readSpcEntries(folder, code, specReport);
    report.wellTable = specReport.read;
    if (entries) {
        for (const SpcWellEntry& e : *entries) {
            // A well name splits into its first character, the row label, and the rest, the column
            // label: B3 gives row B and column 3.
            tables.columnLabel[e.camera][e.column] = e.name.mid(1);
            tables.rowLabel[e.camera][e.row] = e.name.left(1);
        }
    }
    return report;
}

FileWriteResult WriteFormatFiles(const ProgramFolder& folder, int serialNumber, const QString& code,
                                 const CameraWindowTables& tables)
{
    // Computed before the code check, so a refused name is reported against the column file's
    // path.
    const QString columnFile = columnFilePath(folder, serialNumber, code);
    if (!isFileNameSafeCode(code))
        return FileWriteResult::failed(columnFile, QStringLiteral("the plate format has no such name"));
    if (!makeFolder(folder.unitFolder(serialNumber)))
        return folderNotMade(folder.unitFolder(serialNumber));
    // The row file is not written after a failed column file, so a pair is
    // not left half new.
    const FileWriteResult columns = writeTextFile(
        columnFile,
        axisFileLines<kColumnWindows>(code, "column",
                                      {tables.firstColumn, tables.lastColumn, tables.columnStart, tables.columnEnd}));
    if (!columns)
        return columns;
    return writeTextFile(
        rowFilePath(folder, serialNumber, code),
        axisFileLines<kRowWindows>(code, "row", {tables.firstRow, tables.lastRow, tables.rowStart, tables.rowEnd}));
}
