/*
 * Tests the joint table: how run and project list entries lead to run folders, how writeJointTable
 * turns each selected run's adjusted_activity.txt rows into one block per run, and how
 * prepareJointReport asks about outliers, reads the clock and reports damaged or unwritable files.
 * It also covers how handOverJointTable sets up the report panel. JointRunFolders builds a
 * temporary program folder holding the runs, and each test lists project and run entries and
 * compares the bytes written. Run rows hold running counts, and the table writes each time point
 * as the difference from the one before, so A1 counts 5, 9 and 200 are written as 5, 4 and 191.
 */
#include "JointRunFolders.h"
#include "reporting/JointReport.h"
#include "reporting/JointTable.h"
#include "reporting/ReportFileWriter.h"
#include "support/DamagedFiles.h"
#include "support/FakeClock.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/ScriptedPrompts.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Fixed report time; every expected file name below, joint20250314101530.txt, is built from it
// down to the second.
const QDateTime kWhen(QDate(2025, 3, 14), QTime(10, 15, 30));

// The described w6 run, rows in the order A1 A2 A3 B1 B2 B3, plus a time point
// that never reaches B3.
QStringList sixWellRows()
{
    // Six time points by six wells give 36 rows; A1 and B3 vary so that differences and outliers
    // show, while the other wells rise evenly or stay at 0.
    const char* times[] = {"0.5", "1.0", "1.5", "2.0", "2.5", "3.0"};
    const int a1[] = {5, 9, 200, 210, 214, 220};
    const int b3[] = {0, 0, 50, 50, 50, 50};
    QStringList rows;
    for (int t = 0; t < 6; ++t) {
        const QString time = QString::fromLatin1(times[t]);
        // Each time point's rows are listed row-wise as A1 A2 A3 B1 B2 B3, but the table writes
        // them column-wise as A1 B1 A2 B2 A3 B3; A2 rises by 1 and B2 by 20 each step, so their
        // differences are always 1 and 20.
        rows << time + QStringLiteral(" \"A1\" %1").arg(a1[t]) << time + QStringLiteral(" \"A2\" %1").arg(t + 1)
             << time + QStringLiteral(" \"A3\" 0") << time + QStringLiteral(" \"B1\" 0")
             << time + QStringLiteral(" \"B2\" %1").arg(20 * (t + 1)) << time + QStringLiteral(" \"B3\" %1").arg(b3[t]);
    }
    // Only A1 and A2 reach 3.5, so that time point is incomplete and kSixWellBlock ends at 3.
    rows << QStringLiteral("3.5 \"A1\" 300") << QStringLiteral("3.5 \"A2\" 7");
    return rows;
}

// Expected block for sixWellRows with outliers kept: the project line, the run folder with its
// format code, the header, one line per complete time point, then a blank line. For example, A1 at
// 1.5 is 200 - 9 = 191 and B3 at 1.5 is 50 - 0 = 50, and a trailing .0 is dropped from the times.
const QByteArray kSixWellBlock = "\\p1\r\n"
                                 "\\20250314_101500run1 [w6]\r\n"
                                 "Time A1 B1 A2 B2 A3 B3\r\n"
                                 "0.5 5 0 1 20 0 0\r\n"
                                 "1 4 0 1 20 0 0\r\n"
                                 "1.5 191 0 1 20 0 50\r\n"
                                 "2 10 0 1 20 0 0\r\n"
                                 "2.5 4 0 1 20 0 0\r\n"
                                 "3 6 0 1 20 0 0\r\n"
                                 "\r\n";

} // namespace

