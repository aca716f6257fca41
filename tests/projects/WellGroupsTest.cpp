/*
 * Tests three group helpers over a WellGroupTable. RefreshGroupCombo reads each well's group,
 * marks the groups in use and returns the combo entries with the selected index. ResetWellGroups
 * clears the table, asks the redraw recorder to repaint every well and returns the rebuilt list.
 * BuildGroupMenuCaptions lists block shapes from a grid's rows and columns alone. List entries
 * read as a three-digit group number, an underscore and the group's name.
 */
#include "projects/GroupCombo.h"
#include "projects/GroupMenuCaptions.h"
#include "projects/GroupReset.h"
#include "support/RecordingPlateRedraw.h"

#include <gtest/gtest.h>

// The highest used group is 2, so groups 0 to 3 are listed. The entries are built before used
// groups are renamed, which is why group 2 reads Free in the first list and Group2 only in the
// second.
TEST(RefreshGroupCombo, ListsGroupsUpToTheHighestUsedPlusOneAndNamesUsedFreeGroups)
{
    WellGroupTable g;
    g.wellGroup[0] = 2;
    g.wellGroup[5] = 2;
    g.wellGroup[7] = 0;
    g.groupName[0] = QStringLiteral("Mutants");
    g.groupName[9] = QStringLiteral("Stale"); // a named group no well uses is not listed

    GroupComboList list = RefreshGroupCombo(g, 2);
    EXPECT_EQ(list.entries, (QStringList{QStringLiteral("000_Mutants"), QStringLiteral("001_Free"),
                                         QStringLiteral("002_Free"), QStringLiteral("003_Free")}));
    // The index equals the requested group 2 because entry n holds group n.
    EXPECT_EQ(list.currentIndex, 2);
    EXPECT_TRUE(g.groupUsed[2]);
    EXPECT_FALSE(g.groupUsed[1]);
    // The used group is renamed; its entry shows the new name from the next refresh on.
    EXPECT_EQ(g.groupName[2], QStringLiteral("Group2"));
    EXPECT_EQ(g.groupName[1], QStringLiteral("Free"));
    list = RefreshGroupCombo(g, 42);
    EXPECT_EQ(list.entries.at(2), QStringLiteral("002_Group2"));
    EXPECT_EQ(list.currentIndex, 0); // no entry of group 42: the first
}

TEST(RefreshGroupCombo, NoGroupsListsGroupZeroAloneAndOutOfRangeGroupsAreIgnored)
{
    WellGroupTable g;
    g.wellGroup[3] = 5000; // no such group: must not reach past the tables
    const GroupComboList list = RefreshGroupCombo(g, 0);
    EXPECT_EQ(list.entries, QStringList{QStringLiteral("000_Free")});
    EXPECT_EQ(list.currentIndex, 0);

    g.wellGroup[3] = 383;
    // Group 383 is the highest accepted: 383 + 1 gives 384 entries.
    EXPECT_EQ(RefreshGroupCombo(g, 383).entries.size(), 384);
}

TEST(ResetWellGroups, ClearsEveryWellAndNameRedrawsTheGridAndRebuildsTheList)
{
    WellGroupTable g;
    g.wellGroup[0] = 1;
    g.wellGroup[383] = 4;
    g.groupName[1] = QStringLiteral("Wild");
    g.groupName[384] = QStringLiteral("kept"); // only 0 to 383 are reset
    RecordingPlateRedraw plate;
    // The plate has 4 rows and 6 columns, so 4 x 6 = 24 wells are redrawn.
    const GroupComboList list = ResetWellGroups(g, 4, 6, plate);

    EXPECT_EQ(g.wellGroup[0], -1);
    EXPECT_EQ(g.wellGroup[383], -1);
    EXPECT_EQ(g.groupName[1], QStringLiteral("Free"));
    EXPECT_EQ(g.groupName[384], QStringLiteral("kept"));
    EXPECT_EQ(list.entries, QStringList{QStringLiteral("000_Free")});
    // Rows outer, columns inner: A1, A2, ... A6, B1, ...
    ASSERT_EQ(plate.redrawn.size(), 24);
    // Indices run down the columns: with 4 rows, A2 is 1 x 4 + 0 = 4 and A3 is 8. B1 at position 6
    // is index 1, and the last well D6 is 5 x 4 + 3 = 23.
    EXPECT_EQ(plate.redrawn.mid(0, 3), (QList<int>{0, 4, 8}));
    EXPECT_EQ(plate.redrawn.at(6), 1);
    EXPECT_EQ(plate.redrawn.last(), 23);

    // A plate without wells: nothing to redraw, and still resets.
    plate.redrawn.clear();
    g.wellGroup[2] = 0;
    // A 0 x 0 plate still clears every well, including the one set to group 0 just above, and
    // returns the lone group-zero entry.
    EXPECT_EQ(ResetWellGroups(g, 0, 0, plate).entries, QStringList{QStringLiteral("000_Free")});
    EXPECT_EQ(g.wellGroup[2], -1);
    EXPECT_TRUE(plate.redrawn.isEmpty());
}

TEST(BuildGroupMenuCaptions, BlockShapesThatTileEachGrid)
{
    const struct { int rows; int columns; int count; const char* first; const char* last; } cases[] = {
        {8, 12, 24, "01x01 [RowsxColumn]", "08x12 [RowsxColumn]"},
        {6, 8, 16, "01x01 [RowsxColumn]", "06x08 [RowsxColumn]"},
        {4, 6, 12, "01x01 [RowsxColumn]", "04x06 [RowsxColumn]"},
        {3, 4, 6, "01x01 [RowsxColumn]", "03x04 [RowsxColumn]"},
        {2, 3, 4, "01x01 [RowsxColumn]", "02x03 [RowsxColumn]"},
    };
    // Each count matches one shape per pair of a row count dividing the rows and a column count
    // dividing the columns: 8 x 12 gives 4 x 6 = 24 and 6 x 8 gives 4 x 4 = 16.
    for (const auto& c : cases) {
        const QStringList captions = BuildGroupMenuCaptions(c.rows, c.columns);
        ASSERT_EQ(captions.size(), c.count) << c.rows << "x" << c.columns;
        EXPECT_EQ(captions.first(), QLatin1String(c.first));
        EXPECT_EQ(captions.last(), QLatin1String(c.last));
    }
    // Shapes go columns outer, rows inner: 1x1, 2x1, 1x3, 2x3 for a 2 x 3 grid, each count padded
    // to two digits.
    EXPECT_EQ(BuildGroupMenuCaptions(2, 3),
              (QStringList{QStringLiteral("01x01 [RowsxColumn]"), QStringLiteral("02x01 [RowsxColumn]"),
                           QStringLiteral("01x03 [RowsxColumn]"), QStringLiteral("02x03 [RowsxColumn]")}));
    // An unknown format's empty grid offers no shape.
    EXPECT_TRUE(BuildGroupMenuCaptions(0, 0).isEmpty());
}
