/*
 * Toggles the grid over the page's picture and returns the button's new caption.
 */
#include "advanced/AdvancedPageFrames.h"

QString AdvancedPageFrames::toggleGrid(const QString& plateFormat)
{
    toggleGridOverlay(grid, geometry, Picact, plateFormat, boxes.txt_lines, boxes.txt_pix, txtCrc);
    return grid.caption;
}
