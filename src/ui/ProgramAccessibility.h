#pragma once

#include <QString>

// What a screen reader reads of the program's windows, set once the
// application exists (it must follow the toolkit's own answers to win):
// - a combo box is named by its accessible name or the caption its label is
//   the buddy of, never by the value it shows: its value is read as such, and
//   its list selects the item it shows;
// - a push button, check box or radio button is pressed or ticked by its
//   accessible action as a click does it, handlers of the click included;
// - a picture box is a picture, and a picture drawn as cells a list of them,
//   each named as the picture names it, its current cell focused with it;
// - a plain widget made a window (Qt::Window) is a window, with its title as
//   its name, not a filler;
// - a slider given a spoken value (setSpokenValue) is heard with that text as
//   its value and its description, not its bare number alone.
// Calling it again does nothing.
void installProgramAccessibility();

class QAbstractSlider;

// What a screen reader hears as `slider`'s value from now on (a scan bar's
// time beside it, say), told as its value changing. The bus of the toolkit's
// bridge carries a value as its number only, so the text is also the slider's
// accessible description, told as changed. Given once at construction, before
// anything reads the slider (setting its accessible name does).
void setSpokenValue(QAbstractSlider& slider, const QString& text);
