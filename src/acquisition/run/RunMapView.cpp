/*
 * Fills the live plate map's view from a run record. setRunMapPixels turns each camera window's
 * pixel list into plate-wide well numbers and copies the pixels' coordinates. setRunMapValues
 * copies the run's activity counts, current well activity, blank values and internal-reference
 * factors.
 */
#include "acquisition/run/RunMapView.h"

#include <algorithm>

void setRunMapPixels(RunView& view, const RunRecord& run, const CameraWindowTables& geometry, int plateRows)
{
    for (int c = 0; c < kCameraCount; ++c) {
        for (int w = 0; w < kRowWindows; ++w) {
            const WindowPixelList& list = run.setup.pixels[size_t(c)][size_t(w)];
            std::vector<int>& well = view.pixelWellIndex[size_t(c)][size_t(w)];
            well.assign(list.pixelWellIndex.size(), -1);
            // Slot 0 is never mapped and stays -1, as does any pixel whose well index is negative;
            // the loop ends at the shortest of the three lists.
            for (size_t n = 1; n < well.size() && n < list.pixelColumn.size() && n < list.pixelWindow.size(); ++n) {
                if (list.pixelWellIndex[n] < 0)
                    continue;
                const int column = geometry.firstColumn[size_t(c)] + list.pixelColumn[n];
                const int row = geometry.firstRow[size_t(c)] + list.pixelWindow[n];
                // Wells are numbered column by column: with firstColumn 2, pixelColumn 1, firstRow
                // 0, pixelWindow 4 and 8 plate rows, the pixel lands in well 3 * 8 + 4 = 28.
                well[n] = column * plateRows + row;
            }
            view.pixelX[size_t(c)][size_t(w)] = list.pixelX;
            view.pixelY[size_t(c)][size_t(w)] = list.pixelY;
        }
    }
}

void setRunMapValues(RunView& view, const RunRecord& run)
{
    view.blankRun = run.blankRun;
    view.windowPixels = run.window.windowPixels;
    view.pixelActivityCount.assign(run.window.pixelActivityCount.begin(), run.window.pixelActivityCount.end());
    // Zeroed first because the copy below takes only as many wells as the shorter table holds, so
    // wells the run has no result for read 0.
    view.wellActivityNow.fill(0);
    const auto& now = run.results.wellActivityNow;
    std::copy_n(now.begin(), std::min(now.size(), view.wellActivityNow.size()), view.wellActivityNow.begin());
    std::copy(run.blank.blankValue.begin(), run.blank.blankValue.end(), view.blankValue.begin());
    view.blankLapse = run.blank.blankLapse;
    view.intRefFactor = run.intRefFactor;
}
