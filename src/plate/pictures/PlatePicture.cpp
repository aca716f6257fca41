/*
 * Draws the plate layout in a fixed user scale: a white plate with a red outline, yellow grid
 * lines, and grey bold column numbers and row letters in the margins. On a format with built-in
 * tables, it then prints "[OFF]" over each well of a disabled camera. The layout's scale constants
 * are what showsPlateLayout compares against, so any other scale, such as InitPlateView's frame
 * scale, reads as no layout.
 */
#include "plate/pictures/PlatePicture.h"

#include "picture/PictureFont.h"
#include "plate/pictures/PlatePictureGeometry.h"
#include "plate/geometry/WellCamera.h"

namespace {

// The user scale of the plate layout: the plate and its label margins.
constexpr double kLayoutLeft = -10;
constexpr double kLayoutTop = -20;
constexpr double kLayoutWidth = 120;
constexpr double kLayoutHeight = 280;

const QColor kOutline(255, 0, 0);
const QColor kGridLine(255, 255, 0);
const QColor kLabel(170, 170, 170);

// Numbers are printed with a blank in place of the sign and a trailing blank.
QString printedNumber(int n)
{
    return QStringLiteral(" %1 ").arg(n);
}

void printAt(PictureCanvas& picture, double x, double y, const QString& text)
{
    picture.currentX = x;
    picture.currentY = y;
    picture.print(text);
}

} // namespace

PlateGrid DrawPlateLayout(PictureCanvas& picture, const PlateFormat& format, const CameraFlags& cameraEnabled)
{
    picture.clear();
    picture.setScale(kLayoutLeft, kLayoutTop, kLayoutWidth, kLayoutHeight);
    picture.clear();

    const PlateGrid grid = format.grid();

    picture.drawWidth = 3;
    picture.fillColor = Qt::white;
    picture.box(0, 0, kPlateWidth, kPlateHeight, kOutline);

    picture.drawWidth = 1;
    for (int i = 1; i < grid.columns; ++i) {
        // Only the inner lines are drawn, because the outline is the edges: 12 columns give 11
        // lines, the third at x = 100 * 3 / 12 = 25. A grid of 0 columns draws none.
        const double x = kPlateWidth * i / grid.columns;
        picture.line(x, 0, x, kPlateHeight, kGridLine);
    }
    for (int j = 1; j < grid.rows; ++j) {
        const double y = kPlateHeight * j / grid.rows;
        picture.line(0, y, kPlateWidth, y, kGridLine);
    }

    picture.foreColor = kLabel;
    useArial(picture.font);
    picture.font.setPointSize(10);
    picture.font.setBold(true);
    for (int i = 0; i < grid.columns; ++i)
        printAt(picture, cellLeft(i, grid) + 0.2 * cellWidth(grid), -15, printedNumber(i + 1));
    for (int j = 0; j < grid.rows; ++j)
        printAt(picture, -5, cellTop(j, grid) + 0.2 * cellHeight(grid), QString(QChar(u'A' + j)));

    if (format.builtInTables) {
        for (int camera = 0; camera < kCameraCount; ++camera) {
            // Only disabled cameras are walked, and every well the built-in tables give that
            // camera is marked.
            if (cameraEnabled[camera])
                continue;
            for (int well : builtInCameraWells(format, camera))
                MarkDisabledCameraWells(picture, format, well, cameraEnabled);
        }
    }

    // The labels' large bold font is set back to 8 points, not bold, for whatever draws next.
    picture.font.setPointSize(8);
    picture.font.setBold(false);
    return grid;
}

void MarkDisabledCameraWells(PictureCanvas& picture, const PlateFormat& format, int wellIndex,
                             const CameraFlags& cameraEnabled)
{
    const PlateGrid grid = format.grid();
    // The font and black text are set even when the well is not marked, and they stay on the
    // canvas.
    useArial(picture.font);
    picture.foreColor = Qt::black;
    const std::optional<WellPosition> cell = wellPosition(wellIndex, grid);
    // Returns early for an index off the grid or a well whose camera is enabled.
    if (!cell || !wellCameraDisabled(format, wellIndex, cameraEnabled))
        return;
    printAt(picture, cellLeft(cell->column, grid) + 0.2 * cellWidth(grid),
            cellTop(cell->row, grid) + 0.4 * cellHeight(grid), QStringLiteral("[OFF]"));
}

void InitPlateView(PictureCanvas& picture, int framePixelCount, int frameLineCount)
{
    picture.clear();
    // Four units per frame pixel: a frame 10 pixels wide and 6 lines high gives a scale of 40 by
    // 24.
    picture.setScale(0, 0, 4.0 * framePixelCount, 4.0 * frameLineCount);
}

bool showsPlateLayout(const PictureCanvas& picture)
{
    // An exact match with the four layout constants; any other scale counts as a camera frame.
    return picture.scaleLeft() == kLayoutLeft && picture.scaleTop() == kLayoutTop &&
           picture.scaleWidth() == kLayoutWidth && picture.scaleHeight() == kLayoutHeight;
}