TEST(JointTable, RunEntriesLeadToTheirFolders)
{
    // The date 2024.0315 and the time after ACQ, 14:22, join into the folder prefix 20240315_1422;
    // the quoted name plays no part in it.
    const QString run = QStringLiteral("  > 2024.0315\t ACQ14:22 \"mice\"");
    EXPECT_TRUE(isJointRunEntry(run));
    EXPECT_FALSE(isJointProjectEntry(run));
    EXPECT_EQ(jointRunPrefix(run), QStringLiteral("20240315_1422"));
    // Without a minute after the hour, no prefix is formed.
    EXPECT_EQ(jointRunPrefix(QStringLiteral("  > 2024.0315\t ACQ14 \"x\"")), QString()); // no minute
    EXPECT_TRUE(isJointProjectEntry(QStringLiteral("+ 2024.0315\tp1")));
    EXPECT_EQ(projectFolderOfEntry(QStringLiteral("+ 2024.0315\tmy project")), QStringLiteral("my project"));
    // A project folder is taken only after a tab; with a space between the date and the name, none
    // is found.
    EXPECT_EQ(projectFolderOfEntry(QStringLiteral("+ 2024.0315 p1")), QString());
    EXPECT_EQ(jointTableFileName(kWhen), QStringLiteral("joint20250314101530.txt"));
}

TEST(JointTable, SixWellRunWithAndWithoutOutlierRemoval)
{
    JointRunFolders f;
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101500run1"), QStringLiteral("w6"), sixWellRows());
    const std::vector<JointListEntry> entries{projectLine("p1"), runLine("2025.0314", "10:15", "run1")};

    // false keeps the outliers.
    const JointTableResult plain = writeJointTable(f.tmp.folder(), entries, false, kWhen);
    ASSERT_TRUE(plain.written);
    EXPECT_EQ(plain.fileName, QStringLiteral("joint20250314101530.txt"));
    // The joint table goes to reports/default_project whatever the project, while runFolder names
    // the reports folder of the run's project.
    EXPECT_EQ(plain.filePath, f.tmp.path(QStringLiteral("reports/default_project/joint20250314101530.txt")));
    EXPECT_EQ(plain.runs, 1);
    EXPECT_EQ(plain.runFolder, f.tmp.path(QStringLiteral("reports/p1")));
    EXPECT_EQ(fileBytes(plain.filePath), kSixWellBlock);

    QByteArray removed = kSixWellBlock;
    // With removal, A1 191 at 1.5 exceeds 3.5 x 5, where 5 is the median of 5 4 191 10 4, and
    // becomes 5; B3 50 at 1.5 exceeds 3.5 x 0, the median of 0 0 50 0 0, and becomes 0. In both
    // cells the value written is that median.
    removed.replace("1.5 191 0 1 20 0 50", "1.5 5 0 1 20 0 0");
    const JointTableResult cleaned = writeJointTable(f.tmp.folder(), entries, true, kWhen);
    EXPECT_EQ(fileBytes(cleaned.filePath), removed);
}

TEST(JointTable, TwentyFourWellRunLandsUnderTheRightNames)
{
    // The run file lists the wells camera by camera: A1 A2 B1 B2 C1 C2 D1 D2 A3 A4 ...
    QStringList rows;
    // Times are written with a comma, as in "1,0", and come out as 1. Each count is time x (100 x
    // (row + 1) + column), so the difference at time 2 equals the count at time 1, and both lines
    // read alike.
    for (int time = 1; time <= 2; ++time) {
        for (int pair = 0; pair < 3; ++pair) {
            for (int row = 0; row < 4; ++row) {
                for (int column = 2 * pair + 1; column <= 2 * pair + 2; ++column)
                    rows << QStringLiteral("%1,0 \"%2%3\" %4")
                                .arg(time)
                                .arg(QChar('A' + row))
                                .arg(column)
                                .arg(time * (100 * (row + 1) + column));
            }
        }
    }
    JointRunFolders f;
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101500w24run"), QStringLiteral("w24"), rows);
    const JointTableResult r = writeJointTable(f.tmp.folder(), {projectLine("p1"), runLine("2025.0314", "10:15", "w24run")},
                                               false, kWhen);
    // Header and values follow the column-wise order A1 B1 C1 D1 A2 and so on, not the run file's
    // camera order.
    EXPECT_EQ(fileBytes(r.filePath),
              "\\p1\r\n\\20250314_101500w24run [w24]\r\n"
              "Time A1 B1 C1 D1 A2 B2 C2 D2 A3 B3 C3 D3 A4 B4 C4 D4 A5 B5 C5 D5 A6 B6 C6 D6\r\n"
              "1 101 201 301 401 102 202 302 402 103 203 303 403 104 204 304 404 105 205 305 405 106 206 306 406\r\n"
              "2 101 201 301 401 102 202 302 402 103 203 303 403 104 204 304 404 105 205 305 405 106 206 306 406\r\n"
              "\r\n");
}

