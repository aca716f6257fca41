/*
 * Prepares a camera run from the plate geometry tables. It checks that the table files exist and
 * are undamaged, checks each camera's span of columns and row windows, and picks the camera speed
 * and exposure from the tallest window. It then builds the per-camera well masks and the
 * per-window pixel lists into the RunRecord. ConfigureCamerasForFormat is the entry point: it
 * resets the record first, stops at the first fault with a single "Configuration error" message
 * and -1, and returns 1 on success. The mask pass uses each rectangle's share of its well, on a 0
 * to 100 scale, to decide which pixels fall inside the well's ellipse.
 */
#include "acquisition/run/CameraRunSetup.h"

#include "acquisition/CameraWindowSelection.h"
#include "core/Console.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/Rounding.h"
#include "link/commands/CameraValues.h"
#include "projects/ProjectSetup.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

constexpr int kMaskMargin = 4; // pixels left out at a well's rim
// The highest pixel index along a frame side.
constexpr int kFrameLast = RunSetup::kFrameSide - 1;

// Heights up to upTo take this choice. The first entry that fits wins, so a table must list its
// heights in rising order.
struct Step {
    int upTo;
    CameraSpeedChoice choice;
};

constexpr Step kGeneration1[] = {{50, {1, 7}}, {65, {2, 6}}, {100, {3, 5}}, {120, {4, 4}}, {140, {5, 3}},
                                 {160, {6, 2}}};
constexpr Step kGeneration2[] = {{50, {1, 7}}, {65, {2, 6}}, {90, {3, 5}}, {114, {4, 4}}, {133, {5, 3}},
                                 {151, {6, 2}}, {170, {7, 1}}};

// For example, generation 1 with height 110 passes 50, 65 and 100 and stops at 120, giving its
// choice. A height of 200 fits no entry and gets `above`.
template <size_t N>
CameraSpeedChoice pick(const Step (&steps)[N], int height, CameraSpeedChoice above)
{
    for (const Step& s : steps)
        if (height <= s.upTo)
            return s.choice;
    return above;
}

// The camera-relative column and window counts of a camera, when they fit the tables.
struct CameraSpan {
    bool seesWells = false;
    // Both counts default to 1, so a camera that sees nothing still gets one empty window.
    int columns = 1; // lastColumn - firstColumn + 1
    int windows = 1; // lastRow - firstRow + 1
};

// Which table a set-up could not use.
enum class TableFault { None, WellTable, ColumnFile, RowFile };

struct SpanCheck {
    CameraSpan span;
    TableFault fault = TableFault::None;
    QString cause; // what the table holds that no run can use
};

// A start before its end, both inside the frame.
bool isPixelRange(int start, int end)
{
    // start < end is strict, so a range whose start equals its end is refused, and end may be
    // kFrameLast itself.
    return 0 <= start && start < end && end <= kFrameLast;
}

