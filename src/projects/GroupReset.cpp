/*
 * Resets wells to no group (-1) and names to "Free", redraws the grid, then returns the group list
 * rebuilt with group 0.
 */
#include "projects/GroupReset.h"

GroupComboList ResetWellGroups(WellGroupTable& groups, int plateRows, int plateColumns,
                               PlateRedraw& plate)
{
    for (int i = 0; i < kWellSlots - 1; ++i) {
        groups.wellGroup[i] = -1;
        groups.groupName[i] = QStringLiteral("Free");
    }
    redrawEveryWell(plate, plateRows, plateColumns);
    return RefreshGroupCombo(groups, 0);
}
