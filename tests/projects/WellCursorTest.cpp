#include "plate/geometry/PlateFormat.h"
#include "plate/geometry/WellNumbering.h"
#include "projects/GroupCombo.h"
#include "projects/WellCursor.h"
#include "support/RecordingPlateRedraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keys as a test writes them: "R" an arrow right, "+R" with Shift, "S" Space, "D" Delete.
struct Key {
    PlateKey key;
    bool extend;
};
std::vector<Key> keys(const std::string& text)
{
    std::vector<Key> out;
    bool shift = false;
    for (char c : text) {
        switch (c) {
        case '+':
            shift = true;
            continue;
        case 'L':
            out.push_back({PlateKey::Left, shift});
            break;
        case 'R':
            out.push_back({PlateKey::Right, shift});
            break;
        case 'U':
            out.push_back({PlateKey::Up, shift});
            break;
        case 'N':
            out.push_back({PlateKey::Down, shift});
            break;
        case 'S':
            out.push_back({PlateKey::Select, shift});
            break;
        case 'D':
            out.push_back({PlateKey::TakeOut, shift});
            break;
        default:
            continue;
        }
        shift = false;
    }
    return out;
}

struct WellCursorFixture : ::testing::Test {
    PlateKeyResult press(const std::string& text, bool windowHeld = false)
    {
        PlateKeyResult last;
        for (const Key& k : keys(text))
            last = pressPlateKey(cursor, k.key, k.extend, windowHeld, grid, combogrup, groups, plate);
        return last;
    }
    std::string at() const { return wellName(cursor.well.row, cursor.well.column).toStdString(); }
    int groupOf(const char* well) const
    {
        for (int column = 0; column < grid.columns; ++column)
            for (int row = 0; row < grid.rows; ++row)
                if (wellName(row, column) == QLatin1String(well))
                    return groups.wellGroup[WellIndex(column, row, grid.rows)];
        ADD_FAILURE() << "no well " << well;
        return -2;
    }
    // The wells of a group, by name, in well index order.
    std::string wellsOf(int group) const
    {
        std::string names;
        for (int i = 0; i < grid.wells(); ++i)
            if (groups.wellGroup[i] == group)
                names += (names.empty() ? "" : " ") + wellNameOfIndex(i, grid).toStdString();
        return names;
    }

    PlateGrid grid = plateGrid(QStringLiteral("w96f"));
    WellCursor cursor;
    WellGroupTable groups;
    QString combogrup = QStringLiteral("003_Free");
    RecordingPlateRedraw plate;
};

} // namespace

TEST_F(WellCursorFixture, ArrowsMoveOneWellAndStopAtThePlatesEdge)
{
    grid = plateGrid(QStringLiteral("w6")); // 2 rows, 3 columns
    const struct {
        const char* keys;
        const char* well;
        bool moved;
    } steps[] = {
        {"R", "A2", true}, {"R", "A3", true}, {"R", "A3", false}, {"N", "B3", true}, {"N", "B3", false},
        {"L", "B2", true}, {"U", "A2", true}, {"U", "A2", false}, {"LL", "A1", false},
    };
    for (const auto& s : steps) {
        const PlateKeyResult r = press(s.keys);
        EXPECT_EQ(at(), s.well) << s.keys;
        EXPECT_EQ(r.moved, s.moved) << s.keys;
        EXPECT_TRUE(r.changed.changedWells.isEmpty()) << s.keys;
    }
    EXPECT_TRUE(plate.redrawn.isEmpty());
    EXPECT_EQ(wellsOf(3), "");
}

TEST_F(WellCursorFixture, SpacePutsTheCursorsWellIntoTheListedGroupAsAClickDoes)
{
    press("NNRS"); // C2
    EXPECT_EQ(wellsOf(3), "C2");
    EXPECT_EQ(plate.redrawn, QList<int>{WellIndex(1, 2, 8)});
    combogrup = QStringLiteral("012_treated");
    const PlateKeyResult r = press("RS");
    EXPECT_EQ(groupOf("C3"), 12);
    EXPECT_FALSE(r.moved);
    ASSERT_TRUE(r.changed.combogrup);
    // Groups 0 to 12 and the next free number; group 12 stays chosen.
    EXPECT_EQ(r.changed.combogrup->entries.size(), 14);
    EXPECT_EQ(r.changed.combogrup->currentIndex, 12);
}

