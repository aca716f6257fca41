/*
 * Tests joint-table binning and joint report generation. rebinJointTable turns a joint table's
 * lines into report bytes for a joining time and a divider, and jointBinText raises widths below
 * 10 to 10. generateJointReport reads a table file and writes reports/<project>/report<stamp> with
 * the chosen file type. It then opens the report or tells the user through prompts, and returns
 * the status, path and bin text used. writeJointTable builds that table from run folders. When a
 * pacer and a progress recorder are passed, both writers let events run, report progress and stop
 * once LongWork is asked to.
 */
#include "JointRunFolders.h"
#include "reporting/JointRebin.h"
#include "reporting/JointTable.h"
#include "core/LongWorkPacer.h"
#include "support/FakeClock.h"
#include "support/FakeDesktopOpener.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/RecordingJointProgress.h"
#include "support/ScriptedPrompts.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A fixed moment keeps report names predictable: it stamps as 25730314101530.
const QDateTime kWhen(QDate(2025, 3, 14), QTime(10, 15, 30));

QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList l;
    // Latin-1 conversion keeps each test line's bytes as written.
    for (const char* t : texts)
        l << QString::fromLatin1(t);
    return l;
}

} // namespace

TEST(JointRebin, OneBinClosesPerLineAndTheClosingLineIsConsumed)
{
    // 2.5 -> 2 and 10.5 -> 10 (halves to even), 5.5 -> 6: 2 x 1 + 4 x 10 + 4 x 100 = 442.
    const QStringList table = lines({"Time A1 B1 A2 B2 A3 B3", "2.5 1 1 1 1 1 1", "5.5 10 10 10 10 10 10",
                                     "10.5 100 100 100 100 100 0", "12 1000 1000 1000 1000 1000 1000", ""});
    // Only the line reaching minute 10 writes a row. The line at 12 starts the next bin, which no
    // later line closes, so that bin is never written. B3's 42 is 2 x 1 + 4 x 10, since its value
    // at 10.5 is 0.
    EXPECT_EQ(rebinJointTable(table, QStringLiteral("10"), QStringLiteral(";")),
              "Time;A1;B1;A2;B2;A3;B3\r\n10;442;442;442;442;442;42\r\n");
}

TEST(JointRebin, MinutesOfEachLineAreSpreadOverTheBins)
{
    // 4, 8 and 12 minutes of constant 3: the bin of 10 holds 4 + 4 + 2 minutes;
    // the last 2 minutes open a bin that is never written. The next block starts afresh.
    const QStringList table =
        lines({"\\p1", "\\20250314_101500run1 [w6]", "Time A1 B1", "4 3 3", "8 3 3", "12 3 3", "",
               "\\p1", "\\20250314_111500run2 [w6]", "Time A1 B1", "10 1 2", "20 1 2", "35 2 2", "50 3 3", ""});
    // Block heading lines pass through with spaces turned into the divider. In binning mode the
    // blank line ending each block is not written.
    EXPECT_EQ(rebinJointTable(table, QStringLiteral("10"), QStringLiteral(",")),
              "\\p1\r\n\\20250314_101500run1,[w6]\r\nTime,A1,B1\r\n10,30,30\r\n"
              "\\p1\r\n\\20250314_111500run2,[w6]\r\nTime,A1,B1\r\n"
              "10,10,20\r\n"  // minutes 1-10
              "20,10,20\r\n"  // 11-20
              "30,20,20\r\n"  // 21-30 of the line at 35; 31-35 carried
              "40,25,25\r\n"); // 5 x 2 + 5 x 3; minutes 41-50 never close
}

