#include "analysis/WellActivityLoader.h"

#include "analysis/loader/ChunkLineReader.h"
#include "analysis/loader/RunReach.h"
#include "analysis/loader/WellActivityText.h"
#include "analysis/loader/WindowFileValues.h"

#include "analysis/loader/WindowFileDamage.h"
#include "analysis/AnalysisLog.h"

#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/Rounding.h"
#include "core/TextFile.h"
#include "plate/geometry/WellNumbering.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

const QString kProcessingError = QStringLiteral("Error processing files");
const QString kErrorFile = QStringLiteral("error file");
const QString kNotLoaded = QStringLiteral(" The heat map was not loaded.");
// The longest the window's thread waits for the reading threads before its events run again.
constexpr int kThreadWaitMs = 10;

// The cells of a pixel line: everything after its second comma, "-" or values.
struct PixelLine {
    std::optional<int> position;
    QByteArray cells; // ",c0,c1,..." : each cell after a comma
};

PixelLine pixelLine(const QByteArray& line)
{
    const qsizetype first = line.indexOf(',');
    const qsizetype second = line.indexOf(',', first + 1);
    PixelLine p;
    if (second < 0) {
        p.position = wholeNumber(line.mid(first + 1));
        return p;
    }
    p.position = wholeNumber(line.mid(first + 1, second - first - 1));
    p.cells = line.mid(second); // starts with its comma
    return p;
}

// Geometry of one well from its lines in the first block.
void measure(const std::vector<QByteArray>& lines, HeatWellGeometry& g)
{
    g.lineCount = 0;
    g.cellCount = 0;
    int firstCell = -1;
    bool seenData = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QByteArray cells = pixelLine(lines[i]).cells;
        bool data = false;
        for (const char ch : cells)
            if (ch != '-' && ch != ',') {
                data = true;
                break;
            }
        if (data) {
            ++g.lineCount;
            if (!seenData) {
                g.firstDataLine = int(i);
                seenData = true;
            }
        }
        int leading = 0;
        int values = 0;
        bool valueSeen = false;
        for (qsizetype k = 0; k < cells.size(); ++k) {
            if (cells[k] != ',')
                continue;
            const bool dash = k + 1 < cells.size() && cells[k + 1] == '-';
            const bool value = k + 1 < cells.size() && !dash;
            if (value) {
                ++values;
                valueSeen = true;
            } else if (!valueSeen && dash) {
                ++leading;
            }
        }
        if (values > 0) {
            if (firstCell < 0 || leading < firstCell)
                firstCell = leading;
            g.cellCount = std::max(g.cellCount, values);
        }
    }
    g.firstCell = std::max(firstCell, 0);
}

int wellIndex(const QByteArray& name, int rows)
{
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'Z')
        return -1;
    const std::optional<int> column = wellColumnOfName(std::string_view(name.constData(), size_t(name.size())));
    // A column past every plate is off the grid, and must not wrap round onto it.
    if (!column || *column < 1 || *column > kHeatMapWells)
        return -1;
    return (*column - 1) * rows + (name[0] - 'A');
}

// The user is told once which window file the load stopped at and why, the
// page's own words for the fault first when it has them: nothing of the load
// is kept, so no part of a map passes for the run's.
WellActivityLoad stoppedAt(WellActivityLoad outcome, const QString& words, const FileReadResult& read, Prompts& prompts)
{
    if (read.isMissing())
        qCDebug(veldoAnalysisLog).noquote() << "missing:" << read.path();
    const QString file = read.isMissing() ? read.missingText() : read.damageText();
    prompts.message((words.isEmpty() ? file : words + u'\n' + file) + kNotLoaded);
    return outcome;
}

// Names the file damaged by a field that is no number, in the line that starts at `lineStart`.
WellActivityLoad damaged(const QString& path, qint64 lineStart, const QByteArray& field, Prompts& prompts)
{
    return stoppedAt(WellActivityLoad::Damaged, QString(), windowFileDamage(path, lineStart, field), prompts);
}

const QLatin1String kCutMidLine("cut mid-line");