// Shift and the arrows drag from where the drag started: whatever way the
// cursor went, the plate ends as one mouse drag from the start to the cursor
// leaves it, the wells the drag left keeping the groups they had before.
TEST_F(WellCursorFixture, ShiftWithArrowsLeavesThePlateAsOneDragFromItsStartDoes)
{
    const struct {
        const char* keys;
        WellPosition end; // where a mouse drag from B2 ends to do the same
    } cases[] = {
        {"+R+R+N", {3, 2}},        // B2 to C4
        {"+R+R+N+L", {2, 2}},      // back one column: B2 to C3
        {"+R+R+N+L+L+L", {0, 2}},  // past the start: B2 to C1
        {"+U+L+N+N+N", {0, 3}},    // over the start's row: B2 to D1
        {"+R+R+L+L", {1, 1}},      // back to the start: B2 alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        WellGroupTable before;
        before.wellGroup[WellIndex(3, 1, 8)] = 5; // B4
        before.wellGroup[WellIndex(0, 2, 8)] = 7; // C1
        before.wellGroup[WellIndex(2, 2, 8)] = 7; // C3

        groups = before;
        cursor = WellCursor{{1, 1}, {}, {}}; // on B2
        press(c.keys);

        WellGroupTable byMouse = before;
        RecordingPlateRedraw mousePlate;
        selectWellRectangle(grid, {1, 1}, c.end, PlateMouseButton::Left, combogrup, byMouse, mousePlate);
        EXPECT_EQ(groups.wellGroup, byMouse.wellGroup);
        EXPECT_EQ(groups.groupName, byMouse.groupName);
        // Every well whose group the drag changed was drawn again.
        for (int i = 0; i < kWellSlots; ++i) {
            if (groups.wellGroup[i] != before.wellGroup[i]) {
                EXPECT_TRUE(plate.redrawn.contains(i)) << wellNameOfIndex(i, grid).toStdString();
            }
        }
        plate.redrawn.clear();
    }
}

TEST_F(WellCursorFixture, AMoveWithoutShiftEndsTheDragAndItsWellsKeepTheirGroup)
{
    press("+R+N"); // A1 to B2
    EXPECT_EQ(wellsOf(3), "A1 B1 A2 B2");
    press("RR+N"); // a new drag from B4 to C4
    EXPECT_EQ(wellsOf(3), "A1 B1 A2 B2 B4 C4");
    press("U+L"); // up to B4 ends that drag; a new one from B4 to B3
    EXPECT_EQ(wellsOf(3), "A1 B1 A2 B2 B3 B4 C4");
}

TEST_F(WellCursorFixture, DeleteTakesTheWellOrTheDraggedRectangleOutOfItsGroup)
{
    for (int i = 0; i < grid.wells(); ++i)
        groups.wellGroup[i] = 4;
    press("RD"); // A2 alone
    EXPECT_EQ(groupOf("A2"), -1);
    EXPECT_EQ(groupOf("A1"), 4);

    // A drag from C3 to D4, then Delete: as a right-button drag over it.
    press("NNR+R+N");
    EXPECT_EQ(wellsOf(3), "C3 D3 C4 D4");
    const PlateKeyResult r = press("D");
    EXPECT_EQ(wellsOf(-1), "A2 C3 D3 C4 D4");
    EXPECT_EQ(r.changed.changedWells.size(), 4);
    EXPECT_FALSE(r.changed.combogrup) << "the right button leaves the list as it is";
    // Delete ended the drag: Shift and an arrow start a new one at the cursor.
    press("+R");
    EXPECT_EQ(wellsOf(3), "D4 D5");
}

TEST_F(WellCursorFixture, WhileARunHoldsTheWindowTheCursorMovesAndNoGroupChanges)
{
    groups.wellGroup[WellIndex(1, 0, 8)] = 6; // A2
    for (const char* k : {"R", "+R", "S", "D", "+N"}) {
        press(k, true);
        EXPECT_TRUE(plate.redrawn.isEmpty()) << k;
    }
    EXPECT_EQ(at(), "B3");
    EXPECT_EQ(wellsOf(3), "");
    EXPECT_EQ(groupOf("A2"), 6);
    EXPECT_FALSE(cursor.dragStart);

    // A drag begun before the run is over when the run holds the window.
    press("+R");
    EXPECT_EQ(wellsOf(3), "B3 B4");
    press("+R", true);
    press("+R");
    EXPECT_EQ(wellsOf(3), "B3 B4 B5 B6") << "a new drag, from B5 to B6";
}

TEST_F(WellCursorFixture, TheCursorStaysOnASmallerPlateAndAPlateWithoutWellsTakesNoKeys)
{
    cursor.well = {11, 7}; // H12
    grid = plateGrid(QStringLiteral("w6"));
    EXPECT_EQ(cursorWell(cursor, grid), (WellPosition{2, 1}));
    press("S");
    EXPECT_EQ(wellsOf(3), "B3");
    EXPECT_EQ(at(), "B3");

    grid = PlateGrid{};
    EXPECT_FALSE(cursorWell(cursor, grid));
    const PlateKeyResult r = press("+RSD");
    EXPECT_FALSE(r.moved);
    EXPECT_TRUE(r.changed.changedWells.isEmpty());
}

TEST_F(WellCursorFixture, AWellIsSpokenByItsNameAndItsGroupsEntry)
{
    groups.wellGroup[WellIndex(2, 1, 8)] = 12;
    groups.groupName[12] = QStringLiteral("treated");
    groups.wellGroup[WellIndex(11, 7, 8)] = 0;
    const struct {
        WellPosition well;
        const char* spoken;
    } cases[] = {
        {{2, 1}, "B3, group 012_treated"},
        {{11, 7}, "H12, group 000_Free"},
        {{0, 0}, "A1, no group"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wellSpokenName(c.well, grid, groups).toStdString(), c.spoken);
}