// Returns the first fault found, checking in this order: presence in both tables, counts, pixel
// ranges, then sent ranges.
SpanCheck spanOf(const PlateGeometry& g, int camera)
{
    const auto c = size_t(camera);
    SpanCheck check;
    CameraSpan& span = check.span;
    const QString cam = QStringLiteral("camera ") + QString::number(camera);
    // Records the fault and its cause and returns a copy of the check, so each early return
    // carries them.
    const auto fault = [&check](TableFault f, const QString& cause) {
        check.fault = f;
        check.cause = cause;
        return check;
    };
    // A negative first column or row means the camera is absent from that table.
    const bool hasColumns = g.firstColumn[c] >= 0;
    const bool hasRows = g.firstRow[c] >= 0;
    if (!hasColumns && !hasRows)
        return check; // a camera that sees nothing still passes through one empty window
    // A camera in one table only, or an empty window, means a damaged table:
    // a run on it would read the wrong pixels for its wells.
    if (!hasColumns)
        return fault(TableFault::ColumnFile, QStringLiteral("it gives ") + cam + QStringLiteral(" no columns, its row file rows"));
    if (!hasRows)
        return fault(TableFault::RowFile, QStringLiteral("it gives ") + cam + QStringLiteral(" no rows, its column file columns"));
    span.seesWells = true;
    // For example, first column 2 and last column 5 give 4 columns.
    span.columns = g.lastColumn[c] - g.firstColumn[c] + 1;
    span.windows = g.lastRow[c] - g.firstRow[c] + 1;
    if (span.columns < 1 || span.columns > kSpcColumns)
        return fault(TableFault::ColumnFile, QStringLiteral("it gives ") + cam + QLatin1Char(' ')
                                                 + QString::number(span.columns) + QStringLiteral(" columns"));
    if (span.windows < 1 || span.windows > kSpcRows)
        return fault(TableFault::RowFile, QStringLiteral("it gives ") + cam + QLatin1Char(' ')
                                              + QString::number(span.windows) + QStringLiteral(" rows"));
    for (size_t k = 0; k < size_t(span.columns); ++k)
        if (!isPixelRange(g.columnStart[c][k], g.columnEnd[c][k]))
            return fault(TableFault::ColumnFile, QStringLiteral("column ") + QString::number(k + 1) + QStringLiteral(" of ")
                                                     + cam + QStringLiteral(" lies outside its frame"));
    for (size_t w = 0; w < size_t(span.windows); ++w)
        if (!isPixelRange(g.rowStart[c][w], g.rowEnd[c][w]))
            return fault(TableFault::RowFile, QStringLiteral("row ") + QString::number(w + 1) + QStringLiteral(" of ") + cam
                                                  + QStringLiteral(" lies outside its frame"));
    // Each window must also fit the range it is sent in: a row ending past
    // pixel 183 would be sent with a negative first pixel.
    for (int w = 0; w < span.windows; ++w) {
        // Each window is checked as it would be sent, on both axes. An x fault blames the column
        // file and a y fault the row file.
        const CameraWindow sent = sentCameraWindow(g, camera, w);
        const QString window = QStringLiteral("window ") + QString::number(w + 1) + QStringLiteral(" of ") + cam
                               + QStringLiteral(" does not fit the range it is sent in");
        if (!windowRangeFits(sent.xini, sent.xfin))
            return fault(TableFault::ColumnFile, window);
        if (!windowRangeFits(sent.yini, sent.yfin))
            return fault(TableFault::RowFile, window);
    }
    return check;
}

struct Rectangle {
    int xStart = 0;
    int yStart = 0;
    int width = 0;  // columnEnd - columnStart
    int height = 0; // rowEnd - rowStart
    int colIni = 0, colEnd = 0, rowIni = 0, rowEnd = 0;
    int dataIndex = 0;
    QString name;
};

// Column k gives the x placement and window w the y placement. The per-(camera, column, window)
// tables give the well part, data index and name.
Rectangle rectangleOf(const PlateGeometry& g, int c, int k, int w)
{
    const auto cc = size_t(c), kk = size_t(k), ww = size_t(w);
    Rectangle r;
    r.xStart = g.columnStart[cc][kk];
    r.yStart = g.rowStart[cc][ww];
    r.width = g.columnEnd[cc][kk] - g.columnStart[cc][kk];
    r.height = g.rowEnd[cc][ww] - g.rowStart[cc][ww];
    r.colIni = g.spcColIni[cc][kk][ww];
    r.colEnd = g.spcColEnd[cc][kk][ww];
    r.rowIni = g.spcRowIni[cc][kk][ww];
    r.rowEnd = g.spcRowEnd[cc][kk][ww];
    r.dataIndex = g.spcDataIndex[cc][kk][ww];
    r.name = g.spcWellName[cc][kk][ww];
    return r;
}

