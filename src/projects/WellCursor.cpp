/*
 * Turns arrow, Space and Delete keys into cursor moves and group changes on the plate picture,
 * reusing selectWellRectangle so a keyboard drag leaves the plate as a mouse drag would.
 * pressPlateKey first clamps the stored cursor onto the grid, then ends the drag, moves the cursor
 * through movedWell or hands a Shift-arrow to dragTo. dragTo snapshots every well's group at the
 * first Shift-arrow, and restoreLeftWells reads that snapshot until endWellDrag clears the drag
 * start.
 */
#include "projects/WellCursor.h"

#include "projects/GroupCombo.h"

#include <algorithm>

namespace {

// The cursor's well after an arrow; nothing when it would leave the plate.
std::optional<WellPosition> movedWell(const WellPosition& from, PlateKey key, const PlateGrid& grid)
{
    // Select and TakeOut fall to the default and give nothing, so callers handle them before
    // asking for a move.
    WellPosition to = from;
    switch (key) {
    case PlateKey::Left:
        --to.column;
        break;
    case PlateKey::Right:
        ++to.column;
        break;
    case PlateKey::Up:
        --to.row;
        break;
    case PlateKey::Down:
        ++to.row;
        break;
    default:
        return std::nullopt;
    }
    // The bounds check comes after the step: from column 0, Left gives -1 and so no move, stopping
    // the cursor at the edge.
    if (to.column < 0 || to.column >= grid.columns || to.row < 0 || to.row >= grid.rows)
        return std::nullopt;
    return to;
}

bool inRectangle(const WellPosition& well, const WellPosition& a, const WellPosition& b)
{
    return well.column >= std::min(a.column, b.column) && well.column <= std::max(a.column, b.column) &&
           well.row >= std::min(a.row, b.row) && well.row <= std::max(a.row, b.row);
}

bool onGrid(const WellPosition& well, const PlateGrid& grid)
{
    return well.column >= 0 && well.column < grid.columns && well.row >= 0 && well.row < grid.rows;
}

// Wells of the rectangle `a`-`b` outside the rectangle `a`-`c` get back the
// group they had before the drag; each is redrawn.
QList<int> restoreLeftWells(const WellCursor& cursor, const WellPosition& a, const WellPosition& b,
                            const WellPosition& c, const PlateGrid& grid, WellGroupTable& groups, PlateRedraw& plate)
{
    QList<int> restored;
    for (int row = std::min(a.row, b.row); row <= std::max(a.row, b.row); ++row) {
        for (int column = std::min(a.column, b.column); column <= std::max(a.column, b.column); ++column) {
            const WellPosition well{column, row};
            const int index = WellIndex(column, row, grid.rows);
            // Wells still inside the new rectangle are skipped: with start (0,0), old cursor (3,0)
            // and new cursor (2,0), only column 3 gets its old group back.
            if (inRectangle(well, a, c) || index < 0 || index >= kWellSlots)
                continue;
            groups.wellGroup[index] = cursor.groupsBeforeDrag[index];
            restored << index;
            plate.DrawWellGroupOverlay(index);
        }
    }
    return restored;
}

PlateKeyResult dragTo(WellCursor& cursor, const WellPosition& to, const PlateGrid& grid, const QString& combogrupText,
                      WellGroupTable& groups, PlateRedraw& plate)
{
    // Only the first Shift-arrow of a drag records the start and the snapshot, so restores return
    // the groups from before the whole drag.
    if (!cursor.dragStart) {
        cursor.dragStart = cursor.well;
        cursor.groupsBeforeDrag = groups.wellGroup;
    }
    const WellPosition start = *cursor.dragStart;
    PlateKeyResult result{true, {}};
    // This must run before cursor.well changes, because the old cursor is the far corner of the
    // rectangle the previous step selected.
    const QList<int> restored = restoreLeftWells(cursor, start, cursor.well, to, grid, groups, plate);
    cursor.well = to;
    result.changed = selectWellRectangle(grid, start, to, PlateMouseButton::Left, combogrupText, groups, plate);
    // Restored wells come first; they never overlap the new rectangle's wells, since
    // restoreLeftWells skipped that rectangle.
    result.changed.changedWells = restored + result.changed.changedWells;
    return result;
}

} // namespace

std::optional<WellPosition> cursorWell(const WellCursor& cursor, const PlateGrid& grid)
{
    if (grid.isEmpty())
        return std::nullopt;
    // Clamping keeps the cursor valid after the grid shrinks: column 15 on a 12-column grid
    // becomes 11.
    return WellPosition{std::clamp(cursor.well.column, 0, grid.columns - 1), std::clamp(cursor.well.row, 0, grid.rows - 1)};
}

PlateKeyResult pressPlateKey(WellCursor& cursor, PlateKey key, bool extend, bool windowHeld, const PlateGrid& grid,
                             const QString& combogrupText, WellGroupTable& groups, PlateRedraw& plate)
{
    const std::optional<WellPosition> well = cursorWell(cursor, grid);
    if (!well) {
        endWellDrag(cursor);
        return {};
    }
    cursor.well = *well;
    // A drag start off the current grid can no longer anchor a rectangle, so the drag is dropped.
    if (windowHeld || (cursor.dragStart && !onGrid(*cursor.dragStart, grid)))
        endWellDrag(cursor);

    if (key == PlateKey::Select || key == PlateKey::TakeOut) {
        // Delete during a drag clears the whole dragged rectangle; Space, and Delete without a
        // drag, act on the cursor's well alone.
        const WellPosition from = cursor.dragStart && key == PlateKey::TakeOut ? *cursor.dragStart : cursor.well;
        endWellDrag(cursor);
        if (windowHeld)
            return {};
        const PlateMouseButton button = key == PlateKey::Select ? PlateMouseButton::Left : PlateMouseButton::Right;
        return {false, selectWellRectangle(grid, from, cursor.well, button, combogrupText, groups, plate)};
    }

    const std::optional<WellPosition> to = movedWell(cursor.well, key, grid);
    if (!to)
        return {};
    if (!extend || windowHeld) {
        endWellDrag(cursor);
        cursor.well = *to;
        return {true, {}};
    }
    return dragTo(cursor, *to, grid, combogrupText, groups, plate);
}

void endWellDrag(WellCursor& cursor)
{
    cursor.dragStart.reset();
}

QString wellSpokenName(const WellPosition& well, const PlateGrid& grid, const WellGroupTable& groups)
{
    const QString name = wellName(well.row, well.column);
    const int index = WellIndex(well.column, well.row, grid.rows);
    // An index or group outside the tables reads as no group, so groupName is only indexed in
    // range.
    const int group = index >= 0 && index < kWellSlots ? groups.wellGroup[index] : -1;
    if (group < 0 || group >= kWellSlots)
        return name + QStringLiteral(", no group");
    return name + QStringLiteral(", group ") + groupEntryText(group, groups.groupName[group]);
}