// A window file's scans are appended whole, each closed by an empty line: a
// file that does not end so was cut, and its last scan is not all there.
// Empty when it ends as written, kCutMidLine when its last line has no line
// end; the file's position is kept.
QString cutCause(QFile& file)
{
    const qint64 at = file.pos();
    const qint64 from = std::max<qint64>(file.size() - 4, 0);
    QByteArray tail;
    if (file.seek(from))
        tail = file.read(file.size() - from);
    const bool back = file.seek(at);
    if (!back || tail.size() != file.size() - from)
        return QStringLiteral("it cannot be read");
    if (tail.endsWith("\r\n"))
        tail.chop(2);
    else if (tail.endsWith('\n') || tail.endsWith('\r'))
        tail.chop(1);
    else
        return QString(kCutMidLine);
    if (!tail.endsWith('\n') && !tail.endsWith('\r'))
        return QStringLiteral("its last scan ends without the empty line that closes it");
    return QString();
}

// Where the values of a window file are cut into stretches read at once:
// each starts at a "scan," line. A file below two stretches' worth is one.
std::vector<qint64> stretchStarts(QFile& file, qint64 from, char lineEnd, const WellActivityLoadTuning& tuning)
{
    const qint64 size = file.size();
    const int wanted = int(std::min<qint64>(tuning.maxStretches > 0 ? tuning.maxStretches : QThread::idealThreadCount(),
                                            (size - from) / std::max<qint64>(tuning.minStretchBytes, 1)));
    std::vector<qint64> starts{from};
    const QByteArray mark = QByteArray(1, lineEnd) + "scan,";
    for (int k = 1; k < wanted; ++k) {
        qint64 at = std::max(from + (size - from) * k / wanted, starts.back()) - 1;
        // The next scan line at or after the cut.
        qint64 found = -1;
        while (found < 0 && at < size && file.seek(at)) {
            const QByteArray window = file.read(1 << 16);
            if (window.size() < mark.size())
                break;
            const qsizetype hit = window.indexOf(mark);
            if (hit >= 0)
                found = at + hit + 1;
            else
                at += window.size() - (mark.size() - 1);
        }
        if (found <= starts.back())
            break;
        starts.push_back(found);
    }
    return starts;
}

// Reads each stretch on its own thread, the first with the positions known.
// Given the window's events, the window's thread reads nothing itself: it
// lets them run, waiting for the threads at most kThreadWaitMs at a time, until
// every thread is done. Each thread fills its own part alone, so what is read
// does not depend on who waits.
std::vector<WindowFileValues> readStretches(const QString& path, const std::vector<qint64>& starts, qint64 end,
                                           const WindowFileShape& shape, const std::function<void()>& processEvents)
{
    std::vector<WindowFileValues> parts(starts.size());
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    size_t done = 0;
    const auto read = [&](size_t k) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(starts[k])) {
            parts[k].failed = true;
        } else {
            ChunkLineReader reader(file, k + 1 < starts.size() ? starts[k + 1] : end, shape.lineEnd);
            readWindowFileValues(reader, shape, k == 0, parts[k]);
        }
        const std::lock_guard lock(doneMutex);
        ++done;
        doneChanged.notify_one();
    };
    std::vector<std::thread> threads;
    for (size_t k = processEvents ? 0 : 1; k < starts.size(); ++k)
        threads.emplace_back(read, k);
    if (processEvents) {
        // At least once a file, so a stop or close asked meanwhile is seen before the next.
        std::unique_lock lock(doneMutex);
        do {
            lock.unlock();
            processEvents();
            lock.lock();
        } while (!doneChanged.wait_for(lock, std::chrono::milliseconds(kThreadWaitMs),
                                       [&] { return done == starts.size(); }));
    } else {
        read(0);
    }
    for (std::thread& t : threads)
        t.join();
    return parts;
}

// A window file the load reads, or one the run should have written.
struct WindowSlot {
    int camera = 0;
    int window = 0;
    QString path;
    bool present = false;
    bool tookFrames = false;  // its lastread<c><w>.csv: the run took the window's frames
    std::optional<int> last;  // its last scan line
};

