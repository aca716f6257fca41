/*
 * Turns a camera and one of its rows of wells into a camera window. The row's pixel bounds and the
 * camera's column span are looked up in the format's tables, written into the window boxes, and
 * the window's pixel count is stored in the globals before the camera settings are applied.
 * cameraHasWindow guards every index SelectCameraWindow uses. sentCameraWindow reads the same
 * cells without that check, so its callers must pass a camera and window that pass it.
 */
#include "acquisition/CameraWindowSelection.h"

#include "core/Globals.h"

namespace {

// A camera has no window when its first column or row is negative, its span is reversed, or its
// span reaches kColumnWindows or kRowWindows. For example, firstRow 1 and lastRow 3 give rows = 2,
// so windows 0 to 2 are accepted and 3 is not.
bool cameraHasWindow(const CameraWindowTables& t, int camera, int window)
{
    if (camera < 0 || camera >= kCameraCount)
        return false;
    const auto c = static_cast<size_t>(camera);
    const int columns = t.lastColumn[c] - t.firstColumn[c];
    const int rows = t.lastRow[c] - t.firstRow[c];
    return t.firstColumn[c] >= 0 && columns >= 0 && columns < kColumnWindows && t.firstRow[c] >= 0 && rows >= 0 &&
           rows < kRowWindows && window >= 0 && window <= rows;
}

WindowSelection fromSetup(CameraSetup setup)
{
    switch (setup) {
    case CameraSetup::Applied:
        return WindowSelection::Applied;
    case CameraSetup::Dummy:
        return WindowSelection::Dummy;
    case CameraSetup::BadGain:
        return WindowSelection::BadGain;
    case CameraSetup::BadExposure:
        return WindowSelection::BadExposure;
    case CameraSetup::PortLost:
        return WindowSelection::PortLost;
    }
    // Reached only for a value outside the enumerators, which is then reported as Applied.
    return WindowSelection::Applied;
}

} // namespace

CameraWindow sentCameraWindow(const CameraWindowTables& tables, int camera, int window)
{
    const auto c = static_cast<size_t>(camera);
    const auto w = static_cast<size_t>(window);
    // lastColumn is an offset from the camera's first column, used as the index of its last column
    // window. The pixel bounds are mirrored against kSensorPixelAxisEnd, so the row's end gives
    // the smaller bound.
    const auto lastColumn = static_cast<size_t>(tables.lastColumn[c] - tables.firstColumn[c]);
    return CameraWindow{tables.columnStart[c][0], tables.columnEnd[c][lastColumn],
                        kSensorPixelAxisEnd - tables.rowEnd[c][w], kSensorPixelAxisEnd - tables.rowStart[c][w]};
}

WindowSelection SelectCameraWindow(int camera, int window, const CameraWindowTables& tables, CameraBoxes& boxes,
                                   LinkContext& ctx)
{
    if (!cameraHasWindow(tables, camera, window))
        return WindowSelection::NoSuchWindow;
    const auto c = static_cast<size_t>(camera);
    const auto w = static_cast<size_t>(window);
    const auto lastColumn = static_cast<size_t>(tables.lastColumn[c] - tables.firstColumn[c]);
    const int lineStart = tables.columnStart[c][0];
    const int lineEnd = tables.columnEnd[c][lastColumn];
    const int rowStart = tables.rowStart[c][w];
    const int rowEnd = tables.rowEnd[c][w];

    // The boxes are set before the settings go out, so every result but NoSuchWindow leaves them
    // changed.
    cameraBoxesForWindow(boxes, lineStart, lineEnd, rowStart, rowEnd);
    ctx.globals.windowPixels = (rowEnd - rowStart + 1) * (lineEnd - lineStart);

    return fromSetup(ApplyCameraSettings(boxes, ctx));
}
