#include "projects/RecordedRun.h"

#include "core/LongWorkPacer.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/ProgramFolder.h"
#include "core/Rounding.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "plate/geometry/WellNumbering.h"
#include "projects/ProjectsLog.h"
#include "projects/RunFileLines.h"
#include "projects/SubpjInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// A few milliseconds of reading between two rounds of the window's events.
constexpr int kLinesPerPump = 16384;

// Whether the reading goes on after one more line; without a window it always does.
bool nextLineAllowed(LongWorkPacer* pacer)
{
    return !pacer || pacer->step(kLinesPerPump);
}

template <typename Whole>
Whole clampedRound(double v)
{
    // The bounds as doubles: the upper one of 64 bits rounds up to 2^63, itself out of range.
    const double low = double(std::numeric_limits<Whole>::min());
    const double high = double(std::numeric_limits<Whole>::max());
    if (!(v > low && v < high))
        return v > 0 ? std::numeric_limits<Whole>::max() : std::numeric_limits<Whole>::min();
    return static_cast<Whole>(roundHalfEven(v));
}

} // namespace

QString runStampFromLine(const QString& line)
{
    const auto after = [&line](const QString& key, int skip, int count) {
        const qsizetype at = line.indexOf(key);
        return at < 0 ? QString() : line.mid(at + key.size() + skip, count);
    };
    return after(QStringLiteral(">"), 1, 4) + after(QStringLiteral("."), 0, 4) + QLatin1Char('_') +
           after(QStringLiteral("ACQ"), 0, 2) + after(QStringLiteral(":"), 0, 2);
}

QString findRunFolderName(const QString& projectFolder, const QString& stamp)
{
    if (stamp.isEmpty())
        return QString();
    for (const QString& name : listFolder(projectFolder, QStringLiteral("*"))) {
        if (!name.contains(QLatin1Char('.')) && name.startsWith(stamp, Qt::CaseInsensitive))
            return name;
    }
    return QString();
}

RunSetupRead readRecordedRunSetup(const QString& runFolder, Prompts& prompts)
{
    RunSetupRead read;
    const QString path = resolvePathIgnoringCase(runFolder + QStringLiteral("/subpj.dat"));
    // Its first three lines only: the name, then two short keyed values.
    StoredFile file = readStoredFile(path, {3, kLongestAcquisitionName, ReadReach::FirstLines}, veldoProjectsLog());
    read.file = file.result();
    if (file.isMissing())
        return read;
    const QStringList lines = file.lines();
    if (file.isSound() && lines.size() > 1 && lines.at(1).contains(QStringLiteral("acq_time="))) {
        const std::optional<std::int16_t> minutes = toInt16Strict(lines.at(1).mid(9));
        if (minutes)
            read.minutes = *minutes;
        else
            file.damageAt(1, QStringLiteral("holds no time in minutes"));
        read.file = file.result();
    }
    if (!file.isSound()) {
        read.status = RunSetupRead::Status::Damaged;
        return read;
    }
    if (!lines.isEmpty())
        read.acquisitionName = lines.at(0);

    if (lines.size() < 2) {
        const QString answer = prompts.input(kTimeQuestion);
        const double minutes = textValue(answer);
        const std::optional<std::int16_t> whole = roundedInt16(minutes);
        if (!(minutes > 0) || !whole) {
            read.status = RunSetupRead::Status::TimeRefused;
            return read;
        }
        read.minutes = *whole;
    }

    if (lines.size() < 3) {
        const QString answer = prompts.input(kFormatQuestion).toLower();
        static const QStringList accepted{QStringLiteral("w48"), QStringLiteral("w96f"), QStringLiteral("w24"),
                                          QStringLiteral("w12"), QStringLiteral("w6"),   QStringLiteral("p35")};
        if (!accepted.contains(answer)) {
            read.status = RunSetupRead::Status::FormatRefused;
            return read;
        }
        read.plateFormat = answer;
    } else if (lines.at(2).contains(QStringLiteral("plate_format="))) {
        read.plateFormat = lines.at(2).mid(13);
    }
    return read;
}