// The windows a load reads and how far the run got in them, from the last
// scan line of each.
struct RunScans {
    std::vector<WindowSlot> windows; // camera by camera, window by window
    std::optional<int> runLast;    // camera 0's first window's last scan: lastScan
    int unfinishedScan = -1;       // runLast, when some window file lacks it
};

const QString kNoFinishedScan = QStringLiteral(
    "The run was stopped during its first scan: no scan of it was finished, so it has no map to draw.");

// The run's cameras are those that wrote a window file or took frames (a
// camera the run did not use does neither). The run stops between two
// windows: the files it reached in its last scan hold that scan, the others
// end a scan before. So the run finished the scans every file holds; the one
// after them, which camera 0's and some others hold, is no value: the scan
// views never show it (view k shows scan k - 1), and the sums leave it out.
// A file that ends earlier was cut.
RunScans planRun(const QDir& folder, const HeatMapLayout& layout)
{
    RunScans plan;
    for (int camera = 0; camera < 6; ++camera) {
        const bool wrote = !folder.entryList({QStringLiteral("wellactivity%1*.csv").arg(camera)}, QDir::Files).isEmpty();
        const bool took = !folder.entryList({QStringLiteral("lastread%1*.csv").arg(camera)}, QDir::Files).isEmpty();
        // Camera 0's first window sizes the tables: without it nothing can be read.
        if (camera > 0 && !wrote && !took)
            continue;
        for (int window = 0; window < layout.windows; ++window) {
            WindowSlot slot{camera, window,
                            folder.filePath(QStringLiteral("wellactivity%1%2.csv").arg(camera).arg(window)), false,
                            QFileInfo::exists(folder.filePath(QStringLiteral("lastread%1%2.csv").arg(camera).arg(window))),
                            std::nullopt};
            slot.present = QFileInfo::exists(slot.path);
            if (slot.present)
                slot.last = lastScanLine(slot.path);
            plan.windows.push_back(slot);
        }
    }
    plan.runLast = plan.windows.front().last;
    if (!plan.runLast)
        return plan; // camera 0's first file is named where it is read
    for (const WindowSlot& slot : plan.windows)
        if (slot.last && *slot.last == *plan.runLast - 1)
            plan.unfinishedScan = *plan.runLast;
    return plan;
}

class Loader {
public:
    Loader(HeatMapData& d, const QString& format, const HeatMapLayout& layout, const WellActivityLoadTuning& tuning,
           Prompts& prompts, const std::function<void()>& processEvents, int unfinishedScan)
        : d_(d), format_(format), layout_(layout), tuning_(tuning), prompts_(prompts), processEvents_(processEvents),
          unfinishedScan_(unfinishedScan)
    {
    }

    // One window file: Loaded to go on with the next.
    WellActivityLoad readWindow(const QString& path, int camera, int window, bool sizesTables);

private:
    bool allocate();

    HeatMapData& d_;
    const QString& format_;
    const HeatMapLayout& layout_;
    const WellActivityLoadTuning& tuning_;
    Prompts& prompts_;
    const std::function<void()>& processEvents_;
    int unfinishedScan_;
};

bool Loader::allocate()
{
    const HeatWellGeometry& a1 = d_.geometry[0];
    d_.lastLine = int(roundHalfEven(a1.lineCount * 1.5));
    d_.lastCell = int(roundHalfEven(a1.cellCount * 1.5));
    d_.sumActivity.assign(size_t(d_.wells) * size_t(d_.lastLine + 1) * size_t(d_.lastCell + 1), 0);
    d_.scanMinutes.clear();
    return true;
}

