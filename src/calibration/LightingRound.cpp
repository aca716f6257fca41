/*
 * Runs the autoreference lighting round over the cameras. For each enabled camera with mapped rows
 * it can autocalibrate the LEDs, then sends the powers from the power file. Then, for each row
 * window, it sets the camera window from the geometry tables, reads a frame cut and draws its well
 * pixels. It balances quadrant light into the LED table, writes the power file when results are
 * kept, sends the powers again and draws a fresh cut. The LightingRound shares currentCamera,
 * currentWindow, windowPixels and the table buffers among these steps, and the stop is checked
 * after each one.
 */
#include "calibration/LightingRound.h"

#include "calibration/CalibrationResultsKept.h"
#include "calibration/CalibrationLog.h"
#include "core/Clock.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/Rounding.h"
#include "link/commands/CameraSettings.h"
#include "link/frames/FrameRunReaders.h"
#include "link/port/ModCOMM.h"
#include "picture/PictureCanvas.h"
#include "plate/files/LedFiles.h"
#include "plate/files/LedPowerFiles.h"
#include "plate/geometry/FrameCutTables.h"
#include "plate/geometry/PlateFormat.h"

#include <QColor>

#include <algorithm>

namespace {

// Window rows are mirrored about this pixel of a line.
constexpr int kRoundEndPauseMs = 1500;

bool running(const LightingRound& r) { return !r.run.stopRequested(); }

bool isDummy(const LightingRound& r) { return r.ctx.comm.dummyMode(); }

// Runs before every window, so the settings that SetWindowForCameraColumn sends are the round's
// speed and exposure with the default gain.
void showRunCameraSettings(LightingRound& r)
{
    CameraBoxes& b = r.frames.boxes;
    b.txt_speed = QString::number(r.cameraSpeed);
    b.txt_exposure = QString::number(r.cameraExposure);
    b.txt_gain = QString::number(r.ctx.globals.defaultGain);
}

// Whether the camera sees a window of the format that the tables can hold.
bool windowInTables(const CameraWindowTables& g, int camera, int window)
{
    if (camera < 0 || camera >= kCameraCount || window < 0 || window >= kRowWindows)
        return false;
    const auto c = size_t(camera);
    const int lastColumn = g.lastColumn[c] - g.firstColumn[c];
    // The last column is stored relative to the first. Example: first 2 and last 5 give 3, which
    // must be below kColumnWindows.
    return g.firstColumn[c] >= 0 && g.firstRow[c] >= 0 && lastColumn >= 0 && lastColumn < kColumnWindows;
}

// Dummy mode's frame: (lines - 1) x (pixels - 1) random grey values.
QByteArray randomFrame(const LightingRound& r)
{
    const CameraBoxes& b = r.frames.boxes;
    // Example: xini 0, xfin 10, yini 0 and yfin 4 give 40 bytes; a product of zero or less gives
    // an empty frame.
    const int n = (int(textValue(b.txt_xfin)) - int(textValue(b.txt_xini))) *
                  (int(textValue(b.txt_yfin)) - int(textValue(b.txt_yini)));
    QByteArray frame;
    for (int i = 0; i < n; ++i)
        frame += char(roundHalfEven(r.random() * 255));
    return frame;
}

QByteArray readCut(LightingRound& r, int camera, int window)
{
    return ReadCameraFrameCut(r.ctx, r.frames.boxes, frameCutLayout(r.geometry, camera, window), camera).text();
}

QuadrantBalanceInput balanceInput(const LightingRound& r, int camera, int window, const QByteArray& frame)
{
    return {camera,
            window,
            frame,
            r.windowPixels,
            r.tables.pixels(camera, window),
            r.geometry,
            r.plateFormat,
            r.ctx.globals.hardwareGeneration};
}

} // namespace

// Rows are counted inclusively and columns from the first column's start to the last column's end.
// Example: rows 10 to 19 and columns 5 to 105 give 10 x 100 = 1000.
int lightingWindowPixels(const CameraWindowTables& g, int camera, int window)
{
    if (!windowInTables(g, camera, window))
        return 0;
    const auto c = size_t(camera);
    const auto last = size_t(g.lastColumn[c] - g.firstColumn[c]);
    return (g.rowEnd[c][size_t(window)] - g.rowStart[c][size_t(window)] + 1) * (g.columnEnd[c][last] - g.columnStart[c][0]);
}

