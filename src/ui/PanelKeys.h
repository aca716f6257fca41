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
// control no one sees. So too when a box is up as the panel closes (its answer
// closed it): the window's focus, which comes back to it once the box is gone,
// is handed on meanwhile.
void handFocusOnWhenHidden(QWidget& panel, std::function<void()> handOn);

// The panel opened from amid the window's controls (a menu, a button, a key
// on a label) and hidden while the focus is on one of its controls: the focus
// goes back where the user was, to the window's control that had it as the
// panel opened; `handOn` gives it on when that control can take it no more.
// So too when a box is up as the panel closes, as above.
void giveFocusBackWhenHidden(QWidget& panel, std::function<void()> handOn);

// The panel shown on its window (not with it): the focus goes to its first
// control, or to the one `first` names when the panel's work begins elsewhere,
// so that the keys work on what just opened.
void takeFocusWhenOpened(QWidget& panel, std::function<QWidget*()> first = {});
