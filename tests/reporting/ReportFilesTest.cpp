/*
 * Checks the exact bytes generateReport writes for one fixed six-well run, in the Rows and Array
 * layouts and under a German locale with a semicolon divider, and the cases where it writes
 * nothing and says why. SixWellCase builds the run, a ReportContext aimed at a temporary folder,
 * and a ScriptedPrompts that records every message shown. Its generate() passes a ReportChoices
 * with only the layout and internal-reference choice set. Expected text is built with header(), so
 * the folder, date and subproject lines must match the context exactly. Tests change the run or
 * context before calling generate, because generateReport reads them at each call.
 */
#include "ReportRunBuilder.h"
#include "reporting/ReportGenerator.h"
#include "support/FixtureFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Fixed moment for every report here; the file name is this moment written as year, month, day,
// hour, minute and second digits followed by _report.csv, so two reports made from one case share
// a path.
const QDateTime kWhen(QDate(2026, 12, 8), QTime(0, 30, 0));

QByteArray header(const QString& folder, const char* name = "exp1")
{
    // Builds the DATE, FILE and SUBPROJECT lines with CR LF endings and the blank line after them.
    // The DATE text is kWhen in en_US form, so it only matches cases that keep that locale. The
    // folder is converted with toLatin1, so temporary paths must be Latin-1 text to compare.
    return "\"DATE:\",\"12/8/2026 12:30:00 AM\"\r\n\"FILE:\",\"" + folder.toLatin1() + "\"\r\n\"SUBPROJECT:\",\""
           + QByteArray(name) + "\"\r\n\r\n";
}

// The six-well plate: A1 and B1 in "ctrl", A2 and B2 in "drug"; A3 holds an outlier.
struct SixWellCase {
    TempProgramFolder tmp;
    // Scan times are in seconds, 0, 30 and 90, which the file shows as 0.0, 0.5 and 1.5 minutes,
    // with one temperature per scan. Wells run A1, B1, A2, B2, A3, B3, so the fifth list, starting
    // at 100, is A3.
    RunResults run = makeRun(6, {0, 30, 90},
                             {{10, 20, 30}, {14, 16, 18}, {5, -1, 7}, {1, 3, 1}, {100, 3, 4}, {1, 2, 3}},
                             {25.0, 25.04, 25.16});
    ReportContext context;
    ScriptedPrompts prompts;

    SixWellCase()
    {
        context.formatCode = QStringLiteral("w6");
        // Well indices 0 and 1 are A1 and B1, and 2 and 3 are A2 and B2; indices 4 and 5 get no
        // group here and print as "-".
        context.groups.wellGroup[0] = context.groups.wellGroup[1] = 0;
        context.groups.wellGroup[2] = context.groups.wellGroup[3] = 1;
        context.groups.groupName[0] = QStringLiteral("ctrl");
        context.groups.groupName[1] = QStringLiteral("drug");
        context.acquisitionName = QStringLiteral("exp1");
        context.folder = tmp.path();
        context.when = kWhen;
        context.locale = QLocale(QStringLiteral("en_US"));
    }

    // Every choice other than layout and internal reference keeps its default, so divider and file
    // type stay comma and .csv.
    ReportResult generate(ReportOutput output, IntRefChoice intRef = IntRefChoice::No)
    {
        ReportChoices choices;
        choices.output = output;
        choices.intRef = intRef;
        return generateReport(choices, run, context, prompts);
    }
};

} // namespace

