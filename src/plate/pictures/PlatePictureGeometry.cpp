/*
 * Maps wells to and from the plate's fixed 100 by 250 logical area. Corners are rounded to whole
 * units so that every drawing shares them, cell sizes are unrounded, and a point is traced back to
 * its column and row.
 */
#include "plate/pictures/PlatePictureGeometry.h"

#include "core/Rounding.h"

#include <algorithm>

double cellWidth(const PlateGrid& grid)
{
    return kPlateWidth / grid.columns;
}

double cellHeight(const PlateGrid& grid)
{
    return kPlateHeight / grid.rows;
}

int cellLeft(int column, const PlateGrid& grid)
{
    // With 12 columns, column 1 gives 8.33, rounded to 8, and column 3 gives 25. An empty grid
    // gives 0 instead of dividing by zero.
    return grid.columns > 0 ? int(roundHalfEven(kPlateWidth * column / grid.columns)) : 0;
}

int cellTop(int row, const PlateGrid& grid)
{
    return grid.rows > 0 ? int(roundHalfEven(kPlateHeight * row / grid.rows)) : 0;
}

QRectF wellCellPlace(const PlateGrid& grid, const WellPosition& well)
{
    const QPointF topLeft(cellLeft(well.column, grid), cellTop(well.row, grid));
    // The far corner is the next cell's corner, so neighbouring cells share edges and the last
    // cell ends at 100 or 250.
    const QPointF bottomRight(cellLeft(well.column + 1, grid), cellTop(well.row + 1, grid));
    return QRectF(topLeft, bottomRight);
}

std::optional<WellPosition> wellAtPoint(const PlateGrid& grid, double x, double y)
{
    if (grid.isEmpty() || !(x >= 0 && x < kPlateWidth && y >= 0 && y < kPlateHeight))
        return std::nullopt;
    // Rounding of the quotient must not push a point at the far edge off the grid.
    const int column = std::min(int(wholePart(x / cellWidth(grid))), grid.columns - 1);
    const int row = std::min(int(wholePart(y / cellHeight(grid))), grid.rows - 1);
    return WellPosition{column, row};
}
