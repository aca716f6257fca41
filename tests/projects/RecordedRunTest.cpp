#include "core/LongWorkPacer.h"
#include "core/TextFile.h"
#include "projects/RecordedRun.h"
#include "projects/RecordedRunTree.h"
#include "support/LogCapture.h"
#include "support/FakeClock.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordedRun, StampFromRunLine)
{
    EXPECT_EQ(runStampFromLine(QStringLiteral("  > 2024.0315\t ACQ14:22 \"mice\"")), QStringLiteral("20240315_1422"));
    // The name's own "." and ":" come after the places the stamp is taken from.
    EXPECT_EQ(runStampFromLine(QStringLiteral("  > 2024.0101\t ACQ00:05 \"a.b:c>d\"")),
              QStringLiteral("20240101_0005"));
}

TEST(RecordedRun, FolderFoundByStampWithoutExtension)
{
    TempProgramFolder tmp;
    const QString project = tmp.path(QStringLiteral("reports/p1"));
    writeFile(project + QStringLiteral("/20240315_1422.txt"), "x");
    QDir().mkpath(project + QStringLiteral("/20240315_142233mice"));
    QDir().mkpath(project + QStringLiteral("/20240315_142259rats"));
    EXPECT_EQ(findRunFolderName(project, QStringLiteral("20240315_1422")), QStringLiteral("20240315_142233mice"));
    EXPECT_EQ(findRunFolderName(project, QStringLiteral("20240315_1423")), QString());
}

TEST(RecordedRun, ActivityTotalsBecomePerScanValues)
{
    TempProgramFolder tmp;
    const QString run = writeRecordedRun(tmp, QStringLiteral("p"), QStringLiteral("20240101_000000"), "x\r\n",
                                         "0.5 \"A1\" 120\r\n0.5 \"B1\" 80\r\n1.0 \"A1\" 300\r\n1.0 \"B1\" 80\r\n");
    RunResults r;
    ASSERT_TRUE(loadRecordedActivity(run + QStringLiteral("/current_activity.txt"), plateGrid(QStringLiteral("w6")), r));
    EXPECT_EQ(r.scanIndex(), 1);
    EXPECT_EQ(r.wellsPerScan, 6);
    EXPECT_EQ(r.scanTime, (std::vector<std::int32_t>{30, 60}));
    EXPECT_EQ(r.readTime(0, 0), 30);
    EXPECT_EQ(r.readTime(1, 0), 30);
    EXPECT_EQ(r.readTime(0, 1), 60);
    EXPECT_EQ(r.readTime(1, 1), 60);
    EXPECT_EQ(r.activity(0, 0), 120);
    EXPECT_EQ(r.activity(1, 0), 80);
    EXPECT_EQ(r.activity(0, 1), 180);
    EXPECT_EQ(r.activity(1, 1), 0);
    EXPECT_EQ(r.activity(2, 1), 0); // not in the file: 0, not "no value"
}

// A scan's rows made whole: a row of total 0 for each well of the grid that no
// row from its "A1" on names, so that the scan is one the run finished.
QByteArray wholeScan(QByteArray rows, const PlateGrid& grid)
{
    const QByteArray scan = rows.mid(rows.indexOf("\"A1\""));
    for (int column = 1; column <= grid.columns; ++column)
        for (int row = 0; row < grid.rows; ++row) {
            const QByteArray well = QByteArray(1, char('A' + row)) + QByteArray::number(column);
            if (!scan.contains("\"" + well + "\""))
                rows += "0.5 \"" + well + "\" 0\r\n";
        }
    return rows;
}

