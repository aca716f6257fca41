#pragma once

#include "core/Globals.h"
#include "plate/geometry/PlateFormat.h"
#include "plate/geometry/WellNumbering.h"
#include "projects/GroupCombo.h"
#include "projects/PlateRedraw.h"

#include <QList>
#include <QString>
#include <optional>

// Which mouse button acted on the plate picture.
enum class PlateMouseButton { Left, Right, Other };

// The main window's selection on the plate picture: the well under the last
// accepted press, pending until the next release.
struct WellSelectionState {
    int selectStartRow = 0;
    int selectStartColumn = 0;
    bool selectPending = false;
};

// A press on the plate picture (logical units): unless a run or a calibration
// holds the window, a left or right press on a well of the plate becomes the
// selection's anchor.
void beginWellSelection(WellSelectionState& selection, bool windowHeld, const PlateGrid& grid, PlateMouseButton button,
                      double x, double y);

// What a release changed.
struct WellSelectionResult {
    QList<int> changedWells;                // in the order they were changed
    std::optional<GroupComboList> combogrup; // the rebuilt group list (left button)
};

// A release on the plate picture. While idle, a left or right release on a well
// acts on the rectangle between the anchor and this well (this well alone
// without an anchor), rows outer, columns inner: the left button puts each well
// into the group numbered by the first three characters of `combogrupText` (no
// number: 0) and rebuilds the group list after each; the right button takes each
// out of its group. Each changed well is redrawn at once. Every release drops
// the anchor; one off the plate, during a run or a calibration or of another
// button changes nothing.
WellSelectionResult endWellSelection(WellSelectionState& selection, bool windowHeld, const PlateGrid& grid,
                                   PlateMouseButton button, double x, double y, const QString& combogrupText,
                                   WellGroupTable& groups, PlateRedraw& plate);

// The rectangle of wells between two wells of the plate (both included), as a
// release acts on it: rows outer, columns inner, the left button putting each
// well into the group of `combogrupText` and rebuilding the group list after
// each, the right button taking each out of its group; each well redrawn at once.
WellSelectionResult selectWellRectangle(const PlateGrid& grid, WellPosition from, WellPosition to,
                                        PlateMouseButton button, const QString& combogrupText,
                                        WellGroupTable& groups, PlateRedraw& plate);
