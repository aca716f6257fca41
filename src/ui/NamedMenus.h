#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

// Menus and items made with the names the windows' code knows them by.

template <typename Parent> // QMenuBar or QMenu
QMenu* namedMenu(Parent* parent, const char* name, const QString& title)
{
    QMenu* menu = parent->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

inline QAction* namedItem(QMenu* menu, const char* name, const QString& caption, bool checkable = false)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(checkable);
    return item;
}

// A pop-up menu of `control`, the control it pops up from: never on a menu
// bar, where a screen reader would find it among the shown menus.
inline QMenu* popUpMenu(QWidget* control, const char* name, const QString& title)
{
    auto* menu = new QMenu(title, control);
    menu->setObjectName(QLatin1String(name));
    return menu;
}