TEST(RecordedRun, ActivityRowsAsTable)
{
    struct Case {
        const char* name;
        QByteArray rows;
        const char* format;
        int scans;
        std::vector<std::int32_t> times;
        std::vector<double> activity; // scan-major, wells of the format
    };
    const Case cases[] = {
        {"decimal comma in the time", "12,5 \"A1\" 12\r\n", "w6", 1, {750}, {12, 0, 0, 0, 0, 0}},
        {"rows before the first A1 store nothing", "0.1 \"B1\" 5\r\n0.2 \"A1\" 7\r\n", "w6", 1, {12}, {7, 0, 0, 0, 0, 0}},
        {"double blanks halved", "0.5  \"A1\"  9\r\n0.5  \"A2\"  4\r\n", "w6", 1, {30}, {9, 0, 4, 0, 0, 0}},
        {"empty lines passed over", "0.5 \"A1\" 3\r\n\r\n0.5 \"B1\" 4\r\n", "w6", 1, {30}, {3, 4, 0, 0, 0, 0}},
        {"row or column outside the grid skipped", "0.5 \"A1\" 3\r\n0.5 \"H16\" 4\r\n0.5 \"C1\" 5\r\n0.5 \"A4\" 6\r\n", "w6", 1, {30},
         {3, 0, 0, 0, 0, 0}},
        {"empty and odd names skipped", "0.5 \"A1\" 3\r\n0.5 \"\" 4\r\n0.5 \"well\" 5\r\n0.5 \"Bx\" 6\r\n", "w6", 1,
         {30}, {3, 0, 0, 0, 0, 0}},
        {"more scans than the set-up says", "0.1 \"A1\" 1\r\n0.2 \"A1\" 3\r\n0.3 \"A1\" 6\r\n", "w6", 3, {6, 12, 18},
         {1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0}},
        // Totals of a long run pass 2^31: the per-scan values are their differences all the same.
        {"totals above 2^31", "0.1 \"A1\" 2147483640\r\n0.2 \"A1\" 2147483660\r\n0.3 \"A1\" 5000000010\r\n", "w6", 3,
         {6, 12, 18}, {2147483640, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 2852516350, 0, 0, 0, 0, 0}},
        {"w96f well from the format table", "0.5 \"A1\" 1\r\n0.5 \"H12\" 7\r\n", "w96f", 1, {30}, {}},
        {"unknown format keeps scans only", "0.5 \"A1\" 1\r\n", "", 1, {30}, {}},
    };
    for (const Case& c : cases) {
        TempProgramFolder tmp;
        // A run of one scan is made whole: one the run was stopped in holds no scan.
        const PlateGrid grid = plateGrid(QString::fromLatin1(c.format));
        const QByteArray rows = c.scans == 1 ? wholeScan(c.rows, grid) : c.rows;
        const QString run = writeRecordedRun(tmp, QStringLiteral("p"), QStringLiteral("20240101_000000"), "x\r\n", rows);
        RunResults r;
        ASSERT_TRUE(loadRecordedActivity(run + QStringLiteral("/current_activity.txt"),
                                         plateGrid(QString::fromLatin1(c.format)), r))
            << c.name;
        EXPECT_EQ(r.scanCount(), c.scans) << c.name;
        EXPECT_EQ(r.scanTime, c.times) << c.name;
        if (!c.activity.empty()) {
            EXPECT_EQ(r.wellActivity, c.activity) << c.name;
        }
    }
    // H12 of a w96f plate: column 11 * 8 rows + row 7 = 95.
    TempProgramFolder tmp;
    const QString run = writeRecordedRun(tmp, QStringLiteral("p"), QStringLiteral("20240101_000000"), "x\r\n",
                                         wholeScan("0.5 \"A1\" 1\r\n0.5 \"H12\" 7\r\n", plateGrid(QStringLiteral("w96f"))));
    RunResults r;
    ASSERT_TRUE(loadRecordedActivity(run + QStringLiteral("/current_activity.txt"), plateGrid(QStringLiteral("w96f")), r));
    EXPECT_EQ(r.wellsPerScan, 96);
    EXPECT_EQ(r.activity(95, 0), 7);
    EXPECT_EQ(r.readTime(95, 0), 30);
}

// One scan of a w6 run as the run writes it: a row per well named, each
// well's total its scan number times ten plus its place in the plate (A1 1,
// B1 2, ... B3 6), so that every per-scan value is 10.
QByteArray w6Scan(int scan, const QByteArray& minutes, const std::vector<const char*>& wells)
{
    static const std::vector<QByteArray> plate{"A1", "B1", "A2", "B2", "A3", "B3"};
    QByteArray rows;
    for (const char* well : wells) {
        const auto at = std::find(plate.begin(), plate.end(), QByteArray(well)) - plate.begin();
        rows += minutes + " \"" + well + "\" " + QByteArray::number(10 * scan + at + 1) + "\r\n";
    }
    return rows;
}

