#include "projects/RecordedRun.h"

#include "core/LongWorkPacer.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/ProgramFolder.h"
#include "core/Rounding.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "projects/ProjectsLog.h"
#include "projects/SubpjInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// The numeric value of a well name's column ("A12"): the digits after its
// letter, as a name is read. No number field: those go through strictNumberValue.
double columnOfName(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    double v = 0.0;
    std::from_chars(s.data(), s.data() + i, v);
    return v;
}

// Each pair of blanks becomes one, left to right in one pass.
void halveBlankPairs(std::string& line)
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ')
            ++i;
        line[out++] = line[i];
    }
    line.resize(out);
}

// Reads a file line by line without its line ends; the header lines are skipped.
// A last line without its line end (a run cut off, a copy broken off) is no
// record: it is not handed out.
class LineReader {
public:
    explicit LineReader(const QString& path) : file_(path) {}
    bool open() { return file_.open(QIODevice::ReadOnly); }
    bool next(std::string& line)
    {
        line.clear();
        char buffer[4096];
        for (;;) {
            const qint64 n = file_.readLine(buffer, sizeof buffer);
            if (n <= 0)
                return false;
            line.append(buffer, static_cast<std::size_t>(n));
            if (line.back() == '\n')
                break;
        }
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        return true;
    }

private:
    QFile file_;
};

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

// A run file as its reader met it: missing, sound, or damaged at a line.
class RunFileRead {
public:
    explicit RunFileRead(const QString& path) : path_(path), reader_(path) {}

    // False, with the result said, when the file is missing or no file.
    bool open()
    {
        if (QFileInfo(path_).isDir()) {
            result_ = tracedDamage(path_, QStringLiteral("it is a folder"), veldoProjectsLog());
            return false;
        }
        if (!reader_.open()) {
            result_ = QFileInfo::exists(path_)
                ? tracedDamage(path_, QStringLiteral("it cannot be read"), veldoProjectsLog())
                : FileReadResult::missing(path_);
            return false;
        }
        // A run writes its headers when it starts: an empty file is none of a run's.
        if (QFileInfo(path_).size() == 0) {
            damage(QStringLiteral("it is empty"));
            return false;
        }
        return true;
    }
    bool next(std::string& line)
    {
        if (!reader_.next(line))
            return false;
        ++index_;
        return true;
    }
    // The number of a field of the current line; nothing, and the file
    // damaged there, for one that is no number.
    std::optional<double> number(std::string_view field)
    {
        const std::optional<double> v = strictNumberValue(field);
        if (!v)
            damage(noNumberCause(index_, QString::fromLatin1(field.data(), qsizetype(field.size()))));
        return v;
    }
    void damage(const QString& cause) { result_ = tracedDamage(path_, cause, veldoProjectsLog()); }
    void shortLine(int fields)
    {
        damage(shortLineCause(index_, fields));
    }
    const FileReadResult& result() const { return result_; }

private:
    QString path_;
    LineReader reader_;
    qsizetype index_ = -1;
    FileReadResult result_ = FileReadResult::sound(path_);
};

// A time field: minutes, with a decimal comma read as a point.
std::optional<double> minutesField(RunFileRead& file, std::string field)
{
    for (char& c : field)
        if (c == ',')
            c = '.';
    return file.number(field);
}

FileReadResult readActivity(const QString& path, const PlateGrid& grid, RunResults& run, LongWorkPacer* pacer)
{
    run = RunResults{};
    run.wellsPerScan = std::max(grid.wells(), 0);
    RunFileRead file(path);
    if (!file.open())
        return file.result();
    std::vector<std::int64_t> lastTotal(static_cast<std::size_t>(run.wellsPerScan), 0);
    std::string line;
    for (int header = 0; header < 2; ++header)
        if (!file.next(line))
            return file.result();

    int scan = -1;
    while (nextLineAllowed(pacer) && file.next(line)) {
        if (line.empty())
            continue;
        halveBlankPairs(line);
        const std::size_t t = line.find(' ');
        const std::size_t u = t == std::string::npos ? t : line.find(' ', t + 1);
        if (u == std::string::npos) {
            file.shortLine(3);
            break;
        }
        std::string name;
        for (std::size_t i = t + 1; i < u; ++i)
            if (line[i] != '"')
                name += line[i];
        const std::optional<double> minutes = minutesField(file, line.substr(0, t));
        if (!minutes)
            break;
        const int seconds = clampedRound<int>(*minutes * 60.0);

        const bool isA1 = name == "A1";
        if (isA1) {
            scan = run.addScan(seconds);
            // An opened run's wells start at 0, not at "no value".
            std::fill(run.wellActivity.begin() + static_cast<std::ptrdiff_t>(run.slot(0, scan)), run.wellActivity.end(),
                      0.0);
        }
        if (name.empty() || scan < 0 || name == "well" || name == "Temperature")
            continue;
        const double number = columnOfName(std::string_view(name).substr(1));
        // A row or column outside the grid would land on another well's index: skipped.
        const int row = static_cast<unsigned char>(name[0]) - 'A';
        const int column = clampedRound<int>(number - 1);
        if (row < 0 || row >= grid.rows || column < 0 || column >= grid.columns)
            continue;
        const int index = column * grid.rows + row;
        if (name[0] >= 'A' && name[0] <= 'H' && number > 0 && number <= 16)
            run.wellReadTime[run.slot(index, scan)] = seconds;
        if (index < 1 && !isA1)
            continue;
        // Totals of a long run pass 2^31: read and subtracted in 64 bits.
        const std::optional<double> total = file.number(std::string_view(line).substr(u + 1));
        if (!total)
            break;
        const std::int64_t value = clampedRound<std::int64_t>(*total);
        std::int64_t& last = lastTotal[static_cast<std::size_t>(index)];
        run.wellActivity[run.slot(index, scan)] = scan == 0 ? value : double(value) - double(last);
        last = value;
    }
    // Nothing of a damaged file is used: no report or view of half a run.
    if (file.result().isDamaged()) {
        run = RunResults{};
        run.wellsPerScan = std::max(grid.wells(), 0);
    }
    return file.result();
}

FileReadResult readTemperature(const QString& path, RunResults& run, LongWorkPacer* pacer)
{
    RunFileRead file(path);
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
    while (nextLineAllowed(pacer) && file.next(line) && k < scans) {
        if (line.empty())
            continue;
        halveBlankPairs(line);
        const std::size_t p = line.find(' ');
        if (p == std::string::npos) {
            file.shortLine(2);
            break;
        }
        const std::optional<double> minutes = minutesField(file, line.substr(0, p));
        const std::optional<double> reading = minutes ? minutesField(file, line.substr(p + 1)) : std::nullopt;
        if (!reading)
            break;
        const double seconds = *minutes * 60.0;
        const double temperature = *reading;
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
