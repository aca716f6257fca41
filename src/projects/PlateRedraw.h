#pragma once

struct PlateFormat;

// The plate picture as a format or group change redraws it. Choosing a project
// or a format always has one to redraw: the main window's plate picture.
class PlateRedraw {
public:
    virtual ~PlateRedraw() = default;
    // The empty plate of `format`.
    virtual void DrawPlateLayout(const PlateFormat& format) = 0;
    // One well with its group marks.
    virtual void DrawWellGroupOverlay(int wellIndex) = 0;
};

// Every well of a plateRows x plateColumns grid redrawn, rows outer and columns inner.
void redrawEveryWell(PlateRedraw& plate, int plateRows, int plateColumns);