// A rectangle the mask pass can work on: parts that span something, a data index
// the per-well tables hold and every pixel inside the frame.
bool usable(const Rectangle& r)
{
    // A part whose start equals its end spans nothing. Rejecting it also keeps WellEllipse from
    // dividing by zero.
    if (r.colIni == r.colEnd || r.rowIni == r.rowEnd)
        return false;
    if (r.dataIndex < 0 || r.dataIndex >= kRunWells)
        return false;
    // A negative size gives zero iterations in the mask loops, so no pixel is written.
    if (r.width < 0 || r.height < 0)
        return true; // no pixels to place
    // The loops run x up to width inclusive, so the last pixel, at xStart+width, must still be at
    // most kFrameLast; the same holds for y.
    return r.xStart >= 0 && r.yStart >= 0 && r.xStart + r.width <= kFrameLast && r.yStart + r.height <= kFrameLast;
}

// Whether pixel (x, y) of the rectangle lies inside the well's elliptical mask.
class WellEllipse {
public:
    // The diameters scale the rectangle up to a whole well. A part from 0 to 50 of height 40 gives
    // diaY = 100/50*40 = 80. rx is half the x diameter less the margin.
    explicit WellEllipse(const Rectangle& r)
        : r_(r)
        , diaY_(100.0 / std::abs(r.rowIni - r.rowEnd) * r.height)
        , diaX_(100.0 / std::abs(r.colIni - r.colEnd) * r.width)
        , cy_(double(roundHalfEven(diaY_ / 2)))
        , rx_(diaX_ / 2 - kMaskMargin)
    {
    }

    // yHalf of a line x; meaningless when diaX is not above 0.
    double halfHeight(int x) const
    {
        // For a whole well (column 0 to 100, width 80, diaX 80), x = 40 gives dx = 0. For a part
        // starting past 0 (width 40, diaX 80), dx = 40 - |40 - x| equals x, so x = 0 is the well's
        // centre.
        const double fromCentre = std::abs(diaX_ / 2 - x);
        const double dx = r_.colIni == 0 ? fromCentre : r_.width - fromCentre;
        // The half-height on a circle of radius rx is rounded half-even, then scaled by diaY/diaX
        // onto the ellipse.
        const double h = double(roundHalfEven(std::sqrt(std::abs(rx_ * rx_ - dx * dx))));
        return h * diaY_ / diaX_;
    }

    bool inside(int x, int y, double yHalf) const
    {
        // A rectangle with no x diameter holds no pixels.
        if (!(diaX_ > 0))
            return false;
        // The vertical test depends on the row part. Part 0 to 100 is centred on cy, part 0 to 50
        // keeps y <= yHalf, and part 50 to 100 keeps y >= height - yHalf. Any other part matches
        // no case and gives no pixels.
        bool vertical = false;
        if (r_.rowIni == 0 && r_.rowEnd == 100)
            vertical = cy_ - yHalf <= y && y <= cy_ + yHalf;
        else if (r_.rowIni == 0 && r_.rowEnd == 50)
            vertical = y <= yHalf;
        else if (r_.rowIni == 50 && r_.rowEnd == 100)
            vertical = y >= r_.height - yHalf;
        if (!vertical)
            return false;
        // A part starting at column 0 keeps the margin from both ends of the diameter. A part
        // starting at 50 or later keeps it only at its far edge. Other starts give none.
        if (r_.colIni == 0)
            return kMaskMargin <= x && x <= diaX_ - kMaskMargin;
        if (r_.colIni >= 50)
            return x <= r_.width - kMaskMargin;
        return false;
    }

    bool hasWidth() const { return diaX_ > 0; }

private:
    Rectangle r_;
    double diaY_;
    double diaX_;
    double cy_;
    double rx_;
};

// The mask and slot arrays cover every pixel of every camera frame and start zeroed.
void resetRecord(RunRecord& run, int maxScan)
{
    run.setup = RunSetup{};
    run.setup.wellMask.assign(size_t(kCameraCount) * RunSetup::kFrameSide * RunSetup::kFrameSide, 0);
    run.setup.pixelSlot.assign(run.setup.wellMask.size(), 0);
    run.results = RunResults{};
    run.results.wellsPerScan = kRunWells;
    run.maxScan = maxScan;
    run.maxHeight = 0;
    run.maxWindowIndex = 0;
}

