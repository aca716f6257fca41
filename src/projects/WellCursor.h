#pragma once

#include "core/Globals.h"
#include "plate/geometry/PlateFormat.h"
#include "plate/geometry/WellNumbering.h"
#include "projects/PlateRedraw.h"
#include "projects/WellSelection.h"

#include <QString>
#include <array>
#include <optional>

// What a key asks of the plate picture.
enum class PlateKey { Left, Right, Up, Down, Select, TakeOut };

// The keyboard's place on the plate picture: the well its cursor is on and,
// while Shift and the arrows drag from a well, that well and the groups every
// well had before the drag.
struct WellCursor {
    WellPosition well;
    std::optional<WellPosition> dragStart;
    std::array<int, kWellSlots> groupsBeforeDrag{};
};

// What a key did.
struct PlateKeyResult {
    bool moved = false;          // the cursor is on another well
    WellSelectionResult changed; // the wells whose group changed, and the rebuilt group list
};

// The cursor's well on `grid`: the last row or column when the grid has fewer;
// nothing on a grid without wells.
std::optional<WellPosition> cursorWell(const WellCursor& cursor, const PlateGrid& grid);

// A key on the plate picture (`extend`: with Shift). An arrow moves the cursor
// one well, stopping at the plate's edge. With Shift it drags, as the mouse
// does with its left button held, from the well the drag started on (the
// cursor's, at the first such key) to the new well: the rectangle between them
// goes into the group of `combogrupText`, and wells the drag leaves again get
// back the group they had, so that the plate is as one drag from its start to
// the cursor leaves it. Space puts the cursor's well into that group, as a
// click does. Delete takes the rectangle being dragged, else the cursor's well,
// out of its group, as the right button does. A move without Shift, Space and
// Delete end a drag. While a run or a calibration holds the window the cursor
// moves and no group changes.
PlateKeyResult pressPlateKey(WellCursor& cursor, PlateKey key, bool extend, bool windowHeld, const PlateGrid& grid,
                             const QString& combogrupText, WellGroupTable& groups, PlateRedraw& plate);

// Ends a drag under way, its wells keeping the groups it gave them: the focus
// left the picture, the mouse acted on it or the plate was drawn anew.
void endWellDrag(WellCursor& cursor);

// A well as a screen reader says it: its name, then ", group " and the group's
// entry in the group list ("B3, group 012_treated"), or ", no group".
QString wellSpokenName(const WellPosition& well, const PlateGrid& grid, const WellGroupTable& groups);