TEST(JointRebin, BinWidthsBelowTenBecomeTen)
{
    // Widths below 10 and text that is no number become 10; ScanTime passes through unchanged.
    EXPECT_EQ(jointBinText(QStringLiteral("5")), QStringLiteral("10"));
    EXPECT_EQ(jointBinText(QStringLiteral("abc")), QStringLiteral("10"));
    EXPECT_EQ(jointBinText(QStringLiteral("15")), QStringLiteral("15"));
    EXPECT_EQ(jointBinText(QStringLiteral("ScanTime")), QStringLiteral("ScanTime"));
    const QStringList table = lines({"Time A1", "10 1", "20 1", ""});
    // With 10 in effect, each line spans ten minutes of 1 and closes one bin of 10.
    EXPECT_EQ(rebinJointTable(table, QStringLiteral("5"), QStringLiteral(";")), "Time;A1\r\n10;10\r\n20;10\r\n");
}

TEST(JointRebin, ScanTimeCopiesEveryLineWithPointsAndDividers)
{
    const QStringList table = lines({"\\p1", "\\20250314_101500run1 [w6]", "Time A1 B1", "12,5 1 2", "", ""});
    // ScanTime copies every line, blank ones included, turning the decimal comma of 12,5 into a
    // point and spaces into the divider.
    EXPECT_EQ(rebinJointTable(table, QStringLiteral("ScanTime"), QStringLiteral(";")),
              "\\p1\r\n\\20250314_101500run1;[w6]\r\nTime;A1;B1\r\n12.5;1;2\r\n\r\n\r\n");
    EXPECT_EQ(rebinJointTable(table, QStringLiteral("ScanTime"), QStringLiteral(",")),
              "\\p1\r\n\\20250314_101500run1,[w6]\r\nTime,A1,B1\r\n12.5,1,2\r\n\r\n\r\n");
}

TEST(JointRebin, NinetySixWellBlockCountsEveryWell)
{
    // H12 ends the header: every field after "Time" is a well.
    QByteArray header = "Time";
    QByteArray full = "5";
    // 10,4 reads as 10.4 and lands on minute 10, so this second line closes the first bin.
    QByteArray next = "10,4";
    QByteArray expected = "10";
    for (int column = 1; column <= 12; ++column) {
        for (char row = 'A'; row <= 'H'; ++row) {
            // The index runs down the columns: A1 is 0, B1 is 1 and H12 is 11 x 8 + 7 = 95.
            const int well = (column - 1) * 8 + (row - 'A');
            header += ' ' + QByteArray(1, row) + QByteArray::number(column);
            full += ' ' + QByteArray::number(well + 1);
            next += well < 2 ? " 7" : " 0";
            // Minutes 1 to 5 carry the first line's value and minutes 6 to 10 the second's. A1
            // gets 5 x 1 + 5 x 7 = 40, and C1 gets 5 x 3 = 15.
            expected += ';' + QByteArray::number(well < 2 ? 5 * (well + 1) + 5 * 7 : 5 * (well + 1));
        }
    }
    const QStringList table{QString::fromLatin1(header), QString::fromLatin1(full), QString::fromLatin1(next),
                            QString()};
    EXPECT_EQ(rebinJointTable(table, QStringLiteral("10"), QStringLiteral(";")),
              QByteArray(header).replace(' ', ';') + "\r\n" + expected + "\r\n");
}

