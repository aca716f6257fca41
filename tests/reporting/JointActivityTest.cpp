#include "reporting/JointActivity.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

JointTimePoints read(const QByteArray& rows, const PlateGrid& grid)
{
    QByteArray bytes = "\"2025/03/14_10:15:00\" \"x\"\r\n\"Time[m]\" \"Well\" \"Accumulated_activity\"\r\n" + rows;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readJointTimePoints(buffer, grid);
}

std::vector<std::int64_t> wellSeries(const JointTimePoints& p, int well)
{
    std::vector<std::int64_t> s;
    for (int t = 0; t < p.count(); ++t)
        s.push_back(p.at(t, well));
    return s;
}

} // namespace

TEST(JointActivity, MedianIsTheMiddleOfTheSortedWindow)
{
    const std::vector<std::int64_t> five{5, 4, 191, 10, 4};
    EXPECT_EQ(MedianOfWindow(five), 5.0);
    const std::vector<std::int64_t> four{7, 1, 9, 3};
    EXPECT_EQ(MedianOfWindow(four), 3.0); // second of four
    const std::vector<std::int64_t> three{2, 98, 4};
    EXPECT_EQ(MedianOfWindow(three), 4.0);
    const std::vector<std::int64_t> one{-3};
    EXPECT_EQ(MedianOfWindow(one), -3.0);
    EXPECT_EQ(MedianOfWindow({}), 0.0);
}

TEST(JointActivity, RowsLandOnTheirWellIndexAndBecomeDifferences)
{
    // Rows in the run file's order A1 A2 B1 B2; wells are indexed down the columns.
    const JointTimePoints p = read("0.5 \"A1\" 10\r\n0.5 \"A2\" 20\r\n0.5 \"B1\" 30\r\n0.5 \"B2\" 40\r\n"
                                   "1,5 \"A1\" 11\r\n1,5 \"A2\" 22\r\n1,5 \"B1\" 33\r\n1,5 \"B2\" 44\r\n"
                                   "2.0 \"A1\" 50\r\n",
                                   PlateGrid{2, 2});
    ASSERT_EQ(p.count(), 2);
    EXPECT_EQ(p.times, (std::vector<double>{0.5, 1.5}));
    EXPECT_EQ(p.activity, (std::vector<std::int64_t>{10, 30, 20, 40, 1, 3, 2, 4}));
}

TEST(JointActivity, StrayRowsCountForNothing)
{
    const JointTimePoints p = read("0.5 \"A1\" 2.5\r\n"   // half to even: 2
                                   "0.5 \"C1\" 99\r\n"    // off the grid
                                   "0.5 \"A9\" 99\r\n"
                                   "0.5 \"A\" 99\r\n"
                                   "\r\n"
                                   "0.5  \"B1\"  3.5\r\n", // doubled blanks; 4
                                   PlateGrid{2, 1});
    ASSERT_EQ(p.count(), 1);
    EXPECT_EQ(p.activity, (std::vector<std::int64_t>{2, 4}));
}

TEST(JointActivity, AWellMissingFromATimePointHasNoActivityThere)
{
    const JointTimePoints p = read("1 \"A1\" 5\r\n1 \"B1\" 7\r\n2 \"B1\" 9\r\n", PlateGrid{2, 1});
    ASSERT_EQ(p.count(), 2);
    EXPECT_EQ(p.activity, (std::vector<std::int64_t>{5, 7, 0, 2}));
}