TEST(ReportFiles, RowsLayoutWithGroupStatistics)
{
    SixWellCase c;
    const ReportResult r = c.generate(ReportOutput::Rows);
    ASSERT_EQ(r.status, ReportResult::Status::Written);
    EXPECT_EQ(r.filePath, c.tmp.path(QStringLiteral("20261208003000_report.csv")));
    // Group rows come from the two wells of each group. For ctrl at 0.0, (10+14)/2 = 12; the
    // standard error of two readings is half their difference, so |10-14|/2 = 2 and |30-18|/2 = 6.
    // For drug at 0.5, -1 and 3 average to 1 with N 2. Temperatures are rounded to one decimal:
    // 25.04 gives 25.0 and 25.16 gives 25.2.
    const QByteArray expected = header(c.tmp.path())
                                + "\r\n******GROUP_Average******\r\n"
                                  "Group/Time[m],0.0,0.5,1.5\r\n"
                                  "\"000_ctrl\",12,18,24\r\n"
                                  "\"001_drug\",3,1,4\r\n"
                                  "\r\n******STANDARD ERROR******\r\n"
                                  "Group/Time[m],0.0,0.5,1.5\r\n"
                                  "\"000_ctrl\",2.0,2.0,6.0\r\n"
                                  "\"001_drug\",2.0,2.0,3.0\r\n"
                                  "\r\n******N******\r\n"
                                  "Group/Time[m],0.0,0.5,1.5\r\n"
                                  "\"000_ctrl\",2,2,2\r\n"
                                  "\"001_drug\",2,2,2\r\n"
                                  "\r\n\"***WELL ACTIVITY***\"\r\n"
                                  "\"Well\",\"Group/Time[m]\",0.0,0.5,1.5\r"
                                  "\"A1\",\"000_ctrl\",10,20,30\r"
                                  "\"B1\",\"000_ctrl\",14,16,18\r"
                                  "\"A2\",\"001_drug\",5,-1,7\r"
                                  "\"B2\",\"001_drug\",1,3,1\r"
                                  "\"A3\",\"-\",4,3,4\r"
                                  "\"B3\",\"-\",1,2,3\r"
                                  "\r\n"
                                  "\r\n***TEMPERATURE***\r\n"
                                  "Time[m],0.0,0.5,1.5\r\n"
                                  "Temperature[\xB0" "C],25.0,25.0,25.2\r\n";
    // The well block ends each row with a lone CR and only closes with CR LF. A3's reading of 100
    // is written as 4, while every other reading appears as given.
    EXPECT_EQ(fileBytes(r.filePath), expected);
    // A written report prompts nothing from generateReport itself.
    EXPECT_TRUE(c.prompts.messages.isEmpty());
}

TEST(ReportFiles, ArrayLayoutOneGridPerScan)
{
    SixWellCase c;
    c.context.groups.wellGroup[5] = 384; // outside the groups a report counts
    c.context.acquisitionName.clear();
    const ReportResult r = c.generate(ReportOutput::Array);
    ASSERT_EQ(r.status, ReportResult::Status::Written);
    const QByteArray grid = "\"ROW/COL\",1,2,3\r\n";
    // The Array layout gives one groups grid, then one row-by-column grid per scan headed by its
    // time in minutes. Row A holds A1, A2 and A3, and row B holds B1, B2 and B3. The cleared name
    // leaves SUBPROJECT empty, and B3 shows "-". The temperature block here lists only the 0.5 and
    // 1.5 minute scans.
    const QByteArray expected = header(c.tmp.path(), "") + "\"***GROUPS***\"\r\n" + grid
                                + "\"A\",\"000_ctrl\",\"001_drug\",\"-\"\r\n"
                                  "\"B\",\"000_ctrl\",\"001_drug\",\"-\"\r\n"
                                  "\r\n\"***WELL ACTIVITY***\"\r\n"
                                  "0.0m\r\n" + grid + "\"A\",10,5,4\r\n\"B\",14,1,1\r\n\r\n"
                                  "0.5m\r\n" + grid + "\"A\",20,-1,3\r\n\"B\",16,3,2\r\n\r\n"
                                  "1.5m\r\n" + grid + "\"A\",30,7,4\r\n\"B\",18,1,3\r\n\r\n"
                                  "\r\n***TEMPERATURE***\r\n"
                                  "Time[m],0.5,1.5\r\n"
                                  "Temperature[\xB0" "C],25.0,25.2\r\n";
    EXPECT_EQ(fileBytes(r.filePath), expected);
}

