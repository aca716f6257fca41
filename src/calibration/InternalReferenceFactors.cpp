#include "calibration/InternalReferenceFactors.h"

#include "calibration/CalibrationLog.h"
#include "calibration/FactorFile.h"

#include "core/Clock.h"
#include "core/DateStamp.h"
#include "core/NumberText.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/Rounding.h"
#include "core/TextFile.h"
#include "plate/files/ConfigurationError.h"
#include "plate/geometry/PlateFormat.h"
#include "plate/geometry/WellNumbering.h"
#include "projects/RunFileLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

const QString kFactorFile = QStringLiteral("factor_correction.txt");
const QString kActivityFile = QStringLiteral("current_activity.txt");
constexpr double kReferenceMinutes = 10;
constexpr double kMaxFactor = 2.55;
constexpr double kZeroMean = 0.01;
constexpr int kStampLength = 20;
// Far past any factor file, even of thousands of reference runs: a larger file
// in its place is not kept whole in memory to be backed up.
constexpr qint64 kLongestKeptFactorFile = qint64(64) << 20;

QString serialSuffix(int serialNumber)
{
    return serialNumber >= 1 ? QStringLiteral("SN") + QString::number(serialNumber) : QString();
}

QString referenceProjectText(const ProgramFolder& folder, int serialNumber)
{
    return QDir::toNativeSeparators(folder.root() + QStringLiteral("/reports/_internal_reference"))
        + serialSuffix(serialNumber);
}

QString stamp(const Clock& clock) { return formatDateStamp(clock.now(), QStringLiteral("yyyy/mm/dd_hh:mm:ss")); }

// The 1-based position of a well name on the grid; 0 for a name outside the
// format (a row letter or a column it lacks, or a column that is no whole number).
int wellPositionOf(const std::string& name, const PlateGrid& grid)
{
    if (name.empty())
        return 0;
    const int row = static_cast<unsigned char>(name[0]) - 'A';
    const std::optional<int> column = wellColumnOfName(std::string_view(name));
    if (row < 0 || row >= grid.rows || !column || *column < 1 || *column > grid.columns)
        return 0;
    return (*column - 1) * grid.rows + row + 1;
}

// One entry of the reference project as its current_activity.txt reads.
struct RunRead {
    FileReadResult file = FileReadResult::missing(QString());
    bool reaches = false; // a row of the reference well at minute 10 or later
    std::vector<std::int64_t> raw;
};

// The raw values of a run: the last scan closed by the reference well at or
// after minute 10. The whole file is read: a row damaged anywhere damages the run.
RunRead readReferenceRun(const QString& activityPath, const PlateGrid& grid, const QString& referenceWell)
{
    const auto n = static_cast<size_t>(grid.wells());
    const std::string closing = referenceWell.toStdString();
    std::vector<std::int64_t> buffer(n, 0);
    RunRead read;
    read.raw.assign(n, 0);
    RunFileLines file(activityPath, veldoCalibrationLog());
    std::string line;
    if (file.open()) {
        for (int header = 0; header < 2 && file.next(line); ++header) {
        }
        RunActivityRow row;
        while (nextActivityRow(file, line, row)) {
            if (row.well == "A1")
                std::fill(buffer.begin(), buffer.end(), 0);
            if (const int position = wellPositionOf(row.well, grid); position > 0)
                buffer[static_cast<size_t>(position - 1)] = roundHalfEven(row.value);
            if (row.well == closing) {
                if (row.minutes >= kReferenceMinutes) {
                    read.raw = buffer;
                    read.reaches = true;
                }
                std::fill(buffer.begin(), buffer.end(), 0);
            }
        }
    }
    read.file = file.result();
    return read;
}

double limited(double factor) { return std::clamp(factor, 0.0, kMaxFactor); }

char factorByte(double limitedFactor) { return static_cast<char>(static_cast<int>(std::floor(limitedFactor * 100))); }

QString wellLine(const PlateGrid& grid)
{
    QString line = QStringLiteral("well");
    for (int k = 0; k < grid.wells(); ++k)
        line += QLatin1Char(' ') + wellNameOfIndex(k, grid);
    return line;
}

QString valuesLine(const QString& head, const std::vector<double>& values)
{
    QString line = head;
    for (const double v : values)
        line += QLatin1Char(' ') + formatNumber(v, QStringLiteral("0.00"));
    return line;
}

// The unit folder's factory file: the third line's values, one per well, limited.
void readFactoryFactors(const ProgramFolder& folder, InternalReferenceSources& sources, int wells)
{
    const int serialNumber = sources.serialNumber;
    const QString unit = serialNumber >= 1 ? QStringLiteral("config_") + serialSuffix(serialNumber)
                                           : QStringLiteral("config");
    StoredFile file =
        readFactorFile(folder.path(unit + QStringLiteral("/intfactor_") + sources.format + QStringLiteral(".dat")));
    // A value of 0 read from "nan", or 1.0 for a well a cut line lost, would
    // correct a well by a factor nobody measured.
    if (const std::optional<std::vector<double>> values = factorLineValues(file, wells))
        for (const double value : *values)
            sources.factoryFactors.push_back(limited(value));
    sources.factoryFile = file.result();
}

