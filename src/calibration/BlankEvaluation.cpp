#include "calibration/BlankEvaluation.h"

#include "calibration/BlankStoreWrite.h"
#include "calibration/CalibrationLog.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/StoredFile.h"
#include "plate/geometry/PlateFormat.h"
#include "plate/geometry/WellNumbering.h"
#include "projects/RunFileLines.h"

#include <QDir>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

constexpr int kDataLines = kWellSlots - 1;
constexpr int kHeaderLines = 2;
constexpr double kShortestShare = 0.8;

struct ActivityLine {
    int index = 0;
    std::int16_t value = 0;
    std::int16_t minutes = 0;
};

// A row of the run as the blank counts it; nothing for a row whose well lies
// outside every plate, or whose value or time does not fit 16 bits.
std::optional<ActivityLine> blankLine(const RunActivityRow& row, int rows)
{
    if (row.well.empty())
        return std::nullopt;
    const int row0 = static_cast<unsigned char>(row.well[0]) - 'A';
    const std::optional<int> column = wellColumnOfName(std::string_view(row.well));
    if (!column || *column > kWellSlots)
        return std::nullopt; // no well of any plate
    const std::int64_t index = std::int64_t(*column - 1) * rows + row0;
    if (index < 0 || index >= kWellSlots)
        return std::nullopt;
    const std::optional<std::int16_t> count = roundedInt16(row.value);
    const std::optional<std::int16_t> minutes = roundedInt16(row.minutes);
    if (!count || !minutes)
        return std::nullopt;
    return ActivityLine{int(index), *count, *minutes};
}

QString folderName(const QString& runFolder)
{
    QString path = runFolder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

int blankFormatRows(const QString& code)
{
    if (code == QLatin1String("w96f") || code == QLatin1String("w96u"))
        return 8;
    if (code == QLatin1String("w48"))
        return 6;
    if (code == QLatin1String("w24"))
        return 4;
    if (code == QLatin1String("w12"))
        return 3;
    if (code == QLatin1String("w6") || code == QLatin1String("p35"))
        return 2;
    return 0;
}

BlankEvaluation evaluateBlankRun(const ProgramFolder& folder, int serialNumber, const QString& runFolder,
                                 const QString& code, double minutes)
{
    const BlankEvaluation failed{false, kBlankFileError};
    const int rows = blankFormatRows(code);
    std::array<std::int16_t, kWellSlots> counts{};
    int latest = 0;
    const QString name = folderName(runFolder);

    // A row that is no row of a run (short of its fields, a time or count that
    // is no number) or a missing file is named with the evaluation's words.
    RunFileLines file(resolvePathIgnoringCase(QDir(runFolder).filePath(QStringLiteral("current_activity.txt"))),
                      veldoCalibrationLog());
    const auto fileFailed = [&file] {
        const FileReadResult& read = file.result();
        return BlankEvaluation{false, kBlankFileError + QLatin1Char('\n')
                                          + (read.isMissing() ? read.missingText() : read.damageText())};
    };
    if (name.isEmpty())
        return failed;
    std::string text;
    if (!file.open())
        return fileFailed();
    for (int i = 0; i < kHeaderLines && file.next(text); ++i) {
    }
    RunActivityRow row;
    while (nextActivityRow(file, text, row)) {
        const std::optional<ActivityLine> line = blankLine(row, rows);
        if (!line)
            return failed;
        counts[size_t(line->index)] = line->value;
        latest = std::max(latest, int(line->minutes));
    }
    if (!file.result().isSound())
        return fileFailed();

    if (kShortestShare * minutes > latest) {
        return {false, QStringLiteral("ERROR! Expected acqusition=") + QString::number(minutes, 'g', 15) +
                           QStringLiteral(". Found=") + QString::number(latest)};
    }
    QStringList lines = {name, QStringLiteral("acqlapse=") + formatNumber(double(roundHalfEven(minutes)),
                                                                          QStringLiteral("0000")),
                         kBlankHeader};
    for (int i = 0; i < kDataLines; ++i)
        lines << QString::number(i) + QLatin1Char(',') + QString::number(counts[size_t(i)]);
    // A code that names no file is the run's format error; a store the disk
    // refuses is said as such.
    if (code.isEmpty() || !isFileNameSafeCode(code))
        return failed;
    if (const FileWriteResult written = writeBlankStoreFile(folder, serialNumber, code, lines); !written)
        return {false, written.failureText()};
    return {true, kBlankOk};
}
