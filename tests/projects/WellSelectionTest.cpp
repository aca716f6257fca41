/*
 * Drives well selection on a 96-well grid through the fixture. press hands a point to
 * beginWellSelection, which may set an anchor in WellSelectionState. release hands the second
 * point to endWellSelection, which assigns or clears the rectangle's wells in the group table,
 * reports them to the redraw recorder and may return a rebuilt combo list. Points lie in a picture
 * 100 wide and 250 high, and the group to assign comes from the combo text.
 */
#include "plate/geometry/PlateFormat.h"
#include "plate/geometry/WellNumbering.h"
#include "projects/WellSelection.h"
#include "support/RecordingPlateRedraw.h"

#include <gtest/gtest.h>

namespace {

// A point in the middle of a well of the plate picture.
struct Point {
    double x;
    double y;
};
Point centre(const PlateGrid& grid, int column, int row)
{
    // Column width is 100 / columns and row height 250 / rows; with 12 columns, column 1's centre
    // is 1.5 x 100 / 12 = 12.5.
    return {(column + 0.5) * 100.0 / grid.columns, (row + 0.5) * 250.0 / grid.rows};
}

struct WellSelectionFixture : ::testing::Test {
    void press(PlateMouseButton button, Point p, bool windowHeld = false)
    {
        beginWellSelection(selection, windowHeld, grid, button, p.x, p.y);
    }
    WellSelectionResult release(PlateMouseButton button, Point p, bool windowHeld = false)
    {
        return endWellSelection(selection, windowHeld, grid, button, p.x, p.y, combogrup, groups, plate);
    }
    QList<int> wellsInGroup(int group) const
    {
        QList<int> wells;
        // Scans every slot, so wells come back in ascending index order whatever order they were
        // set in.
        for (int i = 0; i < kWellSlots; ++i)
            if (groups.wellGroup[i] == group)
                wells << i;
        return wells;
    }

    PlateGrid grid = plateGrid(QStringLiteral("w96f"));
    WellSelectionState selection;
    WellGroupTable groups;
    // Its first three characters select group 3 for left drags.
    QString combogrup = QStringLiteral("003_Free");
    RecordingPlateRedraw plate;
};

} // namespace

TEST_F(WellSelectionFixture, LeftDragFromB2ToA1PutsFourWellsIntoTheChosenGroup)
{
    press(PlateMouseButton::Left, centre(grid, 1, 1));
    EXPECT_TRUE(selection.selectPending);
    // Dragging back from B2 to A1 still covers the whole two-by-two rectangle between anchor and
    // release.
    const WellSelectionResult r = release(PlateMouseButton::Left, centre(grid, 0, 0));

    // A1, B1, A2, B2, rows outer and columns inner.
    EXPECT_EQ(wellsInGroup(3), (QList<int>{0, 1, 8, 9}));
    // Indices run down the columns with 8 rows (A1 0, B1 1, A2 8, B2 9), but wells change row by
    // row, so A2 comes before B1.
    EXPECT_EQ(r.changedWells, (QList<int>{0, 8, 1, 9}));
    EXPECT_EQ(plate.redrawn, r.changedWells);
    EXPECT_FALSE(selection.selectPending);
    // The list is rebuilt after each well: group 3 was renamed at the first and
    // stays selected.
    ASSERT_TRUE(r.combogrup);
    // Group 3 is now the highest used, so groups 0 to 4 make five entries.
    EXPECT_EQ(r.combogrup->entries.size(), 5);
    EXPECT_EQ(r.combogrup->entries.at(3), QStringLiteral("003_Group3"));
    EXPECT_EQ(r.combogrup->currentIndex, 3);
}