namespace {

// Tells the scans a run finished from one it was stopped in. Every finished
// scan holds a row of each well the run reads, in the same order; the last scan
// is finished when it holds each well the scans before it hold (a run of one
// scan: each well of the grid). Past the first scan, a well the run never
// reads (a camera whose columns no table gives) keeps no scan from being
// complete; it stays at 0 as before.
class ScanCompleteness {
public:
    explicit ScanCompleteness(int wells)
        : inScan_(static_cast<std::size_t>(wells), 0), beforeLast_(inScan_)
    {
    }

    void beginScan()
    {
        if (scans_ > 0) {
            heldBeforeLast_.push_back(held_);
            for (std::size_t w = 0; w < inScan_.size(); ++w)
                beforeLast_[w] = char(beforeLast_[w] | inScan_[w]);
        }
        std::fill(inScan_.begin(), inScan_.end(), 0);
        held_ = 0;
        ++scans_;
    }

    void holdRow(int well)
    {
        char& in = inScan_[static_cast<std::size_t>(well)];
        held_ += in ? 0 : 1;
        in = 1;
    }

    // How many scans from the first are complete: the reports and views end at
    // the last of them.
    int completeScans() const
    {
        if (scans_ == 0)
            return 0;
        if (scans_ == 1)
            return held_ == int(inScan_.size()) ? 1 : 0;
        const int wanted = int(std::count(beforeLast_.begin(), beforeLast_.end(), 1));
        for (int s = 0; s < scans_ - 1; ++s)
            if (heldBeforeLast_[static_cast<std::size_t>(s)] != wanted)
                return s;
        for (std::size_t w = 0; w < inScan_.size(); ++w)
            if (beforeLast_[w] && !inScan_[w])
                return scans_ - 1;
        return scans_;
    }

private:
    std::vector<char> inScan_;     // the current (last) scan's wells
    std::vector<char> beforeLast_; // the wells any scan before it holds
    std::vector<int> heldBeforeLast_; // each earlier scan's count of wells held
    int held_ = 0;
    int scans_ = 0;
};

// The tables cut after their first `scans` scans.
void keepScans(RunResults& run, int scans)
{
    if (scans >= run.scanCount())
        return;
    const std::size_t kept = static_cast<std::size_t>(scans);
    const std::size_t keptSlots = kept * static_cast<std::size_t>(run.wellsPerScan);
    run.scanTime.resize(kept);
    run.scanTemperature.resize(kept);
    run.wellReadTime.resize(keptSlots);
    run.wellActivity.resize(keptSlots);
}

FileReadResult readActivity(const QString& path, const PlateGrid& grid, RunResults& run, LongWorkPacer* pacer)
{
    run = RunResults{};
    run.wellsPerScan = std::max(grid.wells(), 0);
    RunFileLines file(path, veldoProjectsLog());
    if (!file.open())
        return file.result();
    std::vector<std::int64_t> lastTotal(static_cast<std::size_t>(run.wellsPerScan), 0);
    std::string line;
    for (int header = 0; header < 2; ++header)
        if (!file.next(line))
            return file.result();

    int scan = -1;
    // Which wells of the grid each scan holds a row of: a scan the run did not
    // finish (STOP lands in the middle of one) is no value and is not kept.
    ScanCompleteness completeness(run.wellsPerScan);
    RunActivityRow entry;
    while (nextLineAllowed(pacer) && nextActivityRow(file, line, entry)) {
        const std::string& name = entry.well;
        const int seconds = clampedRound<int>(entry.minutes * 60.0);
        const bool isA1 = name == "A1";
        if (isA1) {
            scan = run.addScan(seconds);
            completeness.beginScan();
            // An opened run's wells start at 0, not at "no value".
            std::fill(run.wellActivity.begin() + static_cast<std::ptrdiff_t>(run.slot(0, scan)), run.wellActivity.end(),
                      0.0);
        }
        if (name.empty() || scan < 0 || name == "well" || name == "Temperature")
            continue;
        const std::optional<int> number = wellColumnOfName(std::string_view(name));
        // A row or column outside the grid would land on another well's index: skipped.
        const int row = static_cast<unsigned char>(name[0]) - 'A';
        const int column = number ? *number - 1 : -1;
        if (row < 0 || row >= grid.rows || column < 0 || column >= grid.columns)
            continue;
        const int index = column * grid.rows + row;
        if (name[0] >= 'A' && name[0] <= 'H' && *number <= 16)
            run.wellReadTime[run.slot(index, scan)] = seconds;
        if (index < 1 && !isA1)
            continue;
        completeness.holdRow(index);
        // Totals of a long run pass 2^31: read and subtracted in 64 bits.
        const std::int64_t value = clampedRound<std::int64_t>(entry.value);
        std::int64_t& last = lastTotal[static_cast<std::size_t>(index)];
        run.wellActivity[run.slot(index, scan)] = scan == 0 ? value : double(value) - double(last);
        last = value;
    }
    // Nothing of a damaged file is used: no report or view of half a run.
    if (file.result().isDamaged()) {
        run = RunResults{};
        run.wellsPerScan = std::max(grid.wells(), 0);
        return file.result();
    }
    keepScans(run, completeness.completeScans());
    return file.result();
}

FileReadResult readTemperature(const QString& path, RunResults& run, LongWorkPacer* pacer)
{
    // A scan no reading reaches has none: no value the stage never gave is taken for one.
    std::fill(run.scanTemperature.begin(), run.scanTemperature.end(), std::numeric_limits<double>::quiet_NaN());
    RunFileLines file(path, veldoProjectsLog());
    if (!file.open())
        return file.result();
    std::string line;
    for (int header = 0; header < 2; ++header)
        if (!file.next(line))
            return file.result();
    const int scans = run.scanCount();
    int k = 0;
    double sum = 0.0;
    int count = 0;
    RunTemperatureRow row;
    while (k < scans && nextLineAllowed(pacer) && nextTemperatureRow(file, line, row)) {
        const double seconds = row.minutes * 60.0;
        const double temperature = row.reading;
        if (seconds > run.scanTime[static_cast<std::size_t>(k)]) {
            if (count > 0)
                run.scanTemperature[static_cast<std::size_t>(k)] = sum / count;
            ++k;
            sum = 0.0;
            count = 0;
            if (k >= scans)
                break;
        }
        run.scanTemperature[static_cast<std::size_t>(k)] = temperature;
        if (temperature > 0) {
            sum += temperature;
            ++count;
        }
    }
    if (file.result().isDamaged())
        std::fill(run.scanTemperature.begin(), run.scanTemperature.end(), 0.0);
    return file.result();
}

} // namespace

