#pragma once

#include <QPoint>

#include <functional>

class QAbstractItemView;
class QWidget;

// The keys that open what the mouse opens, so that every line and every
// pop-up menu is reached without a mouse.

// The Menu key and Shift+F10 on `control` open its pop-up menu as its right
// button does: `popUp` is handed the global place to show it at, under a
// list's current line, else the control's middle. A keyboard context-menu
// event, which a desktop may send for the Menu key as well, opens it once.
void popUpOnMenuKeys(QWidget& control, std::function<void(const QPoint& globalPos)> popUp);

// Return and Enter on `list` open its current line as a double-click does.
void openOnReturn(QAbstractItemView& list, std::function<void()> open);