QString referenceRunCount(size_t runs)
{
    return QString::number(runs) + (runs == 1 ? QStringLiteral(" sound reference run") : QStringLiteral(" sound reference runs"));
}

// The stamp's separators are left out of the backup's name, and so is what no
// file name may hold: a damaged first line must not keep the new factors out.
bool keptInBackupName(QChar c)
{
    return c.unicode() >= 0x20 && !QStringView(u":/_\"\\<>|?*").contains(c);
}

} // namespace

QString InternalReferenceSources::leftOutText() const
{
    QStringList lines;
    for (const FileReadResult& file : leftOut)
        lines << file.damageText();
    for (const QString& run : endedEarly)
        lines << QStringLiteral("The reference run ") + QDir::toNativeSeparators(run) +
                     QStringLiteral(" ends before minute 10.");
    return lines.join(QLatin1Char('\n'));
}

QString InternalReferenceSources::factoryRefusalText() const
{
    const QString named = leftOutText();
    return (named.isEmpty() ? QString() : named + QLatin1Char('\n')) + configurationErrorText(factoryFile);
}

InternalReferenceSources readInternalReferenceSources(const ProgramFolder& folder, int serialNumber,
                                                      const QString& format)
{
    InternalReferenceSources sources;
    sources.format = format;
    sources.serialNumber = serialNumber;
    const PlateGrid grid = factorGrid(format);
    const int n = grid.wells();
    const QString project = folder.internalReferenceFolder(serialNumber);
    if (n > 0 && QFileInfo(project).isDir()) {
        const QString referenceWell = wellNameOfIndex(n - 1, grid);
        for (const QString& name : listFolder(project, QStringLiteral("????????_??????") + format + QLatin1Char('*'))) {
            const QString runFolder = resolvePathIgnoringCase(project + QLatin1Char('/') + name);
            // A matching file, or a folder without its activity file, is no run.
            if (!QFileInfo(runFolder).isDir())
                continue;
            RunRead read = readReferenceRun(resolvePathIgnoringCase(runFolder + QLatin1Char('/') + kActivityFile),
                                            grid, referenceWell);
            if (read.file.isDamaged())
                sources.leftOut.push_back(read.file);
            else if (read.reaches) // every reference run counts, however many the project holds
                sources.runs.push_back({name, std::move(read.raw)});
            else if (read.file.isSound()) // stopped before minute 10: no reference run, and said
                sources.endedEarly.push_back(runFolder);
        }
    }
    if (sources.runs.empty())
        readFactoryFactors(folder, sources, n);
    return sources;
}

FileWriteResult BackupFactorCorrection(const QString& folderPath, const Clock& clock)
{
    const QString file = resolvePathIgnoringCase(folderPath + QLatin1Char('/') + kFactorFile);
    if (!QFileInfo(file).isFile())
        return FileWriteResult::written(file); // nothing to keep
    // The old file as it stands is the evidence: a copy of its bytes, not of
    // what a reader makes of them.
    QFile old(file);
    if (old.size() > kLongestKeptFactorFile || !old.open(QIODevice::ReadOnly))
        return FileWriteResult::failed(file, QStringLiteral("it cannot be read to be kept as a backup"));
    const QByteArray bytes = old.readAll();
    if (old.error() != QFileDevice::NoError)
        return FileWriteResult::failed(file, QStringLiteral("it cannot be read to be kept as a backup"));
    const qsizetype mark = byteOrderMarkLength(bytes);
    const qsizetype lineEnd = bytes.indexOf('\n', mark);
    QByteArray firstLine = bytes.mid(mark, lineEnd < 0 ? -1 : lineEnd - mark);
    if (firstLine.endsWith('\r'))
        firstLine.chop(1);
    const QString first = QString::fromLatin1(firstLine);
    QString backup;
    if (first.size() < kStampLength) {
        backup = QStringLiteral("factor_correction_bk")
            + formatDateStamp(clock.now(), QStringLiteral("yyyymmddhhmmss")) + QStringLiteral(".txt");
    } else {
        QString name;
        for (const QChar c : first.left(kStampLength)) {
            if (keptInBackupName(c))
                name += c;
        }
        backup = name + QStringLiteral("_factor_correction.txt");
    }
    return writeFileBytes(folderPath + QLatin1Char('/') + backup, bytes);
}

