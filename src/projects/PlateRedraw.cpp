/*
 * Redraws the group overlay of each well position in a plate grid.
 */
#include "projects/PlateRedraw.h"

#include "core/Globals.h"
#include "plate/geometry/WellNumbering.h"

void redrawEveryWell(PlateRedraw& plate, int plateRows, int plateColumns)
{
    for (int r = 0; r < plateRows; ++r) {
        for (int c = 0; c < plateColumns; ++c) {
            const int well = WellIndex(c, r, plateRows);
            // A grid whose well index reaches kWellSlots draws nothing there rather than index
            // past the table.
            if (well < kWellSlots)
                plate.DrawWellGroupOverlay(well);
        }
    }
}
