#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

// The keys of a panel that the window shows over its other controls (a
// confirmation, a calibration, a list to pick from).

// Escape, while the panel is shown, closes it as its Cancel does: by `cancel`.
void cancelOnEscape(QWidget& panel, QAbstractButton& cancel);

// The panel hidden while the focus is on one of its controls: `handOn` gives
// the focus to the window's control that comes next, so that no key reaches a
// control no one sees.
void handFocusOnWhenHidden(QWidget& panel, std::function<void()> handOn);