InternalReferenceFactors LoadInternalReferenceFactors(const InternalReferenceSetting& setting,
                                                      const InternalReferenceSources& sources,
                                                      const QString& targetFolder, int announce)
{
    InternalReferenceFactors result;
    result.table.fill(1.0);
    result.folder = targetFolder.isEmpty() ? setting.folder.root() : targetFolder;
    const PlateGrid grid = factorGrid(sources.format);
    const int n = grid.wells();
    const int serialNumber = sources.serialNumber;

    QStringList lines;
    QString source; // whence the factors came, as the left-out runs' message says
    const QString when = stamp(setting.clock);
    if (!sources.runs.empty()) {
        if (announce == 1 && setting.intRefChoice > 0)
            setting.prompts.message(QStringLiteral("Internal Reference loaded from:") + QChar(13)
                                    + referenceProjectText(setting.folder, serialNumber));
        std::vector<std::vector<double>> weights;
        for (const ReferenceRunValues& run : sources.runs) {
            double mean = 0;
            for (const std::int64_t v : run.raw)
                mean += static_cast<double>(v);
            mean /= n;
            if (mean == 0)
                mean = kZeroMean;
            std::vector<double>& weight = weights.emplace_back();
            for (const std::int64_t v : run.raw)
                weight.push_back(static_cast<double>(v) / mean);
        }
        std::vector<double> factors;
        for (int k = 0; k < n; ++k) {
            double sum = 0;
            for (const std::vector<double>& weight : weights)
                sum += weight[static_cast<size_t>(k)];
            const double average = sum / static_cast<double>(weights.size());
            const double factor = average > 0 ? 1 / average : kMaxFactor;
            factors.push_back(factor);
            result.table[static_cast<size_t>(k)] = limited(factor);
            result.bytes += factorByte(limited(factor));
        }
        lines << QLatin1Char('"') + when + QLatin1Char('_') + referenceProjectText(setting.folder, serialNumber)
                + QLatin1Char('"')
              << wellLine(grid) << valuesLine(QStringLiteral("mult_factor"), factors) << QString()
              << QStringLiteral("<internal_reference_weight>");
        for (size_t r = 0; r < sources.runs.size(); ++r)
            lines << valuesLine(sources.runs[r].name, weights[r]);
        lines << QString() << QStringLiteral("<internal_reference_raw_values>");
        for (const ReferenceRunValues& run : sources.runs) {
            QString line = run.name;
            for (const std::int64_t v : run.raw)
                line += QLatin1Char(' ') + QString::number(v);
            lines << line;
        }
        source = referenceRunCount(sources.runs.size());
    } else if (!sources.factoryFile.isMissing()) {
        if (sources.factoryFile.isDamaged()) {
            result.damagedFile = sources.factoryFile.path();
            return result; // nothing of it is used or recorded
        }
        for (int k = 0; k < n; ++k) {
            result.table[static_cast<size_t>(k)] = sources.factoryFactors[static_cast<size_t>(k)];
            result.bytes += factorByte(sources.factoryFactors[static_cast<size_t>(k)]);
        }
        lines << QLatin1Char('"') + when + QStringLiteral("_FACTORYDEFAULT[") + serialSuffix(serialNumber)
                + QStringLiteral("]\"")
              << wellLine(grid) << valuesLine(QStringLiteral("mult_factor"), sources.factoryFactors) << QString();
        source = QStringLiteral("the factory factors in ") + QDir::toNativeSeparators(sources.factoryFile.path());
    } else {
        lines << QLatin1Char('"') + when + QStringLiteral("_DEFAULT=1.0\"") << wellLine(grid)
              << valuesLine(QStringLiteral("mult_factor"), std::vector<double>(static_cast<size_t>(n), 1.0))
              << QString();
        source = QStringLiteral("the defaults, without a sound reference run or factory factors");
    }
    if (sources.leftOutCount() > 0) {
        // The run, or the report, goes on with other factors: it is told which.
        result.told = sources.leftOutText() + QLatin1Char('\n')
            + (sources.leftOutCount() == 1 ? QStringLiteral("That reference run is left out.")
                                           : QStringLiteral("Those reference runs are left out."))
            + QStringLiteral(" The internal-reference factors in use come from ") + source + QStringLiteral(": ")
            + lines.at(2) + QLatin1Char('.');
        setting.prompts.message(result.told);
    }
    // Without its backup the previous file is not replaced.
    FileWriteResult written = BackupFactorCorrection(result.folder, setting.clock);
    if (written)
        written = writeTextFile(result.folder + QLatin1Char('/') + kFactorFile, lines);
    result.written = written.ok();
    if (!written)
        result.failureText = written.failureText();
    return result;
}

InternalReferenceFactors LoadInternalReferenceFactors(const InternalReferenceSetting& setting,
                                                      const QString& targetFolder, const QString& format,
                                                      int serialNumber, int announce)
{
    return LoadInternalReferenceFactors(setting, readInternalReferenceSources(setting.folder, serialNumber, format),
                                        targetFolder, announce);
}