TEST(ReportFiles, TheRunStaysAsItWasAndASecondReportIsTheSame)
{
    SixWellCase c;
    // A copy taken before generating shows whether the report changed the run in place, for
    // example A3's 100.
    const RunResults before = c.run;
    const ReportResult first = c.generate(ReportOutput::Rows);
    const QByteArray firstBytes = fileBytes(first.filePath);
    EXPECT_EQ(c.run.wellActivity, before.wellActivity);
    EXPECT_EQ(c.run.scanTime, before.scanTime);
    const ReportResult second = c.generate(ReportOutput::Rows);
    // The same clock gives the same name, so the second report replaces the first and must equal
    // it byte for byte; the empty check rules out two equal empty files.
    EXPECT_EQ(second.filePath, first.filePath);
    EXPECT_EQ(fileBytes(second.filePath), firstBytes);
    EXPECT_FALSE(firstBytes.isEmpty());
}

TEST(ReportFiles, FactorLineOnlyWhenFactorsWereApplied)
{
    SixWellCase c;
    c.context.factorSource = QStringLiteral("20261201_intref");
    // The factor line sits between SUBPROJECT and the header's blank line and names
    // context.factorSource in brackets.
    const QByteArray line = "\"SUBPROJECT:\",\"exp1\"\r\n***Internal Factor Correction Enabled:[20261201_intref]***\r\n\r\n";
    EXPECT_TRUE(fileBytes(c.generate(ReportOutput::Rows, IntRefChoice::Apply).filePath).contains(line));
    EXPECT_FALSE(fileBytes(c.generate(ReportOutput::Rows, IntRefChoice::No).filePath).contains("Internal Factor"));

    // A run without a single value has nothing the factors were applied to:
    // it makes no report at all, factor line or not.
    c.run = makeRun(6, {0, 30}, {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}});
    // Prompts build up across all three calls in this case, so a list holding only noValuesText
    // also shows that the two reports above prompted nothing.
    const ReportResult none = c.generate(ReportOutput::Rows, IntRefChoice::Update);
    EXPECT_EQ(none.status, ReportResult::Status::Failed);
    EXPECT_EQ(none.filePath, QString());
    EXPECT_EQ(c.prompts.messages, QStringList{noValuesText()});
}

TEST(ReportFiles, DividerAndDecimalsOfTheSystem)
{
    SixWellCase c;
    c.context.locale = QLocale(QStringLiteral("de_DE"));
    ReportChoices choices;
    choices.divider = QStringLiteral(";");
    choices.fileType = QStringLiteral(".TXT");
    // generateReport is called directly because generate() sets no divider or file type. The
    // output stays at its default, which the standard-error row checked below shows to be Rows.
    const ReportResult r = generateReport(choices, c.run, c.context, c.prompts);
    EXPECT_TRUE(r.filePath.endsWith(QStringLiteral("20261208003000_report.txt")));
    const QByteArray bytes = fileBytes(r.filePath);
    // de_DE writes the date as day.month.year with a 24-hour clock, and each number with a decimal
    // comma; the file type ".TXT" becomes a lower-case .txt extension.
    EXPECT_TRUE(bytes.startsWith("\"DATE:\";\"08.12.2026 00:30:00\"\r\n")) << bytes.left(40).constData();
    EXPECT_TRUE(bytes.contains("\"000_ctrl\";2,0;2,0;6,0\r\n"));
    EXPECT_TRUE(bytes.contains("Temperature[\xB0" "C];25,0;25,0;25,2\r\n"));
}

