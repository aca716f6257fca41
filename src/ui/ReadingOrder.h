#pragma once

#include <QList>

class QWidget;

// Tab in reading order: the controls of a window or panel as the eye reads
// them, top to bottom, column by column. A band that no control straddles
// splits the controls into rows read from the top; a row splits into columns
// read from the left, each read top to bottom before the next; a panel shown
// over others is read after what it lies over, and a panel without a border
// stands where its controls stand. Hidden and disabled controls are passed
// over, as Tab passes them.

// The controls Tab reaches inside `root` now, in that order; none while
// `root` (or a panel it lies in) is hidden.
QList<QWidget*> readingOrder(const QWidget& root);

// `follower` is read right after `leader`, in one block with it: a picture's
// scroll bar under it belongs to the picture's column, however far below it
// stands. Both are controls of one panel.
void readWith(QWidget& leader, QWidget& follower);

// Moves the focus from the control that has it to the next (or previous) one
// of `root`'s reading order, round from the last to the first; a focus outside
// `root` goes to its first (or last). False when `root` has no control.
// A window or a panel that keeps Tab among its own controls calls it from its
// focusNextPrevChild; a panel, when this is false (it is hidden), leaves Tab
// to its window.
bool focusNextInReadingOrder(QWidget& root, bool next);

// Puts the focus on the first control of `root`'s reading order: a panel that
// keeps Tab takes the focus when it opens.
void focusFirstInReadingOrder(QWidget& root);
