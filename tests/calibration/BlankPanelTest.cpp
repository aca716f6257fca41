/*
 * Tests of the frameblank dialog on its own: its controls at rest, the geometry each control is
 * given, how the list and the entry fields take turns in one area, and the signals its buttons and
 * list emit. Each test builds its own panel, so no state passes between tests. The visibility
 * tests call show() first, because isVisible() is false for any child of a window that was never
 * shown.
 */
#include "support/Controls.h"
#include "support/PanelLook.h"
#include "support/Shots.h"

#include "calibration/panels/frameblank.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

// The blank dialog alone: its controls, the two faces of its shared area, its signals.
namespace {

// Looks the stored-blank list up by object name. Every test that fills or reads that list goes
// through this lookup.
QListWidget* storedBlanks(const frameblank& panel) { return control<QListWidget>(panel, "lst_blank"); }

TEST(BlankPanel, ControlsAtRest)
{
    frameblank panel;
    EXPECT_EQ(panel.objectName(), "frameblank");
    EXPECT_EQ(panel.title(), "Blank Measurement");
    EXPECT_TRUE(panel.isHidden()); // "Read Blank" shows it
    EXPECT_EQ(panel.layout(), nullptr); // the window's rule places its controls
    expectControls(panel, {
                              {"lblblankname", "Name:", true},
                              {"txt_blankname", "myblank", true},
                              {"lbl_timeblank", "Acq lapse[m]:", true},
                              {"txt_blanklapse", "60", true},
                              {"lst_blank", "", false},
                              {"lbl_blankdescription", "", false},
                              {"cmd_okblank", "Start", true},
                              {"cmd_cancelblank", "Cancel", true},
                          });
    // The list starts empty, so each test that needs rows adds its own.
    EXPECT_EQ(storedBlanks(panel)->count(), 0);
}

// The rule's table at C 1800, R 394 (a 12000 x 9000 twip window), in pixels of 15 twips.
TEST(BlankPanel, DesignedWhereTheRulePutsThemInTheDesignedWindow)
{
    frameblank panel;
    // At 15 twips per pixel: 4860 / 15 = 324 and 2856.5 / 15 = 190.4, kept as 190.
    EXPECT_EQ(panel.size(), QSize(324, 190)); // 4860 x 2856.5 twips
    // Each place is left, top, width and height in pixels. The list (x 60 to 270, y 13 to 118)
    // covers the same ground as the name and lapse fields, which is why the two cannot be shown
    // together.
    const struct {
        const char* name;
        QRect place;
    } cases[] = {
        {"lblblankname", {60, 26, 60, 26}},          // 900, 394, 900, 394
        {"txt_blankname", {120, 26, 180, 26}},       // 1800, 394, 2700, 394
        {"lbl_timeblank", {60, 58, 60, 26}},         // top 866.8
        {"txt_blanklapse", {120, 58, 60, 26}},
        {"lst_blank", {60, 13, 210, 105}},           // 900, 197, 3150, 1576
        {"lbl_blankdescription", {60, 118, 210, 26}}, // top 1773
        {"cmd_okblank", {60, 151, 120, 26}},          // top 2265.5
        {"cmd_cancelblank", {180, 151, 120, 26}},     // left 2700
    };
    // SCOPED_TRACE names the control in any failure. ASSERT_NE leaves the whole test on a missing
    // control, so the cases after it are not checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = panel.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.place);
    }
}