// A joint table's value that is no number once counted 0 in its bins, and a
// line short of its wells 0 for those it lacked: in either mode the table is
// named with the line, and no report is written.
TEST(JointRebin, ATableWithAValueThatIsNoNumberIsNamedAndNotReported)
{
    const struct {
        const char* what;
        const char* line; // the block's second data line, the table's line 5
        const char* cause;
    } cases[] = {
        {"a value of x", "8 3 x", "line 5 holds \"x\" where a number belongs"},
        {"a time of nan", "nan 3 3", "line 5 holds \"nan\" where a number belongs"},
        {"a line short of a well", "8 3", "line 5 holds fewer than its 3 fields"},
        {"a value with a letter after it", "8 3 3q", "line 5 holds \"3q\" where a number belongs"},
    };
    for (const auto& c : cases) {
        // Both the binning mode and the ScanTime copy must reject the same damage.
        for (const char* bin : {"10", "ScanTime"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + bin);
            JointRunFolders f;
            const QString table = f.tmp.path(QStringLiteral("reports/default_project/joint1.txt"));
            ASSERT_TRUE(writeBytes(table, QByteArray("\\p1\r\n\\20250314_101500run1 [w6]\r\nTime A1 B1\r\n4 3 3\r\n") +
                                              c.line + "\r\n12 3 3\r\n\r\n"));
            ScriptedPrompts prompts;
            FakeDesktopOpener opener;
            ReportChoices choices;
            choices.binText = QLatin1String(bin);
            const LogCapture trace;
            const ReportResult r = generateJointReport(choices, {table, f.tmp.path(), kWhen}, prompts, opener);
            EXPECT_EQ(r.status, ReportResult::Status::Failed);
            // The box names the table by its native path, then gives the cause, then says no
            // report was written.
            EXPECT_EQ(prompts.messages, QStringList{QDir::toNativeSeparators(table) + " is damaged: " + c.cause +
                                                    ". No report was written."});
            // Exactly one log line in the reporting category names the damaged table.
            EXPECT_EQ(trace.containing("veldo.reporting: damaged: " + table).size(), 1);
            EXPECT_TRUE(opener.opened.isEmpty());
            // No report file appears in the folder passed as the run folder.
            EXPECT_TRUE(QDir(f.tmp.path()).entryList({QStringLiteral("report*")}, QDir::Files).isEmpty());
        }
    }
}

TEST(JointRebin, ABareTimeHeaderHasNoWells)
{
    const QStringList table = lines({"\\p1", "\\ []", "Time", "", "\\p2"});
    // With no well fields nothing is summed. The headings pass through, the second line's space
    // becomes the divider, and the blank line is dropped.
    EXPECT_EQ(rebinJointTable(table, QStringLiteral("30"), QStringLiteral(";")), "\\p1\r\n\\;[]\r\nTime\r\n\\p2\r\n");
}

TEST(JointRebin, ReportStampHasTheDayOfTheYear)
{
    EXPECT_EQ(jointReportStamp(kWhen), QStringLiteral("25730314101530"));
    // The stamp is the two-digit year, the unpadded day of the year, then month, day and time. 31
    // December 2024 is day 366 and 1 January is day 1.
    EXPECT_EQ(jointReportStamp(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))), QStringLiteral("243661231235959"));
    EXPECT_EQ(jointReportStamp(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0))), QStringLiteral("2510101000000"));
}

TEST(JointRebin, JointTableToReportFileByteForByte)
{
    JointRunFolders f;
    const char* times[] = {"2.5", "5.5", "10.5", "12.0"};
    const int values[] = {1, 10, 100, 1000};
    QStringList rows;
    for (int t = 0; t < 4; ++t) {
        for (const char* well : {"A1", "A2", "A3", "B1", "B2", "B3"}) {
            // Rows carry running totals of 1, 11, 111 and 1111, so the joint table holds per-point
            // differences of 1, 10, 100 and 1000, as in the first test.
            int accumulated = 0;
            for (int i = 0; i <= t; ++i)
                accumulated += values[i];
            rows << QStringLiteral("%1 \"%2\" %3").arg(QLatin1String(times[t]), QLatin1String(well)).arg(accumulated);
        }
    }
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101500run1"), QStringLiteral("w6"), rows);
    const JointTableResult table =
        writeJointTable(f.tmp.folder(), {projectLine("p1"), runLine("2025.0314", "10:15", "run1")}, false, kWhen);
    ASSERT_TRUE(table.written);

    ReportChoices choices;
    choices.binText = QStringLiteral("5");
    choices.divider = QStringLiteral(";");
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;
    const JointReportContext context{jointTablePath(f.tmp.folder(), table.fileName), table.runFolder, kWhen};
    const ReportResult r = generateJointReport(choices, context, prompts, opener);
    ASSERT_EQ(r.status, ReportResult::Status::Written);
    // The requested 5 comes back as 10, the width actually used.
    EXPECT_EQ(r.binText, QStringLiteral("10"));
    // The report goes under reports/<project>, named by kWhen's stamp and the default .csv type.
    EXPECT_EQ(r.filePath, f.tmp.path(QStringLiteral("reports/p1/report25730314101530.csv")));
    EXPECT_EQ(fileBytes(r.filePath), "\\p1\r\n\\20250314_101500run1;[w6]\r\nTime;A1;B1;A2;B2;A3;B3\r\n"
                                     "10;442;442;442;442;442;442\r\n");
    EXPECT_EQ(opener.opened, QStringList{r.filePath});
    EXPECT_TRUE(prompts.messages.isEmpty());

    choices.binText = QStringLiteral("ScanTime");
    choices.fileType = QStringLiteral(".txt");
    choices.divider = QStringLiteral(",");
    const ReportResult copy = generateJointReport(choices, context, prompts, opener);
    // The stamp is the same, so only the .txt extension keeps this report apart from the first.
    EXPECT_EQ(copy.filePath, f.tmp.path(QStringLiteral("reports/p1/report25730314101530.txt")));
    EXPECT_EQ(copy.binText, QStringLiteral("ScanTime"));
    EXPECT_EQ(fileBytes(copy.filePath), "\\p1\r\n\\20250314_101500run1,[w6]\r\nTime,A1,B1,A2,B2,A3,B3\r\n"
                                        "2.5,1,1,1,1,1,1\r\n5.5,10,10,10,10,10,10\r\n"
                                        "10.5,100,100,100,100,100,100\r\n12,1000,1000,1000,1000,1000,1000\r\n\r\n");
}