FileReadResult loadRecordedActivity(const QString& path, const PlateGrid& grid, RunResults& run)
{
    return readActivity(path, grid, run, nullptr);
}

FileReadResult loadRecordedActivity(const QString& path, const PlateGrid& grid, RunResults& run, LongWorkPacer& pacer)
{
    return readActivity(path, grid, run, &pacer);
}

FileReadResult loadRecordedTemperature(const QString& path, RunResults& run)
{
    return readTemperature(path, run, nullptr);
}

FileReadResult loadRecordedTemperature(const QString& path, RunResults& run, LongWorkPacer& pacer)
{
    return readTemperature(path, run, &pacer);
}

QString cutLastLinesText(const QStringList& paths)
{
    QStringList lines;
    for (const QString& path : paths)
        lines << QStringLiteral("The last line of ") + QDir::toNativeSeparators(path)
                     + QStringLiteral(" was cut off; it was left out.");
    return lines.join(QLatin1Char('\n'));
}

QStringList recordedRunGroupList(const WellGroupTable& groups, const PlateGrid& grid)
{
    std::array<int, kWellSlots> members{};
    for (int column = 0; column < grid.columns; ++column) {
        for (int row = 0; row < grid.rows; ++row) {
            const int well = column * grid.rows + row;
            if (well < 0 || well >= kWellSlots)
                continue;
            const int group = groups.wellGroup[static_cast<std::size_t>(well)];
            if (group >= 0 && group < kWellSlots)
                ++members[static_cast<std::size_t>(group)];
        }
    }
    QStringList entries;
    for (int group = 0; group <= 383; ++group) {
        if (members[static_cast<std::size_t>(group)] > 0)
            entries << formatNumber(group, QStringLiteral("000")) + QLatin1Char('_') +
                           groups.groupName[static_cast<std::size_t>(group)];
    }
    return entries;
}