TEST_F(WellSelectionFixture, RightDragTakesWellsOutOfTheirGroupWithoutRebuildingTheList)
{
    groups.wellGroup[WellIndex(5, 2, 8)] = 4;
    groups.wellGroup[WellIndex(6, 3, 8)] = 2;
    press(PlateMouseButton::Right, centre(grid, 6, 3));
    // From column 6 row 3 back to column 5 row 2 covers four wells, and both set ones are cleared
    // to -1.
    const WellSelectionResult r = release(PlateMouseButton::Right, centre(grid, 5, 2));
    EXPECT_EQ(groups.wellGroup[WellIndex(5, 2, 8)], -1);
    EXPECT_EQ(groups.wellGroup[WellIndex(6, 3, 8)], -1);
    EXPECT_EQ(r.changedWells.size(), 4);
    EXPECT_FALSE(r.combogrup);
}

TEST_F(WellSelectionFixture, AReleaseWithoutAnAcceptedPressActsOnItsOwnWell)
{
    // windowHeld is true, so the press sets no anchor and the release acts on its own well alone.
    press(PlateMouseButton::Left, centre(grid, 4, 4), 1); // while a run was on
    EXPECT_FALSE(selection.selectPending);
    release(PlateMouseButton::Left, centre(grid, 2, 1));
    EXPECT_EQ(wellsInGroup(3), QList<int>{WellIndex(2, 1, 8)});
}

TEST_F(WellSelectionFixture, GroupNumberComesFromTheFirstThreeCharactersOfTheList)
{
    const struct { const char* text; int group; } cases[] = {
        {"012_Mutants", 12}, {"000_Free", 0}, {"", 0}, {"abc", 0}, {"7_x", 7},
    };
    for (const auto& c : cases) {
        combogrup = QLatin1String(c.text);
        // Each case writes well A1, index 0, with the group its combo text yields: 012_Mutants
        // gives 12, 7_x gives 7, and text without leading digits gives 0.
        release(PlateMouseButton::Left, centre(grid, 0, 0));
        EXPECT_EQ(groups.wellGroup[0], c.group) << c.text;
    }
}

TEST_F(WellSelectionFixture, IgnoredActionsChangeNoGroupAndEveryReleaseDropsThePress)
{
    const struct {
        const char* what;
        PlateMouseButton button;
        Point at;
        bool windowHeld;
    } releases[] = {
        {"outside the plate", PlateMouseButton::Left, {100, 10}, false},
        {"above the plate", PlateMouseButton::Left, {10, -1}, false},
        {"below the plate", PlateMouseButton::Left, {10, 250}, false},
        {"middle button", PlateMouseButton::Other, {10, 10}, false},
        {"during a run", PlateMouseButton::Left, {10, 10}, true},
        {"during a calibration", PlateMouseButton::Right, {10, 10}, true},
    };
    groups.wellGroup[0] = 5;
    // Every release here is ignored, yet each one still clears the pending anchor, so no stale
    // anchor reaches the next press.
    for (const auto& r : releases) {
        press(PlateMouseButton::Left, centre(grid, 3, 3));
        ASSERT_TRUE(selection.selectPending);
        const WellSelectionResult result = release(r.button, r.at, r.windowHeld);
        EXPECT_FALSE(selection.selectPending) << r.what;
        EXPECT_TRUE(result.changedWells.isEmpty()) << r.what;
    }
    EXPECT_TRUE(plate.redrawn.isEmpty());
    EXPECT_EQ(wellsInGroup(3), QList<int>{});
    EXPECT_EQ(groups.wellGroup[0], 5);

    // Presses outside the plate or with another button set no anchor.
    press(PlateMouseButton::Left, {-3, 10});
    press(PlateMouseButton::Other, {10, 10});
    EXPECT_FALSE(selection.selectPending);
}

TEST_F(WellSelectionFixture, APlateWithoutWellsIgnoresTheMouse)
{
    // A default PlateGrid has no wells, so neither press nor release finds a well to act on.
    grid = PlateGrid{};
    press(PlateMouseButton::Left, {10, 10});
    EXPECT_FALSE(selection.selectPending);
    EXPECT_TRUE(release(PlateMouseButton::Left, {10, 10}).changedWells.isEmpty());
    EXPECT_EQ(wellsInGroup(3), QList<int>{});
}
