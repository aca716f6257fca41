// The plate picture by keyboard, as a keyboard user and a screen reader meet
// it: Tab reaches it, the arrows walk its wells with a mark on the picture,
// Space and Shift with the arrows put wells into the chosen group as the
// mouse does, Delete takes them out, and the well under the cursor is named
// with its group over the accessibility bus.
#include "PlateWindow.h"

#include "support/Shots.h"
#include "ui/ProgramAccessibility.h"

#include <QAccessible>
#include <QPushButton>

namespace {

struct PlateKeys : PlateWindowFixture {
    void SetUp() override { installProgramAccessibility(); }

    // Start-up, offline, on a w6 project whose A1 is in group 12, "treated",
    // the window shown and active as a keyboard user has it.
    void startShown()
    {
        ASSERT_TRUE(writeBytes(folder.path("reports/p20240110_plate/pjsetup.dat"), "acq_time=90\r\nplate_format=w6\r\ntemperature=37\r\n"));
        ASSERT_TRUE(writeBytes(folder.path("reports/p20240110_plate/chgroup.dat"), "#Well, Group, name\r\n0,12,\"treated\"\r\n"));
        ASSERT_TRUE(writeBytes(folder.path("reports/pj_sn0.dat"), "p20240110_plate\r\n"));
        start();
        window->resize(1024, 768);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    PictureBox& plate() { return *control<PictureBox>(*window, "Picact"); }
    QAccessibleInterface* plateRead() { return QAccessible::queryAccessibleInterface(&plate()); }
    // What a screen reader reads of the well with the focus, which it finds
    // as the plate's focused item.
    std::string wellRead()
    {
        QAccessibleInterface* well = plateRead()->focusChild();
        if (!well)
            return "<no well>";
        if (well->role() != QAccessible::ListItem || !well->state().focused || well->parent() != plateRead())
            return "<not a focused item of the plate>";
        const int index = plateRead()->indexOfChild(well);
        if (plateRead()->child(index) != well)
            return "<not found again by its index>";
        return well->text(QAccessible::Name).toStdString();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    // The control Tab reaches just before the plate: the foot of the group column.
    QWidget* beforePlate() { return control<QWidget>(*window, "cmd_load_recording"); }
    void tabToPlate(QWidget* before = nullptr)
    {
        if (!before)
            before = beforePlate();
        ASSERT_NE(before, nullptr);
        before->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &plate());
    }
    int groupOf(int column, int row) const { return globals.groups.wellGroup[WellIndex(column, row, 2)]; }
    // Pixels of the picture as shown in the mark's colour, in all of it or in one well's cell.
    int markPixels(QRect area = QRect())
    {
        const QColor mark = plate().palette().color(QPalette::Active, QPalette::Highlight);
        const QImage shown = plate().grab().toImage();
        area = area.isNull() ? shown.rect() : area.intersected(shown.rect());
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += shown.pixelColor(x, y) == mark ? 1 : 0;
        return n;
    }
    int markPixelsOn(int column, int row) { return markPixels(plate().cellRect(row * 3 + column)); }
};

} // namespace

TEST_F(PlateKeys, TabReachesThePlateWhoseArrowsWalkItsWellsMarkedAndNamed)
{
    startShown();
    ASSERT_EQ(plate().focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    tabToPlate();
    EXPECT_EQ(plateRead()->role(), QAccessible::List);
    EXPECT_EQ(plateRead()->text(QAccessible::Name), "Plate");
    EXPECT_EQ(plateRead()->childCount(), 6);
    EXPECT_EQ(wellRead(), "A1, group 012_treated");
    EXPECT_GT(markPixelsOn(0, 0), 0);

    // Arrows: one well at a time, stopping at the plate's edge; each well heard.
    const struct {
        Qt::Key key;
        const char* read;
        int item; // row by row: A1 A2 A3 B1 B2 B3
    } steps[] = {
        {Qt::Key_Right, "A2, no group", 1}, {Qt::Key_Right, "A3, no group", 2}, {Qt::Key_Right, "A3, no group", 2},
        {Qt::Key_Down, "B3, no group", 5},  {Qt::Key_Down, "B3, no group", 5}, {Qt::Key_Left, "B2, no group", 4},
        {Qt::Key_Up, "A2, no group", 1},
    };
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(QApplication::focusWidget(), &plate()) << s.read;
        EXPECT_EQ(wellRead(), s.read);
        EXPECT_EQ(plateRead()->indexOfChild(plateRead()->focusChild()), s.item) << s.read;
    }
    EXPECT_GT(markPixelsOn(1, 0), 0);
    EXPECT_EQ(markPixelsOn(0, 0), 0);
    keepShot(*window, QStringLiteral("plate-keys-cursor.png"));
    EXPECT_EQ(globals.groups.wellGroup[0], 12) << "walking groups nothing";
    EXPECT_EQ(groupOf(1, 0), -1);

    // Tab goes on; the mark goes with the focus, and comes back with it.
    key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), &plate());
    EXPECT_EQ(markPixels(), 0);
    EXPECT_EQ(plateRead()->focusChild(), nullptr);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), &plate());
    EXPECT_EQ(wellRead(), "A2, no group");
    EXPECT_GT(markPixelsOn(1, 0), 0);
}