// A run stopped before its first scan holds no value: its report would be
// the headings alone, which look like the report of a run that did nothing.
// It once wrote them and said "Report written to:"; it is refused now, as a
// bin that closes none is, in every layout, and nothing is written.
TEST(ReportFiles, ARunWithoutAValueIsRefusedAndNothingIsWritten)
{
    RunResults noScan;
    noScan.wellsPerScan = 6;
    // addScan starts scan 0 at 25.0 degrees, but no well reading is stored.
    RunResults noValue; // its first scan begun, no well read yet
    noValue.wellsPerScan = 6;
    noValue.addScan(0, 25.0);
    // Each case refers to one of the two runs above, which live until after the loop. The bin is
    // either ScanTime or a number of minutes, here 15.
    const struct {
        const char* what;
        const RunResults& run;
        ReportOutput output;
        const char* bin;
    } cases[] = {
        {"no scan, Rows", noScan, ReportOutput::Rows, "ScanTime"},
        {"no scan, Array", noScan, ReportOutput::Array, "ScanTime"},
        {"a scan without a value, Rows", noValue, ReportOutput::Rows, "ScanTime"},
        {"a scan without a value, Array", noValue, ReportOutput::Array, "ScanTime"},
        {"a scan without a value, bins of 15", noValue, ReportOutput::Rows, "15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh case per entry gives each its own empty folder, so the listing at the end covers
        // that entry alone.
        SixWellCase f;
        f.run = c.run;
        ReportChoices choices;
        choices.output = c.output;
        choices.binText = QLatin1String(c.bin);
        const ReportResult r = generateReport(choices, f.run, f.context, f.prompts);
        EXPECT_EQ(r.status, ReportResult::Status::Failed);
        EXPECT_EQ(r.filePath, QString());
        EXPECT_EQ(f.prompts.messages,
                  QStringList{"The run ended before it finished its first scan and holds no values: "
                              "no report was written."});
        // Not even a partial or temporary file may be left in the folder.
        EXPECT_TRUE(QDir(f.tmp.path()).entryList(QDir::Files).isEmpty());
    }
    // One value anywhere is a report.
    SixWellCase f;
    f.run = noValue;
    // slot(4, 0) is A3 in scan 0; a single 0 there is enough for a report, and A3's row shows just
    // that value.
    f.run.wellActivity[f.run.slot(4, 0)] = 0;
    const ReportResult r = f.generate(ReportOutput::Rows);
    EXPECT_EQ(r.status, ReportResult::Status::Written);
    EXPECT_TRUE(fileBytes(r.filePath).contains("\"A3\",\"-\",0\r"));
    EXPECT_TRUE(f.prompts.messages.isEmpty());
}

TEST(ReportFiles, AFolderThatCannotBeWrittenIsAReportError)
{
    SixWellCase c;
    // The path lies inside the temporary folder but is never created, and the report does not
    // create it.
    c.context.folder = c.tmp.path(QStringLiteral("missing/folder"));
    const ReportResult r = c.generate(ReportOutput::Array);
    EXPECT_EQ(r.status, ReportResult::Status::Failed);
    ASSERT_EQ(c.prompts.messages.size(), 1);
    // The failed result still carries the intended path, which the message quotes.
    EXPECT_TRUE(c.prompts.messages[0].startsWith(QStringLiteral("Report Error\r\n") + r.filePath + " could not be written: its folder is missing."))
        << c.prompts.messages[0].toStdString();

    ReportChoices choices;
    choices.output = ReportOutput::MapPlot; // the panel hands this on; nothing is written here
    // NotWritten, unlike Failed, prompts nothing further, and the prompt count checked above stays
    // at one.
    EXPECT_EQ(generateReport(choices, c.run, c.context, c.prompts).status, ReportResult::Status::NotWritten);
}

TEST(ReportFiles, AnUnknownFormatHasNoWells)
{
    SixWellCase c;
    c.context.formatCode = QStringLiteral("W6"); // codes are exact, letter case included
    const ReportResult r = c.generate(ReportOutput::Rows);
    // With no matching format no well rows are written, and the group blocks vanish even though
    // groups are set. The well heading keeps its lone CR and is followed directly by CR LF.
    EXPECT_EQ(fileBytes(r.filePath), header(c.tmp.path())
                                         + "\r\n\"***WELL ACTIVITY***\"\r\n"
                                           "\"Well\",\"Group/Time[m]\",0.0,0.5,1.5\r\r\n"
                                           "\r\n***TEMPERATURE***\r\n"
                                           "Time[m],0.0,0.5,1.5\r\n"
                                           "Temperature[\xB0" "C],25.0,25.0,25.2\r\n");
}