TEST(JointRebin, AGoneTableOrFolderIsAReportError)
{
    JointRunFolders f;
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;
    ReportChoices choices;
    choices.binText = QStringLiteral("3");

    const ReportResult gone = generateJointReport(
        choices, {f.tmp.path(QStringLiteral("reports/default_project/joint1.txt")), f.tmp.path(), kWhen}, prompts,
        opener);
    EXPECT_EQ(gone.status, ReportResult::Status::Failed);
    // Even a failed report returns the width it would have used, 3 raised to 10.
    EXPECT_EQ(gone.binText, QStringLiteral("10"));
    // An absent table yields only the Report Error box and writes no file.
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("Report Error")});
    EXPECT_TRUE(QDir(f.tmp.path()).entryList(QDir::Files).isEmpty());

    const QString tablePath = f.tmp.path(QStringLiteral("reports/default_project/joint2.txt"));
    ASSERT_TRUE(writeBytes(tablePath, "Time A1\r\n10 1\r\n"));
    const ReportResult noFolder =
        generateJointReport(choices, {tablePath, f.tmp.path(QStringLiteral("reports/missing")), kWhen}, prompts, opener);
    EXPECT_EQ(noFolder.status, ReportResult::Status::Failed);
    EXPECT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(opener.opened.isEmpty());
}

// A joining time longer than every block closes no bin: a report of headings
// alone would look like a report of nothing, so none is written and the user
// is told why. A time the table reaches still reports.
TEST(JointRebin, AJoiningTimeThatLeavesNoBinWritesNothingAndSaysSo)
{
    JointRunFolders f;
    const QString tablePath = f.tmp.path(QStringLiteral("reports/default_project/joint1.txt"));
    ASSERT_TRUE(writeBytes(tablePath, "\\p1\r\n\\run1 [w6]\r\nTime A1 B1\r\n2.5 1 2\r\n12 3 4\r\n\r\n"));
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;
    ReportChoices choices;
    choices.divider = QStringLiteral(";");
    choices.binText = QStringLiteral("100000");
    const JointReportContext context{tablePath, f.tmp.path(), kWhen};

    const ReportResult none = generateJointReport(choices, context, prompts, opener);
    EXPECT_EQ(none.status, ReportResult::Status::Failed);
    // 100000 is kept as given; the report fails only because no block reaches it.
    EXPECT_EQ(none.binText, QStringLiteral("100000"));
    EXPECT_EQ(prompts.messages,
              QStringList{QStringLiteral("A joining time of 100000 minutes leaves no bin: no report was written.")});
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(QDir(f.tmp.path()).entryList(QDir::Files).isEmpty());

    // Minute 2 (2.5 halves to even) and minutes 3 to 10: A1 2 x 1 + 8 x 3, B1 2 x 2 + 8 x 4.
    choices.binText = QStringLiteral("10");
    const ReportResult binned = generateJointReport(choices, context, prompts, opener);
    ASSERT_EQ(binned.status, ReportResult::Status::Written);
    EXPECT_EQ(fileBytes(binned.filePath), "\\p1\r\n\\run1;[w6]\r\nTime;A1;B1\r\n10;26;36\r\n");
    // The written report adds no box, so only the earlier message is held.
    EXPECT_EQ(prompts.messages.size(), 1);
}

