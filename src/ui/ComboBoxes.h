#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

// An editable box whose typed text is not added to its list (the plate format boxes).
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