TEST(JointTable, TwoRunsInListOrderProjectEntriesSkipped)
{
    JointRunFolders f;
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101500run1"), QStringLiteral("w6"), sixWellRows());
    // A p35 run with its six wells read once: each count is its own difference, giving 1 2 3 4 5 6
    // under the same six-well header as w6.
    f.addRun(QStringLiteral("p2"), QStringLiteral("20250315_090000"), QStringLiteral("p35"),
             QStringList{QStringLiteral("0.5 \"A1\" 1"), QStringLiteral("0.5 \"B1\" 2"), QStringLiteral("0.5 \"A2\" 3"),
                         QStringLiteral("0.5 \"B2\" 4"), QStringLiteral("0.5 \"A3\" 5"),
                         QStringLiteral("0.5 \"B3\" 6")});
    // The unselected 10:16 run is skipped, and the run whose name is the placeholder text is still
    // found as folder 20250315_090000.
    const std::vector<JointListEntry> entries{projectLine("p1", true), runLine("2025.0314", "10:15", "run1"),
                                              runLine("2025.0314", "10:16", "other", false), projectLine("p2", true),
                                              runLine("2025.0315", "09:00", "<Write Acquisition Name>")};
    const JointTableResult r = writeJointTable(f.tmp.folder(), entries, false, kWhen);
    EXPECT_EQ(r.runs, 2);
    // runFolder follows the last run written, here in p2, and runs counts both written runs.
    EXPECT_EQ(r.runFolder, f.tmp.path(QStringLiteral("reports/p2")));
    EXPECT_EQ(fileBytes(r.filePath), kSixWellBlock
                                         + "\\p2\r\n\\20250315_090000 [p35]\r\nTime A1 B1 A2 B2 A3 B3\r\n"
                                           "0.5 1 2 3 4 5 6\r\n\r\n");
}

TEST(JointTable, RunsThatGiveNoTimePoints)
{
    JointRunFolders f;
    // Four runs that each end with a header only: no rows given, no format code, rows for only A1
    // and B1 so no time point is complete, and a w96f run with an empty row list. The fifth entry,
    // gone, has no folder at all.
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_100000nofile"), QStringLiteral("w6"), std::nullopt);
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_110000nosubpj"), QString(),
             QStringList{QStringLiteral("0.5 \"A1\" 1")});
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_120000incomplete"), QStringLiteral("w6"),
             QStringList{QStringLiteral("0.5 \"A1\" 1"), QStringLiteral("0.5 \"B1\" 1")});
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_130000big"), QStringLiteral("w96f"), QStringList{});
    const std::vector<JointListEntry> entries{projectLine("p1"),
                                              runLine("2025.0314", "10:00", "nofile"),
                                              runLine("2025.0314", "11:00", "nosubpj"),
                                              runLine("2025.0314", "12:00", "incomplete"),
                                              runLine("2025.0314", "13:00", "big"),
                                              runLine("2025.0314", "14:00", "gone")};
    const JointTableResult r = writeJointTable(f.tmp.folder(), entries, true, kWhen);
    // The w96f header lists 96 wells column by column: A1 to H1, then A2 to H2, up to H12.
    QByteArray w96Header = "Time";
    for (int column = 1; column <= 12; ++column) {
        for (char row = 'A'; row <= 'H'; ++row)
            w96Header += ' ' + QByteArray(1, row) + QByteArray::number(column);
    }
    // Every entry still writes its block: an empty format code gives [] and a bare Time header,
    // and the entry without a folder leaves the folder name empty.
    EXPECT_EQ(fileBytes(r.filePath), "\\p1\r\n\\20250314_100000nofile [w6]\r\nTime A1 B1 A2 B2 A3 B3\r\n\r\n"
                                     "\\p1\r\n\\20250314_110000nosubpj []\r\nTime\r\n\r\n"
                                     "\\p1\r\n\\20250314_120000incomplete [w6]\r\nTime A1 B1 A2 B2 A3 B3\r\n\r\n"
                                     "\\p1\r\n\\20250314_130000big [w96f]\r\n" + w96Header + "\r\n\r\n"
                                     "\\p1\r\n\\ []\r\nTime\r\n\r\n");
}