namespace {

// A w6 run of `points` time points whose every well counts one more a point.
QStringList longSixWellRows(int points)
{
    QStringList rows;
    for (int t = 0; t < points; ++t)
        for (const char* well : {"A1", "B1", "A2", "B2", "A3", "B3"})
            rows << QStringLiteral("%1 \"%2\" %3").arg(t).arg(QLatin1String(well)).arg(t + 1);
    return rows;
}

} // namespace

namespace {

// Boxes as a user sees them: each over the share of the report the window
// shows at that moment, if any.
class BoxesOverProgress final : public RecordingPrompts {
public:
    explicit BoxesOverProgress(const RecordingJointProgress& progress) : progress_(progress) {}
    void message(const QString& text, const QString& title) override
    {
        // Records what share the progress window showed at the moment each box opened.
        behind.push_back(progress_.shownNow);
        RecordingPrompts::message(text, title);
    }
    std::vector<std::optional<int>> behind;

private:
    // Held by reference, so the progress recorder must outlive this object.
    const RecordingJointProgress& progress_;
};

} // namespace

// The window shows 100% only of a report that is whole in its place; behind a
// box that says no report was written it shows no share at all.
TEST(JointRebin, TheProgressClaimsAWholeReportOnlyWhenOneWasWritten)
{
    const struct {
        const char* what;
        const char* binText;
        rlim_t room; // the largest file that still fits; 0 for no limit
        bool written;
        const char* boxStart;
    } cases[] = {
        {"a joining time that leaves no bin", "100000", 0, false,
         "A joining time of 100000 minutes leaves no bin: no report was written."},
        {"a disk too full for the report", "10", 4, false, "Report Error\r\n"},
        {"a report written", "10", 0, true, "Report written to:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JointRunFolders f;
        const QString tablePath = f.tmp.path(QStringLiteral("reports/default_project/joint1.txt"));
        ASSERT_TRUE(writeBytes(tablePath, "\\p1\r\n\\run1 [w6]\r\nTime A1 B1\r\n2.5 1 2\r\n12 3 4\r\n\r\n"));
        FakeClock clock(kWhen);
        LongWork work;
        LongWorkPacer pacer(clock, work);
        RecordingJointProgress progress;
        BoxesOverProgress prompts(progress);
        FakeDesktopOpener opener;
        opener.opens = false; // the written report is told in a box too
        ReportChoices choices;
        choices.binText = QString::fromLatin1(c.binText);

        ReportResult result;
        {
            // The size limit lives only inside this block, so it is lifted as soon as the report
            // call returns.
            std::optional<FileSizeLimit> full;
            if (c.room > 0)
                full.emplace(c.room);
            result = generateJointReport(choices, {tablePath, f.tmp.path(), kWhen}, prompts, opener, {pacer, progress});
        }
        EXPECT_EQ(result.status == ReportResult::Status::Written, c.written);
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].startsWith(QString::fromLatin1(c.boxStart))) << prompts.messages[0].toStdString();
        ASSERT_FALSE(progress.percents.empty()) << "the table was read with the window's events running";
        // 100% appears exactly once for a written report and never otherwise.
        EXPECT_EQ(std::count(progress.percents.begin(), progress.percents.end(), 100), c.written ? 1 : 0);
        EXPECT_EQ(prompts.behind, (std::vector<std::optional<int>>{c.written ? std::optional<int>(100) : std::nullopt}));
        // A failed report withdraws the shown share once; a written one never does.
        EXPECT_EQ(progress.withdrawals, c.written ? 0 : 1);
    }
}

