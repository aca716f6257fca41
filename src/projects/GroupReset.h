#pragma once

#include "core/Globals.h"
#include "projects/GroupCombo.h"
#include "projects/PlateRedraw.h"

// Every well to no group and every group name to "Free"; each well of the
// plateRows x plateColumns grid is redrawn (rows outer, columns inner), then the
// group list is rebuilt, which it returns.
GroupComboList ResetWellGroups(WellGroupTable& groups, int plateRows, int plateColumns,
                               PlateRedraw& plate);