// WellTable and None both fall through to the well table file.
const CameraTableFile& fileAt(const CameraTableFiles& files, TableFault fault)
{
    switch (fault) {
    case TableFault::ColumnFile:
        return files.columnFile;
    case TableFault::RowFile:
        return files.rowFile;
    case TableFault::WellTable:
    case TableFault::None:
        break;
    }
    return files.wellTable;
}

// "Configuration error" with the file at fault and why: the damage its reader
// found, else what it holds that no run can use.
int configurationError(Prompts& prompts, const CameraTableFiles& files, TableFault fault, const QString& cause)
{
    // With an empty path, only the general message is shown, without naming a file.
    const CameraTableFile& file = fileAt(files, fault);
    if (file.path.isEmpty())
        prompts.message(configurationErrorText());
    else
        prompts.message(configurationErrorText(FileReadResult::damaged(file.path, cause)));
    return -1;
}

// "Configuration error" with every table file that is not there; none when all are.
std::optional<QString> missingFilesText(const CameraTableFiles& files)
{
    // Each missing file gets its own line, with native separators.
    QStringList lines;
    for (const CameraTableFile* file : {&files.columnFile, &files.rowFile, &files.wellTable})
        if (!file->found)
            lines << QDir::toNativeSeparators(file->path) + QStringLiteral(" is missing.");
    if (lines.isEmpty())
        return std::nullopt;
    return configurationErrorText() + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

} // namespace

// Generation 2 and above use the longer table and its own fallback.
CameraSpeedChoice cameraSpeedFor(int maxHeight, int hardwareGeneration)
{
    return hardwareGeneration >= 2 ? pick(kGeneration2, maxHeight, {8, 1}) : pick(kGeneration1, maxHeight, {7, 1});
}

int windowExposure(int cameraExposure, const QString& wellFormat, int window)
{
    return wellFormat == QLatin1String("w96f") && window == 3 ? 255 : cameraExposure;
}

int maxScanFor(const QString& txtlapse)
{
    // The tenfold scan count is rounded half-even. A result of zero or below, or of 1e9 or more,
    // gives 0, which keeps the int cast in range.
    const double scans = typedLapseMinutes(txtlapse) * 10;
    return scans > 0 && scans < 1e9 ? int(roundHalfEven(scans)) : 0;
}