// A long joint table and its report let the window's events run, show how far
// they are, and leave nothing when the window's work is stopped.
TEST(JointRebin, LongTableAndReportPaceTheWindowAndStop)
{
    JointRunFolders f;
    constexpr int kPoints = 20000; // 120,000 rows a run
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101500run1"), QStringLiteral("w6"), longSixWellRows(kPoints));
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101600run2"), QStringLiteral("w6"), longSixWellRows(kPoints));
    const std::vector<JointListEntry> entries{projectLine("p1"), runLine("2025.0314", "10:15", "run1"),
                                              runLine("2025.0314", "10:16", "run2")};
    FakeClock clock(kWhen);
    LongWork work;
    LongWorkPacer pacer(clock, work);
    RecordingJointProgress progress;

    // Passing the pacer and the progress recorder lets events run while each of the two runs is
    // read.
    const JointTableResult table = writeJointTable(f.tmp.folder(), entries, false, kWhen, {pacer, progress});
    ASSERT_TRUE(table.written);
    EXPECT_FALSE(table.stopped);
    EXPECT_EQ(progress.runsShown, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    // Events ran within each run's rows, not only between runs.
    EXPECT_GE(clock.pumpCount(), 2 * (6 * kPoints / 16384) + 2);
    // The paced table is the table written without a window.
    const QByteArray paced = fileBytes(table.filePath);
    // This table is stamped a second later and written without pacing; its bytes must equal the
    // paced table's.
    const JointTableResult plain = writeJointTable(f.tmp.folder(), entries, false, kWhen.addSecs(1));
    EXPECT_EQ(paced, fileBytes(plain.filePath));

    ReportChoices choices;
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;
    const int pumpsBefore = clock.pumpCount();
    const ReportResult report = generateJointReport(
        choices, {table.filePath, table.runFolder, kWhen}, prompts, opener, {pacer, progress});
    ASSERT_EQ(report.status, ReportResult::Status::Written);
    // Here the formula asks for at least 2 x 1 = 2 pumps during the report.
    EXPECT_GE(clock.pumpCount() - pumpsBefore, 2 * (6 * kPoints / 6 / 16384));
    ASSERT_FALSE(progress.percents.empty());
    // Shares only grow and end at 100 for the written report.
    EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
    EXPECT_EQ(progress.percents.back(), 100);

    // The window closes half way: neither table nor report is there, and nothing is said.
    int pumps = 0;
    int stopAt = 3;
    // Counts pumps and asks the work to stop on the stopAt-th one, as if the window closed part
    // way through.
    clock.onTick = [&] {
        if (++pumps == stopAt)
            work.requestStop();
    };
    const JointTableResult stopped = writeJointTable(f.tmp.folder(), entries, false, kWhen.addSecs(2), {pacer, progress});
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.written);
    // A stopped table leaves no file and no failure text.
    EXPECT_FALSE(QFileInfo::exists(stopped.filePath));
    EXPECT_TRUE(stopped.failure.isEmpty());

    // The stop from the table run is cleared so the report starts unstopped; it then stops at its
    // first pump.
    work.clearStop();
    pumps = 0;
    stopAt = 1;
    const ReportResult cut = generateJointReport(choices, {table.filePath, table.runFolder, kWhen.addSecs(3)}, prompts,
                                                 opener, {pacer, progress});
    EXPECT_NE(cut.status, ReportResult::Status::Written);
    // No report with the stamp of kWhen plus 3 seconds, ending 101533, is left behind, and no box
    // is shown.
    EXPECT_FALSE(QFileInfo::exists(f.tmp.path(QStringLiteral("reports/p1/report25730314101533.csv"))));
    EXPECT_TRUE(prompts.messages.isEmpty());
    // Only the first report, the one that was written, was ever opened.
    EXPECT_EQ(opener.opened, QStringList{report.filePath});
}