TEST(JointTable, TwoRunsOfOneMinuteBothLeadToTheFirstByName)
{
    JointRunFolders f;
    // Both folders start with 20250314_1015, and both entries resolve to 20250314_101500a, the
    // first by name, so its block appears twice.
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101559B"), QStringLiteral("w6"), std::nullopt);
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101500a"), QStringLiteral("p35"), std::nullopt);
    const JointTableResult r = writeJointTable(
        f.tmp.folder(), {projectLine("p1"), runLine("2025.0314", "10:15", "a"), runLine("2025.0314", "10:15", "B")},
        false, kWhen);
    const QByteArray block = "\\p1\r\n\\20250314_101500a [p35]\r\nTime A1 B1 A2 B2 A3 B3\r\n\r\n";
    EXPECT_EQ(fileBytes(r.filePath), block + block);
}

TEST(JointTable, TimesKeepTheirFractionWrittenWithAPoint)
{
    JointRunFolders f;
    // The B3 row carries 12,6 while the other five carry 12,5; the first data line still reads
    // 12.5, written with a point.
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101500"), QStringLiteral("w6"),
             QStringList{QStringLiteral("12,5 \"A1\" 1"), QStringLiteral("12,5 \"B1\" 1"),
                         QStringLiteral("12,5 \"A2\" 1"), QStringLiteral("12,5 \"B2\" 1"),
                         QStringLiteral("12,5 \"A3\" 1"), QStringLiteral("12,6 \"B3\" 1")});
    const JointTableResult r =
        writeJointTable(f.tmp.folder(), {projectLine("p1"), runLine("2025.0314", "10:15", "")}, false, kWhen);
    // value(3) is the first data line, after the project, run and header lines.
    EXPECT_EQ(fileLines(r.filePath).value(3), QStringLiteral("12.5 1 1 1 1 1 1"));
}

TEST(JointTable, OnlyProjectsSelectedGivesAnEmptyTableAndTheJointPanel)
{
    JointRunFolders f;
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101500run1"), QStringLiteral("w6"), sixWellRows());
    ScriptedPrompts prompts;
    prompts.answers = {PromptAnswer::No};
    FakeClock clock(kWhen);
    // The project is selected but its only run is not, so no run is written: the file exists with
    // zero bytes and no message is shown.
    const JointTableResult r = prepareJointReport(
        f.tmp.folder(), {projectLine("p1", true), runLine("2025.0314", "10:15", "run1", false)}, prompts, clock);
    ASSERT_TRUE(r.written);
    EXPECT_EQ(r.runs, 0);
    EXPECT_TRUE(QFileInfo::exists(r.filePath));
    EXPECT_EQ(fileBytes(r.filePath), QByteArray());
    EXPECT_TRUE(prompts.messages.isEmpty());

    ReportPanelState panel;
    panel.jointFolder = QStringLiteral("somewhere");
    // With no run written, the panel's joint folder becomes the reports folder itself, replacing
    // what it held.
    handOverJointTable(r, panel);
    EXPECT_TRUE(panel.visible);
    EXPECT_TRUE(panel.jointReportMode);
    EXPECT_EQ(panel.jointFileName, QStringLiteral("joint20250314101530.txt"));
    EXPECT_EQ(panel.jointFolder, f.tmp.path(QStringLiteral("reports")));
}