int ConfigureCamerasForFormat(const CameraSetupInput& in, RunRecord& run, Console& console, Prompts& prompts,
                              const CameraTableFiles& files)
{
    console.setStatus(QStringLiteral("Setting up IR Video-Camera"));
    const PlateGeometry& g = in.geometry;
    // The reset comes before any check, so a return of -1 never leaves the previous run's setup in
    // the record.
    resetRecord(run, maxScanFor(in.txtlapse));
    // All missing files are reported together, before any damage check.
    if (const std::optional<QString> missing = missingFilesText(files)) {
        prompts.message(*missing);
        return -1;
    }
    // A damaged file is named as itself, not as the narrower window it would leave.
    for (const auto& [file, fault] : {std::pair{&files.columnFile, TableFault::ColumnFile},
                                      std::pair{&files.rowFile, TableFault::RowFile},
                                      std::pair{&files.wellTable, TableFault::WellTable}})
        if (file->damaged)
            return configurationError(prompts, files, fault, file->cause);

    std::array<CameraSpan, kCameraCount> spans;
    for (int c = 0; c < kCameraCount; ++c) {
        const SpanCheck check = spanOf(g, c);
        if (check.fault != TableFault::None)
            return configurationError(prompts, files, check.fault, check.cause);
        const CameraSpan& span = check.span;
        spans[size_t(c)] = span;
        if (span.seesWells)
            for (int w = 0; w < span.windows; ++w)
                run.maxHeight = std::max(run.maxHeight, g.rowEnd[size_t(c)][size_t(w)] - g.rowStart[size_t(c)][size_t(w)]);
        run.maxWindowIndex = std::max(run.maxWindowIndex, span.windows - 1);
    }

    // For example, a tallest window of 110 on generation 1 takes the entry for 120. The exposure
    // is exposureUnit times that entry's factor.
    const CameraSpeedChoice choice = cameraSpeedFor(run.maxHeight, in.hardwareGeneration);
    run.cameraSpeed = choice.speed;
    run.cameraExposure = in.exposureUnit * choice.factor;

    RunSetup& s = run.setup;
    for (int c = 0; c < kCameraCount; ++c) {
        const CameraSpan& span = spans[size_t(c)];
        for (int w = 0; w < span.windows; ++w) {
            WindowPixelList& list = s.pixels[size_t(c)][size_t(w)];
            // Entry 0 is no pixel; the list holds exactly the window's positions.
            list = WindowPixelList{};
            list.pixelWellIndex.assign(1, -1);
            list.pixelColumn.assign(1, 0);
            list.pixelWindow.assign(1, 0);
            list.pixelInWell.assign(1, 0);
            list.pixelX.assign(1, 0);
            list.pixelY.assign(1, 0);
            list.pixelWellName.assign(1, QString());
            // A blind camera keeps only entry 0.
            if (!span.seesWells)
                continue;
            for (int k = 0; k < span.columns; ++k) {
                const Rectangle r = rectangleOf(g, c, k, w);
                if (!usable(r))
                    return configurationError(prompts, files, TableFault::WellTable,
                                              QStringLiteral("it places no well the frame holds at column ")
                                                  + QString::number(k + 1) + QStringLiteral(" of window ")
                                                  + QString::number(w + 1) + QStringLiteral(" of camera ")
                                                  + QString::number(c));
                const WellEllipse mask(r);
                s.wellPixelCount[size_t(r.dataIndex)] = 0; // each rectangle counts its well anew
                // x runs from 0 to width and y from height down to 0, both inclusive. A rectangle
                // of width 3 and height 2 therefore adds 4*3 = 12 list entries. yHalf is computed
                // once for each x.
                for (int x = 0; x <= r.width; ++x) {
                    const double yHalf = mask.hasWidth() ? mask.halfHeight(x) : 0.0;
                    for (int y = r.height; y >= 0; --y) {
                        const bool inside = mask.inside(x, y, yHalf);
                        // usable() has already kept every xStart+x and yStart+y inside the frame.
                        const size_t frame = RunSetup::frameSlot(c, r.xStart + x, r.yStart + y);
                        s.wellMask[frame] = inside ? 1 : 0;
                        // Slots are numbered window by window. With 4 columns, window 1, column 2
                        // gets slot 1*4+2 = 6.
                        s.pixelSlot[frame] = w * span.columns + k;
                        list.pixelInWell.push_back(inside ? 1 : 0);
                        list.pixelWellIndex.push_back(inside ? r.dataIndex : -1);
                        list.pixelColumn.push_back(k);
                        list.pixelWindow.push_back(w);
                        list.pixelX.push_back(x);
                        list.pixelY.push_back(y);
                        list.pixelWellName.push_back(r.name);
                        if (inside)
                            ++s.wellPixelCount[size_t(r.dataIndex)];
                    }
                }
            }
        }
    }

    std::int64_t sum = 0;
    int wells = 0;
    // The mean covers only wells that have pixels: counts 300, 320 and 0 give 620/2 = 310.
    for (int count : s.wellPixelCount)
        if (count > 0) {
            sum += count;
            ++wells;
        }
    // No well with any pixel is reported as a fault of the well table.
    if (wells == 0)
        return configurationError(prompts, files, TableFault::WellTable,
                                  QStringLiteral("it places no well in any camera's window"));
    s.meanWellPixels = int(roundHalfEven(double(sum) / wells));
    return 1;
}
