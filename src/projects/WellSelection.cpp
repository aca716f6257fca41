/*
 * Turns mouse presses and releases on the plate picture into group changes. beginWellSelection
 * stores the pressed well as an anchor in WellSelectionState. endWellSelection pairs that anchor
 * with the released well. selectWellRectangle writes the group into each well of the rectangle
 * between them and redraws each one.
 */
#include "projects/WellSelection.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "plate/pictures/PlatePictureGeometry.h"

#include <algorithm>

namespace {

bool selectsWells(bool windowHeld, PlateMouseButton button)
{
    return !windowHeld && button != PlateMouseButton::Other;
}

} // namespace

void beginWellSelection(WellSelectionState& selection, bool windowHeld, const PlateGrid& grid, PlateMouseButton button,
                      double x, double y)
{
    if (!selectsWells(windowHeld, button))
        return;
    const std::optional<WellPosition> well = wellAtPoint(grid, x, y);
    if (!well)
        return;
    selection.selectStartColumn = well->column;
    selection.selectStartRow = well->row;
    selection.selectPending = true;
}

WellSelectionResult endWellSelection(WellSelectionState& selection, bool windowHeld, const PlateGrid& grid,
                                   PlateMouseButton button, double x, double y, const QString& combogrupText,
                                   WellGroupTable& groups, PlateRedraw& plate)
{
    const bool pending = selection.selectPending;
    // The flag is cleared before any early return, so a release that changes nothing still drops
    // the anchor and the next release cannot reuse it.
    selection.selectPending = false;
    if (!selectsWells(windowHeld, button))
        return {};
    const std::optional<WellPosition> well = wellAtPoint(grid, x, y);
    if (!well)
        return {};

    // Without an anchor (no press, or one that was refused or missed the plate), the release acts
    // on the released well alone.
    const WellPosition start =
        pending ? WellPosition{selection.selectStartColumn, selection.selectStartRow} : *well;
    return selectWellRectangle(grid, start, *well, button, combogrupText, groups, plate);
}

WellSelectionResult selectWellRectangle(const PlateGrid& grid, WellPosition from, WellPosition to,
                                        PlateMouseButton button, const QString& combogrupText,
                                        WellGroupTable& groups, PlateRedraw& plate)
{
    WellSelectionResult result;
    if (button == PlateMouseButton::Other)
        return result;
    const WellPosition first{std::min(from.column, to.column), std::min(from.row, to.row)};
    const WellPosition last{std::max(from.column, to.column), std::max(from.row, to.row)};
    // The group is the number in the first three characters, so "012_treated" gives 12; the right
    // button writes -1, no group.
    const int group = button == PlateMouseButton::Left ? int(roundHalfEven(textValue(combogrupText.left(3)))) : -1;

    for (int row = first.row; row <= last.row; ++row) {
        for (int column = first.column; column <= last.column; ++column) {
            const int index = WellIndex(column, row, grid.rows);
            if (index < 0 || index >= kWellSlots)
                continue;
            groups.wellGroup[index] = group;
            if (button == PlateMouseButton::Left)
                result.combogrup = RefreshGroupCombo(groups, group);
            result.changedWells << index;
            plate.DrawWellGroupOverlay(index);
        }
    }
    return result;
}