TEST(JointTable, AskedOnceAboutOutliersAndTimedOnce)
{
    JointRunFolders f;
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101500run1"), QStringLiteral("w6"), sixWellRows());
    ScriptedPrompts prompts;
    prompts.answers = {PromptAnswer::Yes};
    FakeClock clock(kWhen);
    // Each tick moves the clock on by 1000, yet the file name still shows kWhen, so the name comes
    // from the time as it stood at the start.
    clock.onTick = [&] { clock.advance(1000); };
    const JointTableResult r =
        prepareJointReport(f.tmp.folder(), {projectLine("p1"), runLine("2025.0314", "10:15", "run1")}, prompts, clock);
    // Exactly one question is asked, the one about outliers; answering Yes makes value(5), the 1.5
    // line, read the cleaned values.
    EXPECT_EQ(prompts.questions,
              QStringList{QStringLiteral(
                  "Do you like to remove outliers?\r\noutlier = Activity(t) > 3.5 * Median(t-2;t+2)")});
    EXPECT_EQ(r.fileName, QStringLiteral("joint20250314101530.txt"));
    EXPECT_EQ(fileLines(r.filePath).value(5), QStringLiteral("1.5 5 0 1 20 0 0"));
}

// A run cut off while its last row was written: the row is left out of the
// joint table, and the user hears once which file lost it.
TEST(JointTable, ARunFileCutInItsLastRowIsToldAndTheRowLeftOut)
{
    JointRunFolders f;
    // The first 36 rows are the six complete time points, without the 3.5 rows.
    const QString run = f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101500run1"), QStringLiteral("w6"),
                                 sixWellRows().mid(0, 36));
    const QString adjusted = run + QStringLiteral("/adjusted_activity.txt");
    QByteArray bytes = fileBytes(adjusted);
    bytes.chop(3); // the B3 row at 3.0 minutes ends "5" of 50
    ASSERT_TRUE(writeBytes(adjusted, bytes));
    ScriptedPrompts prompts;
    prompts.answers = {PromptAnswer::No};
    FakeClock clock(kWhen);
    const JointTableResult r =
        prepareJointReport(f.tmp.folder(), {projectLine("p1"), runLine("2025.0314", "10:15", "run1")}, prompts, clock);
    ASSERT_TRUE(r.written);
    // The 3.0 line is left out because its B3 row is cut; the other five lines stay as in
    // kSixWellBlock.
    EXPECT_EQ(fileBytes(r.filePath), QByteArray(kSixWellBlock).replace("3 6 0 1 20 0 0\r\n", ""));
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("The last line of ") + QDir::toNativeSeparators(adjusted)
                                            + QStringLiteral(" was cut off; it was left out.")});
}

// Runs once for each Damage value in kEveryDamage.
class JointRunFileDamage : public testing::TestWithParam<Damage> {};

// A count or time that is no number once joined as 0, a row short of its
// fields was passed over, and a folder or an empty file joined as a run
// without time points: each is named and no joint table is left. A cut last
// row is left out and told (above); rows past the last time point count for
// nothing, however many.
TEST_P(JointRunFileDamage, IsNamedAndNoJointReportIsWritten)
{
    JointRunFolders f;
    const QString run = f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101500run1"), QStringLiteral("w6"),
                                 sixWellRows());
    const QString adjusted = run + QStringLiteral("/adjusted_activity.txt");
    ASSERT_TRUE(writeDamaged(adjusted, {fileBytes(adjusted), "214"}, GetParam()));
    ScriptedPrompts prompts;
    prompts.answers = {PromptAnswer::No};
    FakeClock clock(kWhen);
    // Captures log output so that the single damage line can be counted.
    const LogCapture trace;
    const JointTableResult r =
        prepareJointReport(f.tmp.folder(), {projectLine("p1"), runLine("2025.0314", "10:15", "run1")}, prompts, clock);
    // These two damages leave the table as in kSixWellBlock; only a cut last line is told to the
    // user.
    if (GetParam() == Damage::CutLastLine || GetParam() == Damage::FarTooLong) {
        ASSERT_TRUE(r.written);
        EXPECT_EQ(fileBytes(r.filePath), kSixWellBlock);
        EXPECT_EQ(prompts.messages.size(), GetParam() == Damage::CutLastLine ? 1 : 0);
        return;
    }
    // Every other damage writes no table, leaves no file at the joint table path, shows one
    // message naming the adjusted file and logs one line.
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(QFileInfo::exists(jointTablePath(f.tmp.folder(), r.fileName)));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith(QDir::toNativeSeparators(adjusted) + " is damaged: "))
        << prompts.messages[0].toStdString();
    EXPECT_TRUE(prompts.messages[0].endsWith(". No joint report was written."));
    EXPECT_EQ(trace.containing("veldo.reporting: damaged: " + adjusted + " - ").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, JointRunFileDamage, testing::ValuesIn(kEveryDamage), damageTestName);

