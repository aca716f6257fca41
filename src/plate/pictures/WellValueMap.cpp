/*
 * Draws one camera window's wells on the plate picture: a black dot per well while measuring, or a
 * white box per well with its value text and orange strokes for its moving pixels. drawWindow
 * walks the window's wells, places each cell from the plate grid, resets the font and hands the
 * well to the chosen mode. valueText follows a well through the well table's data index into the
 * run's arrays. WellValuesShown takes the same path without drawing. DrawWellActivityRow draws the
 * dots with no run and without checking the camera's flag.
 */
#include "plate/pictures/WellValueMap.h"

#include "core/Colors.h"
#include "picture/PictureFont.h"
#include "plate/pictures/PlatePictureGeometry.h"
#include "plate/pictures/WellValue.h"
#include "plate/geometry/WindowWells.h"

namespace {

const QColor kValueTextAfter(128, 128, 128);
constexpr int kOrangeEntry = 1;
constexpr double kDotRadius = 0.3;

struct Cell {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// The corner is rounded like every other drawing's, and the size is left unrounded.
Cell cellOf(const WindowWell& well, const PlateGrid& grid)
{
    return {double(cellLeft(well.column, grid)), double(cellTop(well.row, grid)), cellWidth(grid), cellHeight(grid)};
}

void startWell(PictureCanvas& picture)
{
    useArial(picture.font);
    picture.font.setPointSize(10);
}

// A solid dot of radius 0.3 near the cell's top right, 80% across and 10% down.
void drawDot(PictureCanvas& picture, const Cell& cell, const QColor& colour)
{
    picture.fillStyle = PictureCanvas::FillStyle::Solid;
    picture.fillColor = colour;
    picture.circle(cell.x + 0.8 * cell.w, cell.y + 0.1 * cell.h, kDotRadius, colour);
}

// A pointer to entry s, or null for a negative index or one past the end, so a short array skips
// the pixel instead of reading out of range.
template <typename T>
const T* entry(const std::vector<T>& values, int s)
{
    return s >= 0 && size_t(s) < values.size() ? &values[size_t(s)] : nullptr;
}

// The moving pixels of one well as short orange strokes at their places in its
// cell. A column or row of no width has no place to scale the offsets by.
void drawMovingPixels(PictureCanvas& picture, const LiveMapContext& plate, const RunView& run, int camera,
                      int window, const WindowWell& well, const PlateGrid& grid, const Cell& cell)
{
    const CameraWindowTables& tables = plate.geometry;
    const int columnWidth = windowColumnWidth(tables, camera, well.k);
    const int rowHeight = windowRowHeight(tables, camera, window);
    // Offsets are divided by these sizes below, so a zero size would divide by zero.
    if (columnWidth <= 0 || rowHeight <= 0)
        return;
    const QColor orange = colorFromBgr(plate.colours.colourTable[kOrangeEntry]);
    const int plateWell = WellIndex(well.column, well.row, grid.rows);
    const auto& wellIndex = run.pixelWellIndex[camera][window];
    const auto& offsetX = run.pixelX[camera][window];
    const auto& offsetY = run.pixelY[camera][window];
    // Pixels are counted from 1 through windowPixels, both ends included; entry 0 is never read.
    for (int s = 1; s <= run.windowPixels; ++s) {
        const int* index = entry(wellIndex, s);
        const int* count = entry(run.pixelActivityCount, s);
        const int* x = entry(offsetX, s);
        const int* y = entry(offsetY, s);
        // Only pixels that belong to this well and moved at least once are drawn.
        if (!index || !count || !x || !y || *index != plateWell || *count < 1)
            continue;
        // An x offset of 3 in a column 6 pixels wide, in a cell 8.33 units wide, lands 4.17 units
        // right of the cell's left edge.
        const double px = cell.x + double(*x) / columnWidth * cell.w;
        const double py = cell.y + double(*y) / rowHeight * cell.h;
        picture.line(px, py, px + 1, py + 1, orange);
    }
}

// The data index of a window's well; nothing where the well table has no slot.
std::optional<int> dataIndex(const WellSpecTable& wells, int camera, int k, int window)
{
    // Only the upper bounds of k and window are tested here; the camera has already been
    // range-checked by the callers that reach this.
    if (k >= kSpcColumns || window >= kSpcRows)
        return std::nullopt;
    const int d = wells.spcDataIndex[camera][k][window];
    // The run's arrays are indexed by d, so a slot outside 0 to kWellSlots - 1 gives nothing
    // instead of an out-of-range read.
    if (d < 0 || d >= kWellSlots)
        return std::nullopt;
    return d;
}

// The value a well of the window shows; nothing where the well table has no slot.
std::optional<QString> valueText(const LiveMapContext& plate, const RunView& run, double elapsedMinutes, int camera,
                                 int window, const WindowWell& well)
{
    const std::optional<int> d = dataIndex(plate.geometry, camera, well.k, window);
    if (!d)
        return std::nullopt;
    return wellValueText(shownWellValue(run.wellActivityNow[*d], run.blankValue[*d], run.blankLapse, elapsedMinutes,
                                        run.blankRun, run.intRefFactor[*d]));
}

void drawResults(PictureCanvas& picture, const LiveMapContext& plate, const RunView& run, double elapsedMinutes,
                 int camera, int window, const WindowWell& well, const PlateGrid& grid, const Cell& cell)
{
    // The white dot covers the measuring dot, and the white box clears the cell before the strokes
    // and text go over it.
    drawDot(picture, cell, Qt::white);
    picture.filledBox(cell.x + 0.05 * cell.w, cell.y + 0.05 * cell.h, cell.x + 0.9 * cell.w, cell.y + 0.9 * cell.h,
                      Qt::white);
    drawMovingPixels(picture, plate, run, camera, window, well, grid, cell);

    // Plates of format "w96f" print at 6 points, all others at 8.
    picture.font.setPointSize(plate.formatPlate == QLatin1String("w96f") ? 6 : 8);
    picture.foreColor = Qt::black;
    const std::optional<QString> text = valueText(plate, run, elapsedMinutes, camera, window, well);
    // A well with no slot keeps its white box and strokes but prints no text.
    if (!text)
        return;
    picture.currentX = cell.x + 0.05 * cell.w;
    picture.currentY = cell.y + 0.05 * cell.h;
    picture.print(*text);
}

PlateGrid drawWindow(PictureCanvas& picture, const LiveMapContext& plate, const RunView* run, double elapsedMinutes,
                     int camera, int window, WellMapMode mode)
{
    const PlateGrid grid = plateGrid(plate.wellFormat);
    // Without wells there is no cell to size; a camera's wells are drawn only on a grid.
    if (grid.isEmpty())
        return grid;
    for (const WindowWell& well : windowWells(plate.geometry, camera, window)) {
        const Cell cell = cellOf(well, grid);
        // The font is reset for each well because drawResults shrinks it.
        startWell(picture);
        if (mode == WellMapMode::Measuring)
            drawDot(picture, cell, Qt::black);
        else if (run)
            drawResults(picture, plate, *run, elapsedMinutes, camera, window, well, grid, cell);
    }
    // Grey text is left for whatever draws next, even when the grid has no wells of this window.
    picture.foreColor = kValueTextAfter;
    return grid;
}

} // namespace

std::optional<PlateGrid> DrawWellValueMap(PictureCanvas& Picact, const LiveMapContext& plate, const RunView& run,
                                          double elapsedMinutes, int camera, int window, WellMapMode mode)
{
    // The camera's range is tested first so that cameraEnabled is never indexed out of range.
    if (camera < 0 || camera >= kCameraCount || !plate.cameraEnabled[camera])
        return std::nullopt;
    return drawWindow(Picact, plate, &run, elapsedMinutes, camera, window, mode);
}

std::vector<WellValueShown> WellValuesShown(const LiveMapContext& plate, const RunView& run, double elapsedMinutes,
                                            int camera, int window)
{
    std::vector<WellValueShown> shown;
    const PlateGrid grid = plateGrid(plate.wellFormat);
    if (camera < 0 || camera >= kCameraCount || !plate.cameraEnabled[camera] || grid.isEmpty())
        return shown;
    for (const WindowWell& well : windowWells(plate.geometry, camera, window)) {
        if (const std::optional<QString> text = valueText(plate, run, elapsedMinutes, camera, window, well))
            shown.push_back({WellIndex(well.column, well.row, grid.rows), *text});
    }
    return shown;
}

PlateGrid DrawWellActivityRow(PictureCanvas& Picact, const LiveMapContext& plate, int camera, int window)
{
    // There is no run and no elapsed time, so Measuring mode only dots the wells, and the camera
    // goes to windowWells unchecked.
    return drawWindow(Picact, plate, nullptr, 0, camera, window, WellMapMode::Measuring);
}