int SetWindowForCameraColumn(LightingRound& r, int camera, int window)
{
    // The current camera and window are recorded and the buttons shown even when the window does
    // not fit; the boxes are then left as they were.
    r.currentCamera = camera;
    r.currentWindow = window;
    r.view.showCameraButtons(camera);
    if (!windowInTables(r.geometry, camera, window))
        return 0;
    const auto c = size_t(camera);
    const auto w = size_t(window);
    const auto last = size_t(r.geometry.lastColumn[c] - r.geometry.firstColumn[c]);
    CameraBoxes& b = r.frames.boxes;
    // The window spans every column the camera sees, for this one row window.
    cameraBoxesForWindow(b, r.geometry.columnStart[c][0], r.geometry.columnEnd[c][last], r.geometry.rowStart[c][w],
                         r.geometry.rowEnd[c][w]);
    r.windowPixels = lightingWindowPixels(r.geometry, camera, window);
    // The buffers are sized to the window before any frame is balanced.
    r.tables.sizeWindowBuffers(r.windowPixels);
    // Each step of the set-up shows its own outcome; the round goes on regardless.
    if (!isDummy(r))
        (void)ApplyCameraSettings(b, r.ctx);
    return 0;
}

void DrawWellPixelsOnMap(PictureCanvas& plate, const QuadrantBalanceInput& in)
{
    const PlateFormat format = resolvePlateFormat(in.plateFormat);
    if (format.rows <= 0 || format.columns <= 0 || !windowInTables(in.geometry, in.camera, in.window))
        return;
    const auto cam = size_t(in.camera);
    const auto w = size_t(in.window);
    // The plate is drawn on a 100 by 250 grid that is split into well cells.
    const double cellWidth = 100.0 / format.columns;
    const double cellHeight = 250.0 / format.rows;
    const int height = in.geometry.rowEnd[cam][w] - in.geometry.rowStart[cam][w];
    const int columns = in.geometry.lastColumn[cam] - in.geometry.firstColumn[cam];
    // j stays below all three pixel arrays' sizes, so each index is in range.
    const int pixelsKnown = std::min({int(in.pixels.wellIndex.size()), int(in.pixels.x.size()), int(in.pixels.y.size())});
    for (int i = 0; i <= columns; ++i) {
        const int c = in.geometry.firstColumn[cam] + i;
        const int row = in.geometry.firstRow[cam] + in.window;
        const int width = in.geometry.columnEnd[cam][size_t(i)] - in.geometry.columnStart[cam][size_t(i)];
        if (width == 0 || height == 0)
            return; // a column or row of no width: nothing to scale by
        const double x0 = double(roundHalfEven(cellWidth * c));
        const double y0 = double(roundHalfEven(cellHeight * row));
        // Wells are numbered by column: with 8 rows, column 3 and row 2 give well 26.
        const int well = c * format.rows + row;
        for (int j = 1; j <= in.windowPixels && j < pixelsKnown; ++j) {
            if (in.pixels.wellIndex[size_t(j)] != well)
                continue;
            if (j > in.frame.size())
                return; // a short frame ends the window's drawing
            // Pixel j reads byte j - 1, since pixels are numbered from 1.
            const int v = static_cast<unsigned char>(in.frame[j - 1]);
            // The pixel's offset is scaled by the column's width into the cell and shifted to the
            // cell's corner.
            const double x = double(in.pixels.x[size_t(j)]) / width * cellWidth + x0;
            const double y = double(in.pixels.y[size_t(j)]) / height * cellHeight + y0;
            plate.line(x, y, x + 1, y + 1, QColor(v, v, v));
        }
    }
}