TEST(BlankPanel, ListAndFieldsTakeTurnsInTheirArea)
{
    frameblank panel;
    const struct {
        // A member-function pointer selects which face a case switches to. The third case returns
        // to the list to show that showList undoes showFields.
        void (frameblank::*show)();
        bool fields;
        const char* png;
    } cases[] = {
        {&frameblank::showList, false, "frameblank_list.png"},
        {&frameblank::showFields, true, "frameblank_fields.png"},
        {&frameblank::showList, false, nullptr}, // and back again
    };
    QListWidget* list = storedBlanks(panel);
    // Two rows give the list face something to draw in its shot.
    list->addItems({QStringLiteral("none"), QStringLiteral("Factory_Default")});
    panel.show();
    for (const auto& c : cases) {
        (panel.*c.show)();
        for (const char* field : {"lblblankname", "txt_blankname", "lbl_timeblank", "txt_blanklapse"})
            EXPECT_EQ(control<QWidget>(panel, field)->isVisible(), c.fields) << field;
        // The fields and the Start button follow the case's flag, and the list and description
        // label follow its opposite. Cancel is checked as visible on both faces.
        EXPECT_EQ(list->isVisible(), !c.fields);
        EXPECT_EQ(control<QLabel>(panel, "lbl_blankdescription")->isVisible(), !c.fields);
        EXPECT_EQ(control<QPushButton>(panel, "cmd_okblank")->isVisible(), c.fields); // the list has no "Start"
        EXPECT_TRUE(control<QPushButton>(panel, "cmd_cancelblank")->isVisible());
        expectApart(panel);
        // Only the first two cases save a shot, because the third shows the list face again.
        if (c.png)
            keepShot(panel, QLatin1String(c.png));
    }
}

TEST(BlankPanel, ButtonsAndListDoubleClickAreReported)
{
    frameblank panel;
    int starts = 0;
    int cancels = 0;
    std::vector<std::pair<int, QString>> chosen;
    QObject::connect(&panel, &frameblank::startClicked, [&] { ++starts; });
    QObject::connect(&panel, &frameblank::cancelClicked, [&] { ++cancels; });
    QObject::connect(&panel, &frameblank::storedBlankDoubleClicked,
                     [&](int row, const QString& text) { chosen.emplace_back(row, text); });
    QListWidget* list = storedBlanks(panel);
    list->addItems({QStringLiteral("none"), QStringLiteral("Factory_Default"), QStringLiteral("run7")});

    // click() emits at once, so the counters can be read straight after it. Checking both counters
    // after each click shows that each button raises only its own signal.
    control<QPushButton>(panel, "cmd_okblank")->click();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(cancels, 0);
    control<QPushButton>(panel, "cmd_cancelblank")->click();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(cancels, 1);
    // The list's signal is emitted directly instead of through a mouse event. The panel reports
    // the row and text of the item it is given: row 2 gives "run7".
    emit list->itemDoubleClicked(list->item(2));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].first, 2);
    EXPECT_EQ(chosen[0].second, "run7");
    EXPECT_EQ(list->currentRow(), 2) << "the double-clicked entry is the selected one";
}

// A press and release of one button on the list's viewport.
void clickList(QListWidget* list, Qt::MouseButton button, const QPoint& at)
{
    // The point is in viewport coordinates, and its global position is mapped from the viewport.
    // The press carries the button in its held-buttons state, and the release carries NoButton
    // because nothing is still held.
    const QPointF local(at);
    const QPointF global(list->viewport()->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
}

// Row 2 is current before the clicks, so any change of selection would show.
TEST(BlankPanel, ARightClickReportsItsReleaseAndLeavesTheSelection)
{
    frameblank panel;
    QListWidget* list = storedBlanks(panel);
    list->addItems({QStringLiteral("none"), QStringLiteral("Factory_Default"), QStringLiteral("run7")});
    // The list face is shown so the items are laid out and visualItemRect gives a real rectangle.
    panel.showList();
    panel.show();
    list->setCurrentRow(2);
    std::vector<Qt::MouseButton> releases;
    std::vector<int> clicks;
    QObject::connect(&panel, &frameblank::listMouseUp,
                     [&](Qt::MouseButton button, const QPoint&) { releases.push_back(button); });
    QObject::connect(&panel, &frameblank::storedBlankClicked, [&](int row, const QString&) { clicks.push_back(row); });

    const QPoint onFirst = list->visualItemRect(list->item(0)).center();
    clickList(list, Qt::RightButton, onFirst);
    EXPECT_EQ(releases, std::vector<Qt::MouseButton>{Qt::RightButton});
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_TRUE(clicks.empty());

    clickList(list, Qt::LeftButton, onFirst);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(clicks, std::vector<int>{0});
}

} // namespace
