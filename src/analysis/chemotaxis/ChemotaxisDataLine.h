#pragma once

#include "analysis/HeatMapData.h"
#include "analysis/WellExtent.h"
#include "analysis/chemotaxis/ChemotaxisRegions.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The numeric value of a field as the files' numbers are read: a number as a
// whole (a sign, digits, one "."); nothing for any other text ("x", "nan").
std::optional<double> chemotaxisFieldValue(QByteArrayView field);

// What became of one data line: its cells went into the grid and sums, or it
// was skipped (before the first data line, or outside the grid), or a field
// of it is no number and nothing of it counts.
struct ChemotaxisDataLineRead {
    bool stored = false;
    std::optional<QByteArray> noNumber; // the first field that is no number
    explicit operator bool() const { return stored; }
};

// One pixel line of the well in the current scan: its cells go into the grid
// (-1 for "-", 0 for no activity, else the value) and its positive cells into
// the running sums. `position` carries the line number from line to line.
ChemotaxisDataLineRead readChemotaxisDataLine(QByteArrayView line, const WellExtent& extent, int& position,
                                              WellGrid& grid, RegionSums& running);