void RunAutoreferenceRound(LightingRound& r)
{
    CameraBoxes& boxes = r.frames.boxes;
    r.view.prepareLivePicture();
    boxes.txt_cam = QStringLiteral("0");
    showRunCameraSettings(r);
    r.view.showCameraButtons(0);
    r.view.redrawPlate();
    r.tables.resetRunCounters();

    // Formats without targets keep their stored powers: nothing is calibrated or written.
    const bool hasTargets = autocalibrationTargets(r.plateFormat).has_value();
    const QString powerFile = ledPowerFilePath(r.folder, r.ctx.globals.serialNumber);
    for (int camera = 0; camera < kCameraCount; ++camera) {
        r.currentCamera = camera;
        // currentCamera is still updated for a disabled camera, or one whose firstRow is negative.
        if (!r.cameraEnabled[size_t(camera)] || r.geometry.firstRow[size_t(camera)] < 0)
            continue;
        if (!running(r))
            return;
        boxes.txt_cam = QString::number(camera);
        if (hasTargets) {
            CameraLedAutocalibration c{r.ctx,      r.folder, r.frames,      r.leds,
                                       r.wellMask, r.run,    true,          r.plateFormat,
                                       r.autocalibrationView};
            AutocalibrateCameraLeds(c);
            if (!running(r))
                return;
        }
        // The powers sent are those in the file, not r.leds.
        SendCameraLedPowersFromFile(r.ctx, r.run, powerFile, r.leds.ledCamera, camera);

        // The loop covers lastRow - firstRow inclusive, capped at kRowWindows.
        const int windows = r.geometry.lastRow[size_t(camera)] - r.geometry.firstRow[size_t(camera)];
        for (int window = 0; window <= windows && window < kRowWindows; ++window) {
            r.currentWindow = window;
            showRunCameraSettings(r);
            SetWindowForCameraColumn(r, camera, window);
            if (!running(r))
                return;
            // A cut is read in either mode; dummy mode replaces it with random bytes, and
            // otherwise a second cut replaces it after another stop check.
            QByteArray frame = readCut(r, camera, window);
            r.view.whitenCameraButton(0);
            if (isDummy(r)) {
                frame = randomFrame(r);
            } else {
                if (!running(r))
                    return;
                frame = readCut(r, camera, window);
            }
            // An empty cut or one starting with "Error" skips the window without balancing or
            // drawing.
            if (frame.isEmpty() || frame.startsWith("Error"))
                continue;

            DrawWellPixelsOnMap(r.platePicture, balanceInput(r, camera, window, frame));
            if (!running(r))
                return;
            // The balance changes r.leds, which only reach the camera through the written file.
            BalanceWellQuadrantLight(balanceInput(r, camera, window, frame), r.leds);
            if (!running(r))
                return;
            // Dummy mode balances random frames: shown, never kept.
            if (hasTargets && keepsCalibrationResults(r.ctx, r.run)) {
                // The round ends at a power file the disk refused: sending
                // the old file's powers would undo the balance.
                if (const FileWriteResult written = WriteLedPowerFile(r.folder, r.ctx.globals.serialNumber, r.leds);
                    !written) {
                    qCDebug(veldoCalibrationLog).noquote() << "not written:" << written.failureText();
                    r.ctx.prompts.message(written.failureText());
                    return;
                }
                if (!running(r))
                    return;
            }
            // If the file was not written this round, the camera gets back the stored powers.
            SendCameraLedPowersFromFile(r.ctx, r.run, powerFile, r.leds.ledCamera, camera);
            if (!running(r))
                return;
            // The fresh cut is drawn over the first one so the map shows the light after the
            // powers were sent.
            const QByteArray fresh = readCut(r, camera, window);
            if (!running(r))
                return;
            DrawWellPixelsOnMap(r.platePicture, balanceInput(r, camera, window, fresh));
            if (!running(r))
                return;
        }
    }
    // Reached only after a full pass; a stop returns earlier and leaves currentCamera at the
    // camera in progress.
    r.currentCamera = kCameraCount;
    r.view.hideCalibrationPanel();
    r.ctx.clock.processEvents();
    // Events are processed before and after the pause so the hidden panel and the last drawing
    // show during it.
    r.ctx.clock.sleepMs(kRoundEndPauseMs);
    r.ctx.clock.processEvents();
}
