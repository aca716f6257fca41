#pragma once

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The keyboard as a user walks a window with it: key events sent to the
// control that has the focus, never a slot called.

// The control that has the focus, by name: a combo box's edit box is its box's.
inline QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("<none>");
    if (auto* box = qobject_cast<QComboBox*>(focus->parentWidget()))
        return box->objectName();
    return focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className()) : focus->objectName();
}

// The names Tab (or Shift+Tab) reaches in `presses` presses, from the focus as it is.
inline QStringList walk(int presses, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QStringList reached;
    for (int i = 0; i < presses; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, Qt::Key_Tab, modifiers);
        reached << focusName();
    }
    return reached;
}

// Tab until the control named `name` has the focus, at most `presses` times;
// false when Tab never reaches it.
inline bool tabTo(const QString& name, int presses = 60)
{
    for (int i = 0; i < presses && focusName() != name; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return false;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return focusName() == name;
}

// A key pressed on the control that has the focus.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClick(focus, key, modifiers);
}

// The `item`th entry (from 1) of the pop-up menu that has the keyboard,
// chosen as a user does: Down to it, then Return. False when the menu was not
// open and active, or stayed open.
inline bool chooseInPopUp(QMenu& menu, int item)
{
    if (!menu.isVisible() || QApplication::activePopupWidget() != &menu)
        return false;
    for (int i = 0; i < item; ++i)
        QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Return);
    return !menu.isVisible();
}

struct NamedKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The keys that open a list's line as a double-click does.
inline const NamedKey kLineOpeningKeys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                                            {"Enter", Qt::Key_Enter, Qt::KeypadModifier}};
// The keys that open a control's pop-up menu as its right button does.
inline const NamedKey kMenuKeys[] = {{"Menu", Qt::Key_Menu, Qt::NoModifier},
                                     {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};

// The window shown and active, so that the focus and Tab work in it.
inline bool activateWindow(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}
