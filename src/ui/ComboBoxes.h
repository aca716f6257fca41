#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

// Makes `box` editable as every box that takes typed text is: it keeps what
// was typed. No typed text is completed to an entry that begins with it (12
// stays 12, never 120) nor added to the list, and a typed text chooses an
// entry only when it is that entry, letter for letter (as Return or leaving
// the box would choose it).
void keepWhatIsTyped(QComboBox* box);

// An editable box that keeps what is typed (the plate format boxes, the set-point).
QComboBox* makeEditableBox(const char* name, QWidget* parent);

// A box whose choice asks or costs something: Up, Down, Page Up, Page Down
// and the wheel step its closed list without choosing, and the entry stepped
// to is chosen (activated) once, by Return or Enter or as the focus leaves
// the box. A pick from the open list is chosen at once, as in any box.
void chooseOnceStepped(QComboBox* box);

// Shows entries and a text in a box without reporting a choice.
void showInBox(QComboBox* box, const QStringList& items, int index, const QString& text);

// Fills a box with entries and shows `shown` (its entry, or as text), without reporting a choice.
void fillBox(QComboBox* box, const QStringList& items, const QString& shown);
