#include "plate/files/WellSpecFile.h"

#include "core/StoredFile.h"
#include "plate/PlateLog.h"
#include "plate/geometry/PlateFormat.h"

namespace {
constexpr int kSpcFields = 10;
constexpr int kSkippedHeaderLines = 2;
// A line for each camera, column and row a table holds, and a blank line or two.
constexpr int kLongestSpcFile = kSkippedHeaderLines + kCameraCount * kSpcColumns * kSpcRows + 2;
// Nine numbers and a well's name.
constexpr int kLongestSpcLine = 256;

bool inRange(int v, int low, int high)
{
    return v >= low && v <= high;
}

// A well line; nothing for one whose camera, column, row or data index lies
// outside the tables, or, with the file then damaged, for one short of its ten
// fields or with a number field that is no 16-bit number.
std::optional<SpcWellEntry> spcEntry(StoredFile& file, qsizetype index)
{
    const std::optional<QStringList> f = file.fields(index, kSpcFields);
    if (!f)
        return std::nullopt;
    int n[kSpcFields] = {};
    for (int i = 0; i < kSpcFields; ++i) {
        if (i == 4)
            continue; // the name
        const std::optional<int> v = file.whole16(index, f->at(i));
        if (!v)
            return std::nullopt;
        n[i] = *v;
    }
    SpcWellEntry e{n[0], n[1], n[2], n[3], f->at(4), n[5], n[6], n[7], n[8], n[9]};
    if (!inRange(e.camera, 0, kCameraCount - 1) || !inRange(e.column, 0, kSpcColumns - 1) ||
        !inRange(e.row, 0, kSpcRows - 1) || !inRange(e.dataIndex, 0, kMaxDataIndex))
        return std::nullopt;
    return e;
}
} // namespace

QString wellSpecFilePath(const ProgramFolder& folder, const QString& code)
{
    return folder.path(QStringLiteral("config/") + code + QStringLiteral("_spc.dat"));
}

std::optional<QList<SpcWellEntry>> readSpcEntries(const ProgramFolder& folder, const QString& code,
                                                   TableReadReport& report)
{
    report = TableReadReport{};
    if (!isFileNameSafeCode(code))
        return std::nullopt;
    // No more than the table can hold: a longer line or file is damage, not more wells.
    StoredFile file =
        readStoredFile(wellSpecFilePath(folder, code), {kLongestSpcFile, kLongestSpcLine}, veldoPlateLog());
    report.found = !file.isMissing();
    QList<SpcWellEntry> entries;
    for (qsizetype i = kSkippedHeaderLines; file.isSound() && i < file.lines().size(); ++i) {
        if (file.lines().at(i).trimmed().isEmpty())
            continue;
        if (const std::optional<SpcWellEntry> e = spcEntry(file, i)) {
            entries << *e;
            ++report.rowsRead;
        } else if (file.isSound()) {
            ++report.rowsSkipped;
        }
    }
    report.read = file.result();
    if (!file.isSound()) {
        report.rowsRead = 0;
        return std::nullopt;
    }
    return entries;
}

TableReadReport ReadWellSpecFile(const ProgramFolder& folder, const QString& code, WellSpecTable& table)
{
    table = WellSpecTable{};
    TableReadReport report;
    const auto entries = readSpcEntries(folder, code, report);
    if (!entries)
        return report;
    for (const SpcWellEntry& e : *entries) {
        table.spcDataIndex[e.camera][e.column][e.row] = e.dataIndex;
        table.spcPlotIndex[e.camera][e.column][e.row] = e.plotIndex;
        table.spcWellName[e.camera][e.column][e.row] = e.name;
        table.spcColIni[e.camera][e.column][e.row] = e.colIni;
        table.spcColEnd[e.camera][e.column][e.row] = e.colEnd;
        table.spcRowIni[e.camera][e.column][e.row] = e.rowIni;
        table.spcRowEnd[e.camera][e.column][e.row] = e.rowEnd;
    }
    return report;
}