// STOP lands in the middle of a scan: its unread wells were loaded as 0 and
// reported as measured. A scan the run did not finish is no value: the tables
// end at the last complete scan, for every report and view of the run.
TEST(RecordedRun, TheTablesEndAtTheLastCompleteScan)
{
    const std::vector<const char*> all{"A1", "B1", "A2", "B2", "A3", "B3"};
    const std::vector<const char*> noB3{"A1", "B1", "A2", "B2", "A3"};
    const struct {
        const char* what;
        QByteArray rows;
        std::vector<std::int32_t> kept; // the scans' times
    } cases[] = {
        {"ended whole", w6Scan(0, "0.1", all) + w6Scan(1, "0.2", all) + w6Scan(2, "0.3", all), {6, 12, 18}},
        {"stopped in its third scan", w6Scan(0, "0.1", all) + w6Scan(1, "0.2", all) + w6Scan(2, "0.3", {"A1", "B1"}),
         {6, 12}},
        {"stopped before the last well of its third scan", w6Scan(0, "0.1", all) + w6Scan(1, "0.2", all) +
                                                                w6Scan(2, "0.3", noB3),
         {6, 12}},
        {"stopped right after a scan's A1", w6Scan(0, "0.1", all) + w6Scan(1, "0.2", {"A1"}), {6}},
        {"one whole scan", w6Scan(0, "0.1", all), {6}},
        {"stopped in its first scan", w6Scan(0, "0.1", {"A1", "B1", "A2"}), {}},
        // A well no scan reads (a camera without its columns) keeps no scan from being whole.
        {"a well the run never reads", w6Scan(0, "0.1", noB3) + w6Scan(1, "0.2", noB3) + w6Scan(2, "0.3", noB3),
         {6, 12, 18}},
        // A scan in the middle short of a well: the report ends before it.
        {"a scan in the middle short of a well", w6Scan(0, "0.1", all) + w6Scan(1, "0.2", noB3) +
                                                     w6Scan(2, "0.3", all) + w6Scan(3, "0.4", all),
         {6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        const QString run = writeRecordedRun(tmp, QStringLiteral("p"), QStringLiteral("20240101_000000"), "x\r\n",
                                             c.rows, "0.1 20.0\r\n0.2 21.0\r\n0.3 22.0\r\n0.3 23.0\r\n");
        RunResults r;
        ASSERT_TRUE(loadRecordedActivity(run + QStringLiteral("/current_activity.txt"), plateGrid(QStringLiteral("w6")), r));
        EXPECT_EQ(r.scanTime, c.kept);
        EXPECT_EQ(r.wellActivity.size(), 6 * c.kept.size());
        EXPECT_EQ(r.wellReadTime.size(), 6 * c.kept.size());
        for (int scan = 0; scan < r.scanCount(); ++scan)
            for (int well = 0; well < 5; ++well)
                EXPECT_EQ(r.activity(well, scan), scan == 0 ? well + 1 : 10) << well << " scan " << scan;
        ASSERT_TRUE(loadRecordedTemperature(run + QStringLiteral("/current_temperature.txt"), r));
        EXPECT_EQ(r.scanTemperature.size(), c.kept.size());
    }
    // The readings of the scan left out are not the last kept scan's: it takes
    // the mean of its own, as a finished scan does.
    TempProgramFolder tmp;
    const QString run = writeRecordedRun(tmp, QStringLiteral("p"), QStringLiteral("20240101_000000"), "x\r\n",
                                         w6Scan(0, "0.1", all) + w6Scan(1, "0.2", all) + w6Scan(2, "0.3", {"A1"}),
                                         "0.1 20.0\r\n0.2 21.0\r\n0.2 22.0\r\n0.3 30.0\r\n");
    RunResults r;
    ASSERT_TRUE(loadRecordedActivity(run + QStringLiteral("/current_activity.txt"), plateGrid(QStringLiteral("w6")), r));
    ASSERT_TRUE(loadRecordedTemperature(run + QStringLiteral("/current_temperature.txt"), r));
    EXPECT_EQ(r.scanTemperature, (std::vector<double>{20.0, 21.5}));
}

// A time or total that is no number once read as 0 (and "12,5" as 12), and a
// row without its fields was passed over: each damages the file, named by its
// line, and nothing of it is reported or drawn.
TEST(RecordedRun, ARowThatIsNoRowOfNumbersDamagesTheFile)
{
    const struct {
        const char* name;
        QByteArray rows;
        const char* cause;
    } cases[] = {
        {"a total that is nan", "0.5 \"A1\" 3\r\n0.5 \"B1\" nan\r\n", "line 4 holds \"nan\" where a number belongs"},
        {"a total that is x", "0.5 \"A1\" x\r\n", "line 3 holds \"x\" where a number belongs"},
        {"a total of 1e999", "0.5 \"A1\" 1e999\r\n", "line 3 holds \"1e999\" where a number belongs"},
        {"a total with a decimal comma", "0.5 \"A1\" 12,5\r\n", "line 3 holds \"12,5\" where a number belongs"},
        {"a time that is inf", "inf \"A1\" 3\r\n", "line 3 holds \"inf\" where a number belongs"},
        {"a row without its total", "0.5 \"A1\" 3\r\n0.5\"B1\" 4\r\n", "line 4 holds fewer than its 3 fields"},
        {"a word", "0.5 \"A1\" 3\r\nfoo\r\n", "line 4 holds fewer than its 3 fields"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder tmp;
        const QString run = writeRecordedRun(tmp, QStringLiteral("p"), QStringLiteral("20240101_000000"), "x\r\n", c.rows);
        const QString path = run + QStringLiteral("/current_activity.txt");
        RunResults r;
        const LogCapture trace;
        const FileReadResult read = loadRecordedActivity(path, plateGrid(QStringLiteral("w6")), r);
        EXPECT_TRUE(read.isDamaged());
        EXPECT_EQ(read.cause(), QLatin1String(c.cause));
        EXPECT_EQ(r.scanCount(), 0);
        EXPECT_EQ(r.wellsPerScan, 6);
        EXPECT_EQ(trace.containing("veldo.projects: damaged: " + path + " - " + c.cause).size(), 1);
    }
    // The temperatures likewise: none is kept.
    TempProgramFolder tmp;
    const QString run = writeRecordedRun(tmp, QStringLiteral("p"), QStringLiteral("20240101_000000"), "x\r\n",
                                         "0.0 \"A1\" 1\r\n0.2 \"A1\" 2\r\n", "0.0 20.5\r\n0.2 nan\r\n");
    RunResults r;
    ASSERT_TRUE(loadRecordedActivity(run + QStringLiteral("/current_activity.txt"), plateGrid(QStringLiteral("w6")), r));
    const FileReadResult read = loadRecordedTemperature(run + QStringLiteral("/current_temperature.txt"), r);
    EXPECT_EQ(read.cause(), QStringLiteral("line 4 holds \"nan\" where a number belongs"));
    EXPECT_EQ(r.scanTemperature, (std::vector<double>{0, 0}));
    EXPECT_TRUE(loadRecordedActivity(tmp.path("none.txt"), plateGrid(QStringLiteral("w6")), r).isMissing());
    // An empty file (a run writes its headers as it starts) or a folder in its place is none of a run's.
    ASSERT_TRUE(writeBytes(tmp.path("empty.txt"), QByteArray()));
    EXPECT_EQ(loadRecordedActivity(tmp.path("empty.txt"), plateGrid(QStringLiteral("w6")), r).cause(),
              QStringLiteral("it is empty"));
    EXPECT_EQ(loadRecordedTemperature(tmp.path("empty.txt"), r).cause(), QStringLiteral("it is empty"));
    ASSERT_TRUE(QDir().mkpath(tmp.path("folder.txt")));
    EXPECT_EQ(loadRecordedActivity(tmp.path("folder.txt"), plateGrid(QStringLiteral("w6")), r).cause(),
              QStringLiteral("it is a folder"));
}

TEST(RecordedRun, TemperaturesGroupedByScan)
{
    TempProgramFolder tmp;
    const QString run = writeRecordedRun(tmp, QStringLiteral("p"), QStringLiteral("20240101_000000"), "x\r\n",
                                         "0.0 \"A1\" 1\r\n0.2 \"A1\" 2\r\n",
                                         "0.0 20.5\r\n0.0 20.7\r\n0.2 21.0\r\n0.2 21.4\r\n");
    RunResults r;
    ASSERT_TRUE(loadRecordedActivity(run + QStringLiteral("/current_activity.txt"), plateGrid(QStringLiteral("w6")), r));
    ASSERT_EQ(r.scanTime, (std::vector<std::int32_t>{0, 12}));
    ASSERT_TRUE(loadRecordedTemperature(run + QStringLiteral("/current_temperature.txt"), r));
    EXPECT_DOUBLE_EQ(r.scanTemperature[0], 20.6);
    EXPECT_DOUBLE_EQ(r.scanTemperature[1], 21.4); // the file ends before its mean
}

TEST(RecordedRun, TemperatureReadingsPastTheLastScanDropped)
{
    TempProgramFolder tmp;
    const QString run = writeRecordedRun(tmp, QStringLiteral("p"), QStringLiteral("20240101_000000"), "x\r\n",
                                         wholeScan("0.0 \"A1\" 1\r\n", plateGrid(QStringLiteral("w6"))),
                                         "0.0 0.0\r\n0,1 19,5\r\n0.2 30.0\r\n0.3 31.0\r\n");
    RunResults r;
    ASSERT_TRUE(loadRecordedActivity(run + QStringLiteral("/current_activity.txt"), plateGrid(QStringLiteral("w6")), r));
    ASSERT_TRUE(loadRecordedTemperature(run + QStringLiteral("/current_temperature.txt"), r));
    ASSERT_EQ(r.scanTemperature.size(), 1u);
    EXPECT_DOUBLE_EQ(r.scanTemperature[0], 0.0); // only a reading of 0: its last reading
}

// A run of 40,000 scans of one A1 row each, 6 s apart: its total grows by 5 a
// scan, its temperature stays 20.5.
QString writeLongA1Run(const TempProgramFolder& tmp, int scans)
{
    QByteArray activity;
    QByteArray temperature;
    for (int scan = 0; scan < scans; ++scan) {
        const QByteArray minutes = QByteArray::number(scan / 10) + '.' + QByteArray::number(scan % 10);
        activity += minutes + " \"A1\" " + QByteArray::number(5 * (scan + 1)) + "\r\n";
        temperature += minutes + " 20.5\r\n";
    }
    return writeRecordedRun(tmp, QStringLiteral("p"), QStringLiteral("20240101_000000"), "x\r\n", activity,
                            temperature);
}

TEST(RecordedRun, ALongRunReadOnTheWindowsThreadLetsEventsRunAndReadsTheSame)
{
    TempProgramFolder tmp;
    const QString run = writeLongA1Run(tmp, 40000);
    const QString activity = run + QStringLiteral("/current_activity.txt");
    const QString temperature = run + QStringLiteral("/current_temperature.txt");
    const PlateGrid w6 = plateGrid(QStringLiteral("w6"));

    RunResults plain;
    ASSERT_TRUE(loadRecordedActivity(activity, w6, plain));
    ASSERT_TRUE(loadRecordedTemperature(temperature, plain));

    FakeClock clock;
    LongWork work;
    LongWorkPacer pacer(clock, work);
    RunResults paced;
    ASSERT_TRUE(loadRecordedActivity(activity, w6, paced, pacer));
    EXPECT_EQ(clock.pumpCount(), 2); // 40,000 lines: events after 16,384 and 32,768
    ASSERT_TRUE(loadRecordedTemperature(temperature, paced, pacer));
    EXPECT_EQ(clock.pumpCount(), 4);
    EXPECT_FALSE(pacer.stopped());

    ASSERT_EQ(paced.scanCount(), 40000);
    EXPECT_EQ(paced.scanTime[39999], 239994);
    EXPECT_EQ(paced.activity(0, 0), 5);
    EXPECT_EQ(paced.activity(0, 39999), 5);
    EXPECT_EQ(paced.activity(1, 39999), 0);
    EXPECT_DOUBLE_EQ(paced.scanTemperature[39999], 20.5);
    EXPECT_EQ(paced.scanTime, plain.scanTime);
    EXPECT_EQ(paced.wellActivity, plain.wellActivity);
    EXPECT_EQ(paced.wellReadTime, plain.wellReadTime);
    EXPECT_EQ(paced.scanTemperature, plain.scanTemperature);
}

TEST(RecordedRun, AStopAskedWhileEventsRunEndsTheReadingThere)
{
    TempProgramFolder tmp;
    const QString run = writeLongA1Run(tmp, 40000);
    FakeClock clock;
    LongWork work;
    LongWorkPacer pacer(clock, work);
    clock.onTick = [&work] { work.requestStop(); }; // the window closed
    RunResults r;
    EXPECT_TRUE(loadRecordedActivity(run + QStringLiteral("/current_activity.txt"), plateGrid(QStringLiteral("w6")), r,
                                     pacer));
    EXPECT_TRUE(pacer.stopped());
    EXPECT_EQ(clock.pumpCount(), 1);
    EXPECT_EQ(r.scanCount(), 16383); // the lines before the first round of events
}

TEST(RecordedRun, SetupQuestionsAsTable)
{
    struct Case {
        const char* name;
        QByteArray subpj; // empty: none
        QStringList answers;
        RunSetupRead::Status status;
        int minutes;
        const char* format;
        QStringList asked;
    };
    const QString t = kTimeQuestion;
    const QString f = kFormatQuestion;
    using S = RunSetupRead::Status;
    const Case cases[] = {
        {"complete", "mice\r\nacq_time=30\r\nplate_format=w24\r\n", {}, S::Read, 30, "w24", {}},
        {"no file", "", {}, S::Read, 0, "", {}},
        {"one line: both questions, time first", "mice\r\n", {"45", "W6"}, S::Read, 45, "w6", {t, f}},
        {"two lines: format only", "mice\r\nacq_time=30\r\n", {"p35"}, S::Read, 30, "p35", {f}},
        {"line 2 without key: T 0", "mice\r\n30\r\nplate_format=w6\r\n", {}, S::Read, 0, "w6", {}},
        {"time 0.3 accepted as 0", "mice\r\n", {"0.3", "w48"}, S::Read, 0, "w48", {t, f}},
        {"time refused: empty", "mice\r\n", {""}, S::TimeRefused, 0, "", {t}},
        {"time refused: text", "mice\r\n", {"abc"}, S::TimeRefused, 0, "", {t}},
        {"time refused: negative", "mice\r\n", {"-5"}, S::TimeRefused, 0, "", {t}},
        {"format refused: w96u", "mice\r\nacq_time=30\r\n", {"w96u"}, S::FormatRefused, 30, "", {f}},
        {"line 3 without key: no format", "mice\r\nacq_time=30\r\nw6\r\n", {}, S::Read, 30, "", {}},
    };
    for (const Case& c : cases) {
        TempProgramFolder tmp;
        const QString run = tmp.path(QStringLiteral("reports/p/20240101_000000"));
        QDir().mkpath(run);
        if (!c.subpj.isEmpty())
            writeFile(run + QStringLiteral("/subpj.dat"), c.subpj);
        ScriptedPrompts prompts;
        for (const QString& a : c.answers)
            prompts.inputs.push_back(a);
        const RunSetupRead read = readRecordedRunSetup(run, prompts);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.minutes, c.minutes) << c.name;
        EXPECT_EQ(read.plateFormat, QString::fromLatin1(c.format)) << c.name;
        EXPECT_EQ(prompts.inputPrompts, c.asked) << c.name;
        if (!c.subpj.isEmpty()) {
            EXPECT_EQ(read.acquisitionName, QStringLiteral("mice")) << c.name;
        }
    }
}

TEST(RecordedRun, GroupListOfTheGridWells)
{
    WellGroupTable groups;
    for (int w = 0; w < 4; ++w)
        groups.wellGroup[static_cast<std::size_t>(w)] = 7;
    groups.groupName[7] = QStringLiteral("Control");
    groups.wellGroup[200] = 3; // outside a w24 plate
    groups.groupName[3] = QStringLiteral("Far");
    EXPECT_EQ(recordedRunGroupList(groups, plateGrid(QStringLiteral("w24"))), QStringList{QStringLiteral("007_Control")});
    EXPECT_TRUE(recordedRunGroupList(groups, PlateGrid{}).isEmpty());
}

} // namespace

// A run cut off by a power loss, or a copy broken off, ends in a line without
// its line end: that line is no record, however much of it was written.
TEST(RecordedRun, ALastLineWithoutItsLineEndIsNoRecord)
{
    TempProgramFolder tmp;
    const QString run = writeRecordedRun(tmp, QStringLiteral("p"), QStringLiteral("20240101_000000"), "x\r\n",
                                         "0.5 \"A1\" 100\r\n0.5 \"B1\" 200\r\n0.5 \"A2\" 300\r\n0.5 \"B2\" 490\r\n"
                                         "1.0 \"A1\" 160\r\n1.0 \"B1\" 260\r\n1.0 \"A2\" 360\r\n1.0 \"B2\" 528\r\n"
                                         "1.5 \"A1\" 16",
                                         "0.5 21.0\r\n1.0 21.4\r\n1.0 2");
    const QString activity = run + QStringLiteral("/current_activity.txt");
    const QString temperature = run + QStringLiteral("/current_temperature.txt");
    RunResults r;
    ASSERT_TRUE(loadRecordedActivity(activity, plateGrid(QStringLiteral("w6")), r));
    ASSERT_EQ(r.scanCount(), 2); // the cut "16" of 160 begins no scan
    EXPECT_EQ(r.activity(2, 1), 60);  // A2: 360 - 300
    EXPECT_EQ(r.activity(3, 1), 38);  // B2: 528 - 490
    ASSERT_TRUE(loadRecordedTemperature(temperature, r));
    EXPECT_DOUBLE_EQ(r.scanTemperature[1], 21.4); // the cut "2" of 21.6 would give 2.0

    EXPECT_TRUE(lastLineCut(activity));
    EXPECT_TRUE(lastLineCut(temperature));
    EXPECT_EQ(cutLastLinesText({activity}),
              QStringLiteral("The last line of ") + QDir::toNativeSeparators(activity)
                  + QStringLiteral(" was cut off; it was left out."));

    // A scan's last row cut off leaves that scan short of a well: the run was
    // not finished there, and the scan is no value ("52" of 528 would give -438).
    const QByteArray twoScans = kActivityHeader + "0.5 \"A1\" 100\r\n0.5 \"B1\" 200\r\n0.5 \"A2\" 300\r\n"
                                                  "0.5 \"B2\" 490\r\n1.0 \"A1\" 160\r\n1.0 \"B1\" 260\r\n"
                                                  "1.0 \"A2\" 360\r\n1.0 \"B2\" ";
    writeFile(activity, twoScans + "52");
    ASSERT_TRUE(loadRecordedActivity(activity, plateGrid(QStringLiteral("w6")), r));
    ASSERT_EQ(r.scanCount(), 1);
    EXPECT_EQ(r.activity(3, 0), 490);
    // A line cut right after its CR is cut all the same; a whole file is read whole.
    writeFile(activity, twoScans + "528\r");
    ASSERT_TRUE(loadRecordedActivity(activity, plateGrid(QStringLiteral("w6")), r));
    EXPECT_EQ(r.scanCount(), 1);
    EXPECT_TRUE(lastLineCut(activity));
    writeFile(activity, twoScans + "528\n");
    ASSERT_TRUE(loadRecordedActivity(activity, plateGrid(QStringLiteral("w6")), r));
    ASSERT_EQ(r.scanCount(), 2);
    EXPECT_EQ(r.activity(3, 1), 38);
    EXPECT_FALSE(lastLineCut(activity));
}
