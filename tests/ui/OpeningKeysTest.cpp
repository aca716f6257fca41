// The keys that open what the mouse opens: the Menu key and Shift+F10 pop a
// control's menu up once, under a list's current line; Return and Enter open
// a list's current line; other keys do neither.
#include "ui/OpeningKeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool popsUp;
    bool opensLine;
};

struct ListWindow {
    QWidget window;
    QListWidget* list = new QListWidget(&window);
    ListWindow()
    {
        window.resize(300, 200);
        list->setGeometry(10, 10, 200, 150);
        list->addItems({QStringLiteral("+ 2024.0115\tproject"), QStringLiteral("  > 2024.0115\t ACQ14:30 \"a\""),
                        QStringLiteral("  > 2024.0115\t ACQ14:40 \"b\"")});
        window.show();
    }
};

// Each key does what it stands for, and nothing else: the menu keys pop the
// menu up under the current line, Return and Enter open that line.
TEST(OpeningKeys, EachKeyPopsTheMenuUpOrOpensTheCurrentLine)
{
    const KeyCase cases[] = {
        {"Menu", Qt::Key_Menu, Qt::NoModifier, true, false},
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, true, false},
        {"F10", Qt::Key_F10, Qt::NoModifier, false, false},
        {"Ctrl+F10", Qt::Key_F10, Qt::ControlModifier, false, false},
        {"Return", Qt::Key_Return, Qt::NoModifier, false, true},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, false, true},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false, false},
        {"Space", Qt::Key_Space, Qt::NoModifier, false, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ListWindow w;
        std::vector<QPoint> places;
        std::vector<int> opened;
        popUpOnMenuKeys(*w.list, [&places](const QPoint& at) { places.push_back(at); });
        openOnReturn(*w.list, [&] { opened.push_back(w.list->currentRow()); });
        w.list->setCurrentRow(2);
        QTest::keyClick(w.list, c.key, c.modifiers);
        EXPECT_EQ(opened, c.opensLine ? std::vector<int>{2} : std::vector<int>{});
        ASSERT_EQ(places.size(), c.popsUp ? 1u : 0u);
        if (!c.popsUp)
            continue;
        const QRect line = w.list->visualRect(w.list->currentIndex());
        const QRect shown(w.list->viewport()->mapToGlobal(line.topLeft()), line.size());
        EXPECT_EQ(places.front().y(), shown.bottom());
        EXPECT_TRUE(places.front().x() >= shown.left() && places.front().x() <= shown.right());
    }

    // A list without a current line has nothing to open.
    ListWindow empty;
    empty.list->clear();
    int opened = 0;
    openOnReturn(*empty.list, [&opened] { ++opened; });
    QTest::keyClick(empty.list, Qt::Key_Return);
    EXPECT_EQ(opened, 0);
}

// A desktop may send a context-menu event for the Menu key besides the key:
// the menu the key opened is not opened again; the event alone opens it.
TEST(OpeningKeys, AKeyboardContextMenuEventOpensTheMenuOnce)
{
    ListWindow w;
    QMenu menu;
    menu.addAction(QStringLiteral("Joint Report"));
    int opened = 0;
    popUpOnMenuKeys(*w.list, [&](const QPoint& at) {
        ++opened;
        menu.popup(at);
    });
    w.list->setCurrentRow(0);
    QTest::keyClick(w.list, Qt::Key_Menu);
    ASSERT_TRUE(menu.isVisible());
    QContextMenuEvent after(QContextMenuEvent::Keyboard, QPoint(5, 5), w.list->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w.list, &after);
    EXPECT_EQ(opened, 1);
    menu.hide();

    QContextMenuEvent alone(QContextMenuEvent::Keyboard, QPoint(5, 5), w.list->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w.list, &alone);
    EXPECT_EQ(opened, 2);
    menu.hide();
}

// A control that is no list pops its menu up in its middle.
TEST(OpeningKeys, AControlThatIsNoListPopsItsMenuUpInItsMiddle)
{
    QWidget window;
    window.resize(300, 200);
    auto* picture = new QWidget(&window);
    picture->setGeometry(20, 30, 100, 60);
    window.show();
    std::vector<QPoint> places;
    popUpOnMenuKeys(*picture, [&places](const QPoint& at) { places.push_back(at); });
    QTest::keyClick(picture, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places.front(), picture->mapToGlobal(picture->rect().center()));
}

} // namespace