TEST(JointTable, ATableThatCannotBeWrittenIsReportedAndNotHandedOver)
{
    JointRunFolders f;
    // A file where the folder of joint tables should be.
    ASSERT_TRUE(writeBytes(f.tmp.path(QStringLiteral("reports/default_project")), "x"));
    ScriptedPrompts prompts;
    prompts.answers = {PromptAnswer::No}; // outliers stay
    FakeClock clock(kWhen);
    // With an empty entry list, the table needs only its folder, and that folder is blocked by the
    // file.
    const JointTableResult r = prepareJointReport(f.tmp.folder(), {}, prompts, clock);
    EXPECT_FALSE(r.written);
    ASSERT_EQ(prompts.messages.size(), 1);
    // The single message is the text reportWriteErrorText makes of the failure, which starts with
    // a path inside reports/default_project.
    EXPECT_EQ(prompts.messages[0], reportWriteErrorText(r.failure));
    EXPECT_TRUE(r.failure.startsWith(f.tmp.path(QStringLiteral("reports/default_project/")))) << r.failure.toStdString();
}

TEST(JointTable, HandOverSetsThePanelsJointConfiguration)
{
    // Only fileName, written and runFolder are set on the table; the panel starts with output 1,
    // reference index 2 and bin 60, and the hand-over overrides all three.
    JointTableResult table;
    table.fileName = QStringLiteral("joint20250314101530.txt");
    table.written = true;
    table.runFolder = QStringLiteral("/prog/reports/p2");
    ReportPanelState panel;
    panel.selectedOutput = 1;
    panel.intRefIndex = 2;
    panel.binText = QStringLiteral("60");
    handOverJointTable(table, panel);

    EXPECT_TRUE(panel.jointReportMode);
    EXPECT_EQ(panel.jointFileName, table.fileName);
    EXPECT_EQ(panel.selectedOutput, 0);
    // Only the first of the four outputs stays enabled, and the bin box offers ScanTime alone.
    EXPECT_EQ(panel.outputEnabled, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_FALSE(panel.intRefEnabled);
    EXPECT_FALSE(panel.blankEnabled);
    EXPECT_EQ(panel.binItems, QStringList{QStringLiteral("ScanTime")});
    EXPECT_EQ(panel.binText, QStringLiteral("ScanTime"));
    EXPECT_EQ(panel.binsizeCaption, QStringLiteral("Joining time:"));
    EXPECT_EQ(panel.generateCaption, QStringLiteral("Generate Joint Report"));
    EXPECT_EQ(panel.intRefIndex, 1);
    // The joint folder is taken from the table's runFolder.
    EXPECT_EQ(panel.jointFolder, QStringLiteral("/prog/reports/p2"));
    EXPECT_TRUE(panel.visible);
    // On either window the title names the joint report, not the last run reported.
    EXPECT_EQ(panel.title, QStringLiteral("Joint Report"));
}

TEST(JointTable, ATableThatDoesNotFitLeavesNoPartOfIt)
{
    JointRunFolders f;
    f.addRun(QStringLiteral("p1"), QStringLiteral("20250314_101500run1"), QStringLiteral("w6"), std::nullopt);
    JointTableResult r;
    {
        // The limit holds only inside this scope; the block would exceed it, and the failure reads
        // as a full disk.
        const FileSizeLimit full(8);
        r = writeJointTable(f.tmp.folder(), {projectLine("p1"), runLine("2025.0314", "10:15", "run1")}, false, kWhen);
    }
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.failure, r.filePath + " could not be written: the disk is full.");
    // No file, not even a hidden one, is left in the folder of the joint table.
    EXPECT_TRUE(QDir(QFileInfo(r.filePath).path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