TEST(JointActivity, OutliersAboveThreeAndAHalfMediansAndAboveTen)
{
    struct Case {
        const char* name;
        std::vector<std::int64_t> activity;
        std::vector<std::int64_t> expected;
    };
    const Case cases[] = {
        // The described well: window of time point 2 is 0..4, median 5; 10 is not above 10.
        {"six points", {5, 4, 191, 10, 4, 6}, {5, 4, 5, 10, 4, 6}},
        // Zero median: 50 goes, 10 and less never do.
        {"zero median", {0, 0, 50, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"ten stays", {0, 0, 10, 0, 0, 0}, {0, 0, 10, 0, 0, 0}},
        // Interior windows t-2..t+2, the end held at the last five.
        {"interior and end", {2, 2, 2, 2, 2, 30, 2, 2, 2, 40}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        // t = 3 of seven takes 0..4, not 1..5: median of 1,1,1,20,20 is 1.
        {"early window", {1, 1, 1, 20, 20, 20, 20}, {1, 1, 1, 1, 20, 20, 20}},
        // Fewer than five: all points, the ceil(n/2)-th smallest.
        {"three points", {2, 98, 4}, {2, 4, 4}},
        {"four points", {3, 100, 10, 1}, {3, 3, 10, 1}},
        {"one point", {500}, {500}},
    };
    for (const Case& c : cases) {
        JointTimePoints p;
        p.wells = 1;
        p.times.assign(c.activity.size(), 0.0);
        p.activity = c.activity;
        removeOutliers(p);
        EXPECT_EQ(wellSeries(p, 0), c.expected) << c.name;
    }
}

TEST(JointActivity, OutliersPerWellOnTheActivitiesAsRead)
{
    // Well 1 is an outlier only against its own series.
    JointTimePoints p;
    p.wells = 2;
    p.times.assign(5, 0.0);
    p.activity = {100, 1, 100, 1, 100, 50, 100, 1, 100, 1};
    removeOutliers(p);
    EXPECT_EQ(wellSeries(p, 0), (std::vector<std::int64_t>{100, 100, 100, 100, 100}));
    EXPECT_EQ(wellSeries(p, 1), (std::vector<std::int64_t>{1, 1, 1, 1, 1}));
}

// A run cut off while its last well's row was written: the cut "52" of 528
// would close the time point with 52 - 490.
TEST(JointActivity, ALastRowWithoutItsLineEndIsNoRecord)
{
    const QByteArray whole = "0.5 \"A1\" 100\r\n0.5 \"B1\" 490\r\n1.0 \"A1\" 160\r\n";
    const JointTimePoints cut = read(whole + "1.0 \"B1\" 52", PlateGrid{2, 1});
    EXPECT_EQ(cut.times, (std::vector<double>{0.5}));
    EXPECT_EQ(cut.activity, (std::vector<std::int64_t>{100, 490}));
    const JointTimePoints ended = read(whole + "1.0 \"B1\" 528\r\n", PlateGrid{2, 1});
    EXPECT_EQ(ended.activity, (std::vector<std::int64_t>{100, 490, 60, 38}));
}

// A row that is no row of numbers once joined as 0 or was passed over: it
// damages the file, named by its line, and nothing of the file is kept.
TEST(JointActivity, ARowThatIsNoRowOfNumbersDamagesTheFile)
{
    const QByteArray whole = "0.5 \"A1\" 100\r\n0.5 \"B1\" 490\r\n";
    const struct {
        const char* name;
        QByteArray rows;
        const char* damage;
    } cases[] = {
        {"a count that is nan", "1.0 \"A1\" nan\r\n1.0 \"B1\" 500\r\n", "line 5 holds \"nan\" where a number belongs"},
        {"a count that is x", "1.0 \"A1\" 160\r\n1.0 \"B1\" x\r\n", "line 6 holds \"x\" where a number belongs"},
        {"a count of 1e999", "1.0 \"A1\" 1e999\r\n", "line 5 holds \"1e999\" where a number belongs"},
        {"a time that is inf", "inf \"A1\" 160\r\n", "line 5 holds \"inf\" where a number belongs"},
        {"a row of two fields", "0.5 99\r\n", "line 5 holds fewer than its 3 fields"},
        {"a row of one field", "160\r\n", "line 5 holds fewer than its 3 fields"},
    };
    for (const auto& c : cases) {
        const JointTimePoints p = read(whole + c.rows, PlateGrid{2, 1});
        EXPECT_EQ(p.damage, QLatin1String(c.damage)) << c.name;
        EXPECT_EQ(p.count(), 0) << c.name;
        EXPECT_TRUE(p.activity.empty()) << c.name;
    }
    // A decimal comma in a time reads as a point; a row of a well off the grid is passed over unread.
    const JointTimePoints sound = read(whole + "1,5 \"A1\" 160\r\nnan \"C1\" x\r\n1,5 \"B1\" 500\r\n", PlateGrid{2, 1});
    EXPECT_EQ(sound.damage, QString());
    EXPECT_EQ(sound.times, (std::vector<double>{0.5, 1.5}));
}