WellActivityLoad Loader::readWindow(const QString& path, int camera, int window, bool sizesTables)
{
    QFile file(path);
    // The first window file sizes the tables: without it nothing loads.
    const auto unread = [&] {
        const FileReadResult read = QFile::exists(path)
                                        ? tracedDamage(path, QStringLiteral("it cannot be read"), veldoAnalysisLog())
                                        : FileReadResult::missing(path);
        return sizesTables ? stoppedAt(WellActivityLoad::ErrorFile, kErrorFile, read, prompts_)
                           : stoppedAt(WellActivityLoad::ProcessingError, kProcessingError, read, prompts_);
    };
    const auto fault = [&](WellActivityLoad outcome, const QString& words, const QString& cause) {
        return stoppedAt(outcome, words, tracedDamage(path, cause, veldoAnalysisLog()), prompts_);
    };
    if (!file.open(QIODevice::ReadOnly))
        return unread();
    HeatMapData::WindowFile record{path, {}, '\n', {}};

    // The first scan line and its time line.
    if (!skipByteOrderMark(file))
        return unread();
    record.lineEnd = lineEndOf(file);
    const auto readLine = [&file, lineEnd = record.lineEnd]() {
        QByteArray l;
        if (lineEnd == '\n') {
            l = file.readLine();
        } else {
            // CR line ends: the first block is read a character at a time.
            char c = 0;
            while (file.getChar(&c) && c != '\r')
                l += c;
            if (c == '\r' && file.peek(&c, 1) == 1 && c == '\n')
                file.getChar(&c);
        }
        while (l.endsWith('\n') || l.endsWith('\r'))
            l.chop(1);
        return l;
    };
    qint64 offset = 0;
    std::optional<int> scan;
    while (!file.atEnd()) {
        offset = file.pos();
        const QByteArray l = readLine();
        if (firstField(l) == "scan") {
            const QByteArray number = afterFirstComma(l);
            scan = wholeNumber(number);
            if (!scan && !strictNumberValue(std::string_view(number.constData(), size_t(number.size()))))
                return damaged(path, offset, number, prompts_);
            break;
        }
    }
    if (!scan)
        return stoppedAt(WellActivityLoad::ErrorFile, kErrorFile, windowFileWithoutScan(path), prompts_);
    const QByteArray timeLine = readLine();
    if (firstField(timeLine) != "time[m]")
        return fault(WellActivityLoad::NoTimeLine, kErrorFile,
                     QStringLiteral("its first \"scan\" line is not followed by its \"time[m]\" line"));
    if (const QString cut = cutCause(file); cut == kCutMidLine)
        return stoppedAt(WellActivityLoad::Damaged, QString(),
                         windowFileFault(path, file.size(),
                                         QStringLiteral("breaks off in the middle: the file was cut short there")),
                         prompts_);
    else if (!cut.isEmpty())
        return fault(WellActivityLoad::Damaged, QString(), cut);

    // The first block: the window's wells in file order, with their lines.
    std::vector<WindowFileWell> windowWells;
    std::vector<std::vector<QByteArray>> blockLines;
    qint64 faultyLine = -1; // a line without a comma where a well's line belongs
    while (!file.atEnd()) {
        const qint64 lineStart = file.pos();
        const QByteArray l = readLine();
        const std::optional<QByteArray> name = firstField(l);
        // The block ends at the next scan line: an empty line inside it holds
        // no value and is read past, as the values are.
        if (!name) {
            if (!l.isEmpty() && windowWells.size() < size_t(layout_.wellsPerWindow) && faultyLine < 0)
                faultyLine = lineStart;
            continue;
        }
        if (*name == "scan")
            break;
        if (windowWells.empty() || windowWells.back().name != *name) {
            windowWells.push_back({*name, -1, {}});
            blockLines.emplace_back();
        }
        blockLines.back().push_back(l);
    }
    const int usable = std::min(int(windowWells.size()), layout_.wellsPerWindow);
    for (int k = 0; k < usable; ++k) {
        measure(blockLines[size_t(k)], windowWells[size_t(k)].g);
        windowWells[size_t(k)].well = wellIndex(windowWells[size_t(k)].name, layout_.rows);
        // A well the format does not have has no place in the sums.
        if (windowWells[size_t(k)].well < 0 || windowWells[size_t(k)].well >= std::min(d_.wells, kHeatMapWells))
            return fault(WellActivityLoad::ProcessingError, kProcessingError,
                         QStringLiteral("its first scan holds the well \"") +
                             QString::fromLatin1(windowWells[size_t(k)].name) + QStringLiteral("\", which a ") +
                             format_ + QStringLiteral(" plate does not have"));
        windowWells[size_t(k)].g.file = int(d_.files.size());
        d_.geometry[size_t(windowWells[size_t(k)].well)] = windowWells[size_t(k)].g;
    }
    if (sizesTables && usable > 0)
        allocate();
    if (!d_.loaded())
        return fault(WellActivityLoad::ErrorFile, kErrorFile, QStringLiteral("its first scan holds no well"));
    const QString fileError = QStringLiteral("File error c%1b%2.csv").arg(camera).arg(window);
    if (faultyLine >= 0)
        return stoppedAt(WellActivityLoad::FileError, fileError,
                         windowFileFault(path, faultyLine, QStringLiteral("holds no comma where a well's line belongs")),
                         prompts_);
    if (int(windowWells.size()) < layout_.wellsPerWindow)
        return fault(WellActivityLoad::FileError, fileError,
                     QStringLiteral("its first scan holds %1 of the window's %2 wells")
                         .arg(windowWells.size())
                         .arg(layout_.wellsPerWindow));
    windowWells.resize(size_t(usable));

    // The values, from the first scan line on, in stretches read at once and
    // joined in file order. A stretch that met a well's "keep the last
    // position" line before any position of it cannot be read apart: then the
    // file is read again in one piece.
    WindowFileShape shape;
    shape.wells = windowWells;
    shape.holdsA1 = std::any_of(windowWells.begin(), windowWells.end(), [](const WindowFileWell& w) { return w.name == "A1"; });
    shape.sizesTables = sizesTables;
    shape.lastScan = d_.lastScan;
    shape.unfinishedScan = unfinishedScan_;
    shape.lineEnd = record.lineEnd;
    shape.formatWells = d_.wells;
    shape.lastLine = d_.lastLine;
    shape.lastCell = d_.lastCell;
    std::vector<WindowFileValues> parts =
        readStretches(path, stretchStarts(file, offset, record.lineEnd, tuning_), file.size(), shape, processEvents_);
    if (std::any_of(parts.begin() + 1, parts.end(), [](const WindowFileValues& p) { return p.lostPosition; }))
        parts = readStretches(path, {offset}, file.size(), shape, processEvents_);

    // The first fault in file order names the file; nothing of it is used.
    for (const WindowFileValues& part : parts) {
        if (part.damagedLine >= 0)
            return damaged(path, part.damagedLine, part.damagedField, prompts_);
        if (part.failed)
            return stoppedAt(WellActivityLoad::ProcessingError, kProcessingError,
                             windowFileFault(path, part.failedLine,
                                             part.failure.isEmpty() ? QStringLiteral("it cannot be read") : part.failure),
                             prompts_);
    }
    for (const WindowFileValues& part : parts) {
        for (size_t k = 0; k < part.sums.size(); ++k)
            d_.sumActivity[k] += part.sums[k];
        d_.maxScanActivity = std::max(d_.maxScanActivity, part.maxScanActivity);
        for (const auto& [n, at] : part.scanStarts) {
            if (record.scanOffsets.size() <= size_t(n))
                record.scanOffsets.resize(size_t(n) + 1, -1);
            record.scanOffsets[size_t(n)] = at;
        }
        for (const auto& [n, minutes] : part.scanMinutes) {
            if (d_.scanMinutes.size() <= size_t(n))
                d_.scanMinutes.resize(size_t(n) + 1, 0.0);
            d_.scanMinutes[size_t(n)] = minutes;
        }
    }
    d_.files.push_back(std::move(record));
    return WellActivityLoad::Loaded;
}

} // namespace

