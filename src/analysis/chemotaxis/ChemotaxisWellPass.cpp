#include "analysis/chemotaxis/ChemotaxisWellPass.h"

#include "analysis/AnalysisFileErrors.h"
#include "analysis/AnalysisLog.h"
#include "analysis/WellExtent.h"
#include "analysis/chemotaxis/ChemotaxisDataLine.h"
#include "analysis/chemotaxis/ChemotaxisLines.h"
#include "analysis/loader/WindowFileDamage.h"
#include "analysis/sequence/ChemotaxisPictures.h"
#include "analysis/sequence/SequenceImages.h"
#include "core/Clock.h"
#include "core/FreeSpace.h"
#include "core/NumberText.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/Rounding.h"
#include "core/StoredFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>

namespace {

const QString kErrorFile = QStringLiteral("error file");

// Where a pass meets a field that is no number: the file is named once, and
// the pass ends without using more of it.
class PassDamage {
public:
    PassDamage(const QString& path, const ChemotaxisLineReader& reader) : path_(path), reader_(reader) {}
    void noNumber(QByteArrayView field)
    {
        if (!found_)
            found_ = tracedDamage(path_, noNumberCause(reader_.index(), QString::fromLatin1(field)), veldoAnalysisLog());
    }
    bool found() const { return found_.has_value(); }
    // Says which file, and why; the pass fails.
    WellPassResult told(Prompts& prompts) const
    {
        prompts.message(found_->damageText());
        return WellPassResult::Failed;
    }

private:
    const QString& path_;
    const ChemotaxisLineReader& reader_;
    std::optional<FileReadResult> found_;
};

// A scan line's number; nothing, and the file damaged, when it is no number.
std::optional<qint32> scanNumber(QByteArrayView line, PassDamage& damage)
{
    const QByteArrayView field = chemotaxisAfterFirstComma(line).trimmed();
    const std::optional<double> v = chemotaxisFieldValue(field);
    if (!v) {
        damage.noNumber(field);
        return std::nullopt;
    }
    return qint32(std::clamp<double>(*v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

bool isField(const std::optional<QByteArrayView>& field, const char* name)
{
    return field && *field == QByteArrayView(name);
}

const ChemotaxisIndexKind* shownKind(const ChemotaxisSettings& s)
{
    const QString name = chemotaxisIndexName(s.analysisIndex, s.options);
    for (const ChemotaxisIndexKind& kind : kChemotaxisIndexKinds)
        if (name == QLatin1String(kind.indexName))
            return &kind;
    return nullptr;
}

// Before the first image: every pass writes one well image per scan, and every
// well of the format six index plots. When they would not fit, or their folder
// cannot be made, the message is shown and nothing is written.
bool makeRoomForImages(const ChemotaxisRun& run)
{
    const ChemotaxisFormat& f = run.format;
    const qint64 passes = qint64(6) * f.windowsPerCamera * f.wellsPerWindow;
    const qint64 wellImages = passes * (qint64(run.lastScan) + 1);
    const qint64 plots = qint64(f.wells) * qint64(kChemotaxisIndexKinds.size());
    const qint64 bytes = wellImages * run.view.wellpicture.bmpBytes().size() +
                         plots * run.view.progress2.bmpBytes().size();
    const SystemFreeSpace system;
    const FreeSpace& space = run.services.freeSpace ? *run.services.freeSpace : system;
    const QString tooBig = analysisImageRoomError(space, kErrorFile, run.imagesFolder,
                                                  wellImages + plots, bytes);
    if (!tooBig.isEmpty()) {
        run.services.prompts.message(tooBig);
        return false;
    }
    if (!makeFolder(run.imagesFolder)) {
        run.services.prompts.message(analysisWriteError(kErrorFile, run.imagesFolder));
        return false;
    }
    return true;
}

enum class FirstScan { Read, NoScanLine, NoTimeLine, Damaged };

// The window file's first scan line, then its time line.
FirstScan readFirstScan(ChemotaxisLineReader& reader, QByteArrayView& line, qint32& lastSeen, PassDamage& damage)
{
    while (reader.next(line)) {
        if (isField(chemotaxisFirstField(line), "scan")) {
            const std::optional<qint32> n = scanNumber(line, damage);
            if (!n)
                return FirstScan::Damaged;
            lastSeen = *n;
            const bool timed = reader.next(line) && isField(chemotaxisFirstField(line), "time[m]");
            return timed ? FirstScan::Read : FirstScan::NoTimeLine;
        }
    }
    return FirstScan::NoScanLine;
}

// The name of the k-th well of the first block, `line` left on its first line;
// empty when a line without a first field, or the file's end, comes first.
QByteArray kthWellName(ChemotaxisLineReader& reader, QByteArrayView& line, int k)
{
    QByteArray previous;
    int changes = 0;
    while (true) {
        std::optional<QByteArrayView> field;
        if (!reader.next(line) || !(field = chemotaxisFirstField(line)))
            return {};
        if (changes == 0 || *field != QByteArrayView(previous)) {
            ++changes;
            previous = field->toByteArray();
        }
        if (changes > k && !previous.isEmpty())
            return previous;
    }
}

// The well's extent from its lines of the first block. `pending`: `line` is
// the first line after the well's block.
struct FirstBlockExtent {
    WellExtent extent;
    bool pending = false;
    bool stopped = false;
};

FirstBlockExtent readWellExtent(ChemotaxisLineReader& reader, QByteArrayView& line, const QByteArray& wellName,
                                const ChemotaxisView& view)
{
    FirstBlockExtent read;
    WellExtentScan extentScan;
    extentScan.addLine(line);
    while (reader.next(line)) {
        if (!view.shown.running()) {
            read.stopped = true;
            return read;
        }
        if (chemotaxisFirstField(line) != QByteArrayView(wellName)) {
            read.pending = true;
            break;
        }
        extentScan.addLine(line);
    }
    read.stopped = !view.shown.running();
    read.extent = extentScan.extent();
    return read;
}

// The run's last scan from the rest of its first window file; nullopt, with
// the message shown, when a scan number lies past the file's scan lines.
std::optional<qint32> lastScanOfRun(ChemotaxisLineReader& reader, QByteArrayView& line, bool pending,
                                    qint32 lastSeen, Prompts& prompts, PassDamage& damage)
{
    qint64 scanLines = 1;
    bool next = pending || reader.next(line);
    for (; next; next = reader.next(line)) {
        if (isField(chemotaxisFirstField(line), "scan")) {
            const std::optional<qint32> n = scanNumber(line, damage);
            if (!n) {
                damage.told(prompts);
                return std::nullopt;
            }
            lastSeen = *n;
            ++scanLines;
        }
    }
    // Scans are numbered from 0 on: a last number past the file's scan
    // lines is a damaged line, not a run to size the tables by.
    if (lastSeen >= scanLines) {
        prompts.message(kErrorFile);
        return std::nullopt;
    }
    return lastSeen;
}

// One well's scans as its pass meets them: the grid and region sums of the
// scan being read, and at each scan's end its index, well image and plot.
class WellScans {
public:
    WellScans(ChemotaxisRun& run, const QString& well, const WellExtent& extent)
        : run_(run), well_(well), extent_(extent), kind_(shownKind(run.settings)),
          indexName_(kind_ ? QString::fromLatin1(kind_->indexName) : QString()),
          wellIndex_(chemotaxisWellIndex(well, run.format.rows))
    {
        grid_.lines = int(roundHalfEven(1.5 * extent.dataLineCount)) + 1;
        grid_.cells = int(roundHalfEven(1.5 * extent.dataWidth)) + 1;
        grid_.values.assign(size_t(grid_.lines) * size_t(grid_.cells), 0);
    }

    // The progress plot's frame, titled with the well, index and group.
    void drawPlotFrame()
    {
        const QString label =
            wellIndex_ >= 0 && wellIndex_ < kWellSlots ? run_.labels[size_t(wellIndex_)] : QString();
        DrawProgressPlotFrame(run_.view.progress,
                              well_ + QLatin1Char('[') + indexName_ + QStringLiteral("] G") + label, run_.lastScan);
        run_.view.shown.showLastScan(run_.lastScan);
        run_.view.shown.showScan(0);
    }

    bool inRun(qint32 n) const { return n >= 0 && n <= run_.lastScan; }
    qint32 scan() const { return scan_; }

    // A scan line: the scan read so far is closed, and `next` begins empty.
    bool beginScan(qint32 next)
    {
        if (!closeScan(next))
            return false;
        scan_ = next;
        sums_ = RegionSums{};
        std::fill(grid_.values.begin(), grid_.values.end(), 0);
        return true;
    }

    // One of the well's data lines of the scan being read; false, and the
    // file damaged, at a field that is no number.
    bool addLine(QByteArrayView line, PassDamage& damage)
    {
        const ChemotaxisDataLineRead read = readChemotaxisDataLine(line, extent_, position_, grid_, sums_);
        if (read.noNumber) {
            damage.noNumber(*read.noNumber);
            return false;
        }
        if (read && run_.sums.holds(wellIndex_, scan_))
            run_.sums.at(wellIndex_, scan_) = sums_;
        return true;
    }

    // The scan read so far ends, `next` shown as the one to come; false, with
    // the message shown, when an image cannot be saved.
    bool closeScan(qint32 next)
    {
        if (!inRun(scan_))
            return true;
        ChemotaxisView& view = run_.view;
        view.shown.showWell(well_);
        const double index = kind_ ? chemotaxisIndex(*kind_, sums_) : 0.0;
        const double minutes = run_.scanTimes[size_t(scan_)];
        extendIndexCurve(view.progress, run_.lastScan, scan_, previousIndex_, index, minutes);
        previousIndex_ = index;
        drawWellImage(view.wellpicture, WellImage{well_, minutes, extent_.dataLineCount, extent_.dataWidth, &grid_,
                                                  run_.settings.grey, run_.settings.redCross});
        view.shown.refresh();
        run_.services.clock.processEvents();
        QString unsaved;
        if (!saveWellImage(view.wellpicture, run_.imagesFolder, well_, scan_))
            unsaved = frameImageName(well_, scan_);
        else if (!saveIndexPlot(view.progress, run_.imagesFolder, indexName_, well_))
            unsaved = indexPlotName(indexName_, well_);
        if (!unsaved.isEmpty()) {
            run_.services.prompts.message(analysisWriteError(kErrorFile, QDir(run_.imagesFolder).filePath(unsaved)));
            return false;
        }
        view.shown.showScan(next);
        return true;
    }

private:
    ChemotaxisRun& run_;
    const QString& well_;
    const WellExtent& extent_;
    const ChemotaxisIndexKind* kind_;
    QString indexName_;
    int wellIndex_;
    WellGrid grid_;
    RegionSums sums_;
    int position_ = 0;
    double previousIndex_ = 0;
    qint32 scan_ = -1;
};

} // namespace

WellPassResult runChemotaxisWellPass(ChemotaxisRun& run, int camera, int window, int k)
{
    const ChemotaxisSettings& s = run.settings;
    const QString path = resolvePathIgnoringCase(
        QDir(s.runFolder).absoluteFilePath(QStringLiteral("wellactivity%1%2.csv").arg(camera).arg(window)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A camera without its window file, named.
        run.services.prompts.message(windowFileError(
            QFile::exists(path) ? tracedDamage(path, QStringLiteral("it cannot be read"), veldoAnalysisLog())
                                : FileReadResult::missing(path)));
        return WellPassResult::Failed;
    }
    ChemotaxisLineReader reader(file);
    QByteArrayView line;
    PassDamage damage(path, reader);

    qint32 lastSeen = -1;
    const FirstScan firstScan = readFirstScan(reader, line, lastSeen, damage);
    if (firstScan == FirstScan::Damaged)
        return damage.told(run.services.prompts);
    if (firstScan == FirstScan::NoScanLine)
        run.services.prompts.message(windowFileError(windowFileWithoutScan(path)));
    if (firstScan != FirstScan::Read)
        return WellPassResult::Failed;
    const QByteArray wellName = kthWellName(reader, line, k);
    if (wellName.isEmpty()) {
        run.services.prompts.message(QStringLiteral("File error c%1b%2.csv").arg(camera).arg(window));
        return WellPassResult::Failed;
    }
    const QString well = QString::fromLatin1(wellName);
    const FirstBlockExtent first = readWellExtent(reader, line, wellName, run.view);
    if (first.stopped)
        return WellPassResult::Stopped;

    // The first pass sizes the run from the first window file.
    if (camera == 0 && window == 0) {
        const std::optional<qint32> lastScan =
            lastScanOfRun(reader, line, first.pending, lastSeen, run.services.prompts, damage);
        if (!lastScan)
            return WellPassResult::Failed;
        run.lastScan = *lastScan;
        if (k == 0) {
            if (!makeRoomForImages(run))
                return WellPassResult::NothingWritten;
            run.sums = RegionTable(run.format.wells + 1, run.lastScan);
            run.scanTimes.assign(size_t(std::max<qint32>(0, run.lastScan + 1)), 0.0);
        }
    }

    WellScans scans(run, well, first.extent);
    scans.drawPlotFrame();
    if (!file.seek(0))
        return WellPassResult::Failed;
    // Well A1's time lines are the run's scan times.
    const bool timesFromHere = wellName == "A1";
    while (true) {
        if (!run.view.shown.running())
            return WellPassResult::Stopped;
        if (!reader.next(line)) {
            // The closing line, one above the last scan read.
            const qint32 scan = scans.scan();
            if (!scans.closeScan(scan == std::numeric_limits<qint32>::max() ? scan : scan + 1))
                return WellPassResult::Failed;
            break;
        }
        const std::optional<QByteArrayView> field = chemotaxisFirstField(line);
        if (!field)
            continue;
        if (*field == QByteArrayView("scan")) {
            const std::optional<qint32> n = scanNumber(line, damage);
            if (!n)
                return damage.told(run.services.prompts);
            if (!scans.beginScan(*n))
                return WellPassResult::Failed;
        } else if (*field == QByteArrayView("time[m]")) {
            if (timesFromHere && scans.inRun(scans.scan())) {
                // Its minutes in quotes, with a decimal point or the system's comma.
                const QByteArrayView after = chemotaxisAfterFirstComma(line);
                const QString text = QString::fromLatin1(after.toByteArray()).remove(QLatin1Char('"'));
                const std::optional<double> minutes = strictNumberValue(withDecimalPoint(text));
                if (!minutes) {
                    // Named as read, without its quotes: the cause quotes it once.
                    damage.noNumber(QByteArrayView(text.toLatin1()));
                    return damage.told(run.services.prompts);
                }
                run.scanTimes[size_t(scans.scan())] = *minutes;
            }
        } else if (*field == QByteArrayView(wellName) && scans.inRun(scans.scan())) {
            // Not before the first scan line, nor past the last scan.
            if (!scans.addLine(line, damage))
                return damage.told(run.services.prompts);
        }
    }
    return WellPassResult::Done;
}