TEST_F(PlateKeys, SpaceAndShiftWithArrowsGroupWellsAsTheMouseDoesAndDeleteTakesThemOut)
{
    startShown();
    clickGroup(QStringLiteral("012_treated"));
    tabToPlate();
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    EXPECT_EQ(groupOf(2, 1), 12);
    EXPECT_EQ(wellRead(), "B3, group 012_treated");
    EXPECT_EQ(control<QListWidget>(*window, "combogrup")->currentItem()->text(), "012_treated");

    // Shift and the arrows drag from B3: to B2, then A2 (four wells), then
    // back right to A3: the plate as a drag from B3 to A3 leaves it.
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(groupOf(1, 1), 12);
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(wellRead(), "A2, group 012_treated");
    for (const auto& [column, row] : {std::pair{1, 0}, {2, 0}, {1, 1}, {2, 1}})
        EXPECT_EQ(groupOf(column, row), 12) << column << row;
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(wellRead(), "A3, group 012_treated");
    EXPECT_EQ(groupOf(1, 0), -1);
    EXPECT_EQ(groupOf(1, 1), -1);
    EXPECT_EQ(groupOf(2, 0), 12);
    EXPECT_EQ(groupOf(2, 1), 12);
    EXPECT_EQ(groupOf(0, 0), 12) << "A1 kept its group from the project";

    // Delete takes the dragged wells out, as the right button does.
    key(Qt::Key_Delete);
    EXPECT_EQ(groupOf(2, 0), -1);
    EXPECT_EQ(groupOf(2, 1), -1);
    EXPECT_EQ(wellRead(), "A3, no group");
    // A plain arrow, then Delete: the well alone.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Delete);
    EXPECT_EQ(wellRead(), "A1, no group");
    EXPECT_EQ(groupOf(0, 0), -1);
}

TEST_F(PlateKeys, TheMouseKeepsItsWaysAndTheKeysTheirs)
{
    startShown();
    QWidget* before = beforePlate();
    ASSERT_NE(before, nullptr);
    before->setFocus(Qt::TabFocusReason);
    // A click groups its well and leaves the focus where it was.
    clickGroup(QStringLiteral("012_treated"));
    before->setFocus(Qt::TabFocusReason);
    const PlateGrid grid{2, 3};
    const QPointF b2 = plate().canvas().toPixel(1.5 * cellWidth(grid), 1.5 * cellHeight(grid));
    QTest::mouseClick(&plate(), Qt::LeftButton, {}, b2.toPoint());
    EXPECT_EQ(groupOf(1, 1), 12);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(markPixels(), 0);

    // A drag by keys ends at a click: the next Shift and arrow start anew.
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &plate());
    key(Qt::Key_Right, Qt::ShiftModifier); // A1 to A2
    QTest::mouseClick(&plate(), Qt::RightButton, {}, b2.toPoint());
    EXPECT_EQ(groupOf(1, 1), -1);
    key(Qt::Key_Down, Qt::ShiftModifier); // from A2 to B2, not A1 to B2
    EXPECT_EQ(groupOf(1, 1), 12);
    EXPECT_EQ(groupOf(0, 1), -1);

    // Over a camera frame there are no wells: the keys pass on.
    MainWindowTestAccess::showCameraFrame(*window, [](int, int) { return 40; });
    EXPECT_EQ(plateRead()->childCount(), 0);
    EXPECT_EQ(plateRead()->focusChild(), nullptr);
    const auto groupsBefore = globals.groups.wellGroup;
    key(Qt::Key_Left);
    key(Qt::Key_Space);
    EXPECT_EQ(globals.groups.wellGroup, groupsBefore);
    EXPECT_EQ(markPixels(), 0);
}

TEST_F(PlateKeys, WhileARunHoldsThePlateTheKeysWalkAndGroupNothing)
{
    startShown();
    startDummyRun(*window, comm, folder.path("config"));
    // The run's strip stands in the group column's place: Tab comes from the status strip.
    tabToPlate(control<QWidget>(*window, "txt_timepass"));
    const auto groupsBefore = globals.groups.wellGroup;
    key(Qt::Key_Right);
    EXPECT_EQ(wellRead(), "A2, no group");
    key(Qt::Key_Space);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(wellRead(), "A3, no group");
    EXPECT_EQ(globals.groups.wellGroup, groupsBefore);
    control<QPushButton>(*window, "cmdPlay")->click(); // STOP
}