HeatMapLayout heatMapLayout(const QString& plateFormat)
{
    if (plateFormat == QLatin1String("w24"))
        return {2, 2, 24, 4};
    if (plateFormat == QLatin1String("w6") || plateFormat == QLatin1String("p35"))
        return {1, 1, 6, 2};
    return {};
}

QString heatMapFormatRefusal(const QString& plateFormat)
{
    if (heatMapLayout(plateFormat).windows > 0)
        return QString();
    return QStringLiteral("The heat map is drawn for runs of w6, p35 and w24 only; this run is ") + plateFormat +
           QStringLiteral(". Nothing was loaded.");
}

WellActivityLoad LoadWellActivityFiles(const QString& runFolder, const QString& plateFormat, HeatMapData& data,
                                       const WellActivityLoadView& view, Prompts& prompts,
                                       const WellActivityLoadTuning& tuning)
{
    data = HeatMapData{};
    const HeatMapLayout layout = heatMapLayout(plateFormat);
    data.wells = layout.wells;
    if (layout.windows == 0) {
        // Its files hold movement the map has no squares for: no empty grid passes for its map.
        prompts.message(heatMapFormatRefusal(plateFormat));
        return WellActivityLoad::NotDrawn;
    }
    // A load that stops short keeps nothing: what was read of a part of the
    // wells would be drawn and exported as the whole run.
    const auto shortOf = [&](WellActivityLoad outcome) {
        data = HeatMapData{};
        data.wells = layout.wells;
        return outcome;
    };
    const QDir folder(runFolder);
    const RunScans plan = planRun(folder, layout);
    data.lastScan = plan.runLast.value_or(kMostScans);
    Loader loader(data, plateFormat, layout, tuning, prompts, view.processEvents, plan.unfinishedScan);
    bool unreached = false; // a window of the first scan the run did not come to
    for (const WindowSlot& slot : plan.windows) {
        if (view.stopRequested && view.stopRequested())
            return shortOf(WellActivityLoad::Stopped);
        const bool sizesTables = slot.camera == 0 && slot.window == 0;
        if (!slot.present && !sizesTables) {
            // The run took the window's frames, or went on past its first scan:
            // its file belongs to the run's map.
            if (slot.tookFrames || plan.runLast.value_or(1) > 0) {
                prompts.message(FileReadResult::missing(slot.path).missingText() +
                                QStringLiteral(" Camera %1 took part in the run.").arg(slot.camera) + kNotLoaded);
                return shortOf(WellActivityLoad::Missing);
            }
            unreached = true;
            continue;
        }
        const WellActivityLoad r = loader.readWindow(slot.path, slot.camera, slot.window, sizesTables);
        if (r != WellActivityLoad::Loaded)
            return shortOf(r);
        if (plan.runLast && slot.last && *slot.last < *plan.runLast - 1) {
            const FileReadResult cut =
                tracedDamage(slot.path,
                             QStringLiteral("it ends at scan %1, while %2 goes on to scan %3")
                                 .arg(*slot.last)
                                 .arg(QFileInfo(plan.windows.front().path).fileName())
                                 .arg(*plan.runLast),
                             veldoAnalysisLog());
            prompts.message(cut.damageText() + kNotLoaded);
            return shortOf(WellActivityLoad::Damaged);
        }
        if (view.progress)
            view.progress(QString::number(roundHalfEven(slot.camera / 6.0 * 100)) + QStringLiteral("% Read"));
        if (view.processEvents)
            view.processEvents();
    }
    if (!plan.runLast && !data.files.empty())
        data.lastScan = std::max(int(data.files.front().scanOffsets.size()) - 1, 0);
    // In the first scan a camera not yet reached has no file, as one not in
    // use: the run's current_activity.txt says whether it was finished.
    if (plan.runLast == 0) {
        bool whole = !unreached;
        if (whole) {
            QStringList wells;
            for (int n = 0; n < layout.wells; ++n)
                wells << wellName(n % layout.rows, n / layout.rows);
            const FirstScanRows rows = firstScanRows(runFolder, wells);
            if (!rows.file.isSound()) {
                prompts.message((rows.file.isMissing() ? rows.file.missingText() : rows.file.damageText()) +
                                QStringLiteral(" It tells whether the run finished its first scan.") + kNotLoaded);
                return shortOf(rows.file.isMissing() ? WellActivityLoad::Missing : WellActivityLoad::Damaged);
            }
            whole = rows.whole;
        }
        if (!whole) {
            prompts.message(kNoFinishedScan + kNotLoaded);
            return shortOf(WellActivityLoad::NoFinishedScan);
        }
    }
    for (const qint64 sum : data.sumActivity)
        data.maxSumActivity = std::max(data.maxSumActivity, sum);
    if (view.progress)
        view.progress(QStringLiteral("100% OK"));
    return WellActivityLoad::Loaded;
}
