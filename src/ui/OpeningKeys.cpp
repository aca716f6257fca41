/*
 * Gives controls keyboard ways to what the mouse opens. `MenuKeys` watches a control for the Menu
 * key, Shift+F10 and a keyboard context-menu event, and calls the given `popUp` with a screen
 * point. `ReturnOpens` calls the given `open` when Return or Enter is pressed on a list that has a
 * current line. Each filter is a child of its control, so it is deleted with it. Both entry points
 * stop the program when given an empty function.
 */
#include "ui/OpeningKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace {

bool isMenuKey(const QKeyEvent& key)
{
    // The keypad bit is dropped, so a key counts the same wherever it sits on the keyboard.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// Where a menu opened from the keyboard shows: under the current line of a
// list that shows it, else in the control's middle.
QPoint keyboardMenuPlace(const QWidget& control)
{
    if (const auto* list = qobject_cast<const QAbstractItemView*>(&control)) {
        // An invalid current index gives an invalid rectangle, so a list with no current line, or
        // one scrolled out of view, falls back to the middle.
        const QRect line = list->visualRect(list->currentIndex());
        if (line.isValid() && list->viewport()->rect().intersects(line))
            return list->viewport()->mapToGlobal(QPoint(line.left() + line.height() / 2, line.bottom()));
    }
    return control.mapToGlobal(control.rect().center());
}

class MenuKeys final : public QObject {
public:
    MenuKeys(QWidget& control, std::function<void(const QPoint&)> popUp)
        : QObject(&control), control_(control), popUp_(std::move(popUp))
    {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &control_)
            return false;
        // Taken, so the control never acts on the key itself.
        if (event->type() == QEvent::KeyPress && isMenuKey(*static_cast<QKeyEvent*>(event))) {
            open();
            return true;
        }
        // Always taken, so the control's own context menu never opens a second menu.
        if (event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            // The key press came first and opened it already.
            if (!QApplication::activePopupWidget())
                open();
            return true;
        }
        return false;
    }

private:
    void open() { popUp_(keyboardMenuPlace(control_)); }

    QWidget& control_;
    std::function<void(const QPoint&)> popUp_;
};

class ReturnOpens final : public QObject {
public:
    ReturnOpens(QAbstractItemView& list, std::function<void()> open)
        : QObject(&list), list_(list), open_(std::move(open))
    {
        list.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &list_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || modifiers != Qt::NoModifier)
            return false;
        // Return with no current line is still taken, so the list's own Return handling never
        // runs.
        if (list_.currentIndex().isValid())
            open_();
        return true;
    }

private:
    QAbstractItemView& list_;
    std::function<void()> open_;
};

} // namespace

void popUpOnMenuKeys(QWidget& control, std::function<void(const QPoint& globalPos)> popUp)
{
    // `qFatal` ends the program, so no filter is ever made without a function to call.
    if (!popUp)
        qFatal("popUpOnMenuKeys: what the menu keys open is required");
    new MenuKeys(control, std::move(popUp));
}

void openOnReturn(QAbstractItemView& list, std::function<void()> open)
{
    if (!open)
        qFatal("openOnReturn: what Return opens is required");
    new ReturnOpens(list, std::move(open));
}
