#include "ReportRunBuilder.h"
#include "reporting/MinuteBins.h"
#include "reporting/ReportGenerator.h"
#include "support/FixtureFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

MinuteBins binsOf(const RunResults& run, const QString& text)
{
    return makeMinuteBins(correctActivity(run, run.wellsPerScan, false, nullptr, nullptr), run, text);
}

// Scans every `step` seconds up to `last`, each well at `value`.
RunResults evenRun(int wells, int step, int last, double value)
{
    std::vector<std::int32_t> times;
    for (int t = 0; t <= last; t += step)
        times.push_back(t);
    return makeRun(wells, times, std::vector<std::vector<double>>(wells, std::vector<double>(times.size(), value)));
}

// Four scans read at 0, 6, 12 and 18 minutes: A1 1 2 3 4, B1 10 each, A2 0 1 0 1.
RunResults fourScanRun()
{
    return makeRun(6, {0, 360, 720, 1080}, {{1, 2, 3, 4}, {10, 10, 10, 10}, {0, 1, 0, 1}}, {20, 20.5, 21, 21.5});
}

struct BinReport {
    TempProgramFolder tmp;
    ScriptedPrompts prompts;
    ReportContext context;
    BinReport()
    {
        context.formatCode = QStringLiteral("w6");
        context.folder = tmp.path();
        context.when = QDateTime(QDate(2026, 12, 8), QTime(0, 30, 0));
        context.locale = QLocale(QStringLiteral("en_US"));
    }
    QByteArray header() const
    {
        return "\"DATE:\",\"12/8/2026 12:30:00 AM\"\r\n\"FILE:\",\"" + tmp.path().toLatin1()
               + "\"\r\n\"SUBPROJECT:\",\"\"\r\n\r\n";
    }
    ReportResult generate(const RunResults& run, ReportOutput output, const QString& bin)
    {
        ReportChoices choices;
        choices.output = output;
        choices.binText = bin;
        choices.intRef = IntRefChoice::No;
        return generateReport(choices, run, context, prompts);
    }
};

} // namespace

TEST(MinuteBins, EachMinuteTakesTheNearestScan)
{
    const MinuteBins b = binsOf(fourScanRun(), QStringLiteral("15"));
    ASSERT_TRUE(b.made);
    EXPECT_EQ(b.latestMinute, 18);
    EXPECT_EQ(b.reportEnd, 15);
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(b.binText, QStringLiteral("15"));
    // 2 x s0 + 6 x s1 + 6 x s2 + s3.
    EXPECT_EQ(b.value(0, 0), 36);
    EXPECT_EQ(b.value(1, 0), 150);
    EXPECT_EQ(b.value(2, 0), 7);
}

TEST(MinuteBins, WidthRulesAndRounding)
{
    const struct {
        RunResults run;
        const char* bin;
        const char* binText;
        int count;
        double firstValue;
    } cases[] = {
        // The running sum is made whole after each minute: 2.5 -> 2, 4.5 -> 4, ...
        {evenRun(1, 600, 600, 2.5), "10", "10", 1, 20},
        // Longer than the run: the width becomes the run's whole five minutes.
        {evenRun(1, 300, 2400, 1), "60", "40", 1, 40},
        {makeRun(1, {0, 300, 600, 900, 1200, 1500, 1800, 2100, 2390}, {{1, 1, 1, 1, 1, 1, 1, 1, 1}}), "60", "39", 1, 40},
        {evenRun(1, 600, 1200, 1), "5", "10", 2, 10},
        {evenRun(1, 600, 1200, 1), "7.5", "10", 2, 10},
    };
    for (const auto& c : cases) {
        const MinuteBins b = binsOf(c.run, QString::fromLatin1(c.bin));
        ASSERT_TRUE(b.made) << c.bin;
        EXPECT_EQ(b.binText, QString::fromLatin1(c.binText)) << c.bin;
        EXPECT_EQ(b.count, c.count) << c.bin;
        EXPECT_EQ(b.value(0, 0), c.firstValue) << c.bin;
    }
    EXPECT_FALSE(binsOf(evenRun(1, 600, 1200, 1), QStringLiteral("abc")).made);
    EXPECT_FALSE(binsOf(evenRun(1, 600, 1200, 1), QStringLiteral("-15")).made);
}

TEST(MinuteBins, ReportEndsAtTheFirstIncompleteScan)
{
    // B1 has no value in scan 2: the reported time ends at scan 2's reads (24 min).
    const RunResults run = makeRun(2, {0, 720, 1440, 2160, 2880}, {{1, 1, 1, 1, 1}, {1, 1, -1, 1, 1}});
    const MinuteBins b = binsOf(run, QStringLiteral("10"));
    EXPECT_EQ(b.latestMinute, 48);
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(b.reportEnd, 20);
}

TEST(MinuteBins, FractionalWidthScalesTheLastBin)
{
    // 20 minutes of 2 a minute in 12.5-minute bins: one bin, R = 12, scaled by 1 / 0.96.
    const MinuteBins b = binsOf(evenRun(1, 60, 1200, 2), QStringLiteral("12.5"));
    EXPECT_EQ(b.reportEnd, 12);
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(b.value(0, 0), 25);
    EXPECT_FALSE(b.endsWithinReport(0));
}

TEST(MinuteBinReports, ArrayAndRowsFilesOfOneBin)
{
    BinReport r;
    const RunResults run = fourScanRun();
    const ReportResult array = r.generate(run, ReportOutput::Array, QStringLiteral("15"));
    const QByteArray grid = "\"ROW/COL\",1,2,3\r\n";
    EXPECT_EQ(fileBytes(array.filePath),
              r.header() + "\"***GROUPS***\"\r\n" + grid
                  + "\"A\",\"-\",\"-\",\"-\"\r\n\"B\",\"-\",\"-\",\"-\"\r\n"
                    "\r\n\"***WELL ACTIVITY***\"\r\n"
                    "15.0m\r\n" + grid + "\"A\",36,7,0\r\n\"B\",150,0,0\r\n\r\n"
                    "\r\n***TEMPERATURE***\r\n"
                    "Time[m],6.0,12.0,18.0\r\n"
                    "Temperature[\xB0" "C],20.5,21.0,21.5\r\n");
    EXPECT_EQ(array.binText, QStringLiteral("15"));
    EXPECT_EQ(r.prompts.messages, QStringList{minuteBinWarningText()});
    EXPECT_EQ(minuteBinWarningText(),
              QStringLiteral("Warning Message:\r\n\r\nRebining of data implemented from Software Version >V1.6\r\n"
                             "Activity counts are now extrapolated in one minute resolution timeframes\r\n\r\n"
                             "[Refer to Installation guide for more information]"));

    BinReport rows;
    rows.context.groups.wellGroup[0] = rows.context.groups.wellGroup[2] = 3;
    rows.context.groups.groupName[3] = QStringLiteral("mix");
    const ReportResult rowsFile = rows.generate(run, ReportOutput::Rows, QStringLiteral("15"));
    EXPECT_EQ(fileBytes(rowsFile.filePath),
              rows.header()
                  + "\r\n******GROUP_Average******\r\nGroup/Time[m],15.0\r\n\"003_mix\",22\r\n"
                    "\r\n******STANDARD ERROR******\r\nGroup/Time[m],15.0\r\n\"003_mix\",14.5\r\n"
                    "\r\n******N******\r\nGroup/Time[m],15.0\r\n\"003_mix\",2\r\n"
                    "\r\n\"***WELL ACTIVITY***\"\r\n"
                    "\"Well\",\"Group/Time[m]\",15.0\r"
                    "\"A1\",\"003_mix\",36\r\"B1\",\"-\",150\r\"A2\",\"003_mix\",7\r"
                    "\"B2\",\"-\",0\r\"A3\",\"-\",0\r\"B3\",\"-\",0\r\r\n"
                    "\r\n***TEMPERATURE***\r\n"
                    "Time[m],0.0,6.0,12.0,18.0\r\n"
                    "Temperature[\xB0" "C],20.0,20.5,21.0,21.5\r\n");
    EXPECT_EQ(rows.prompts.messages, QStringList{minuteBinWarningText()});
}

TEST(MinuteBinReports, ArrayLeavesOutALastBinEndingAfterTheReport)
{
    BinReport r;
    const RunResults run = evenRun(6, 60, 1200, 2);
    const QByteArray array = fileBytes(r.generate(run, ReportOutput::Array, QStringLiteral("12.5")).filePath);
    EXPECT_TRUE(array.contains("\"***WELL ACTIVITY***\"\r\n\r\n***TEMPERATURE***"));
    const QByteArray rows = fileBytes(r.generate(run, ReportOutput::Rows, QStringLiteral("12.5")).filePath);
    EXPECT_TRUE(rows.contains("\"Well\",\"Group/Time[m]\",12.0\r\"A1\",\"-\",25\r"));
    EXPECT_EQ(r.prompts.messages, QStringList(2, minuteBinWarningText())); // one per report
}

// A bin text that is no number of minutes above 0 once wrote a report without
// its well activity, told as written. It is refused by name before the bins'
// warning, in either layout, and nothing is written; the box keeps the text.
TEST(MinuteBinReports, ABinTextThatIsNoNumberOfMinutesIsRefusedByName)
{
    for (const char* typed : {"abc", "0", "-5", "", "12abc", "7,5", "nan", "0.0"}) {
        for (const ReportOutput output : {ReportOutput::Rows, ReportOutput::Array}) {
            SCOPED_TRACE(std::string(typed) + (output == ReportOutput::Rows ? " Rows" : " Array"));
            BinReport r;
            const ReportResult res = r.generate(fourScanRun(), output, QString::fromLatin1(typed));
            EXPECT_EQ(res.status, ReportResult::Status::Failed);
            EXPECT_EQ(res.filePath, QString());
            EXPECT_EQ(res.binText, QString::fromLatin1(typed));
            EXPECT_EQ(r.prompts.messages,
                      QStringList{QStringLiteral("Binsize reads \"") + QString::fromLatin1(typed) +
                                  QStringLiteral("\", which is neither ScanTime nor a number of minutes above 0: "
                                                 "no report was written.")});
            EXPECT_TRUE(QDir(r.tmp.path()).entryList(QDir::Files).isEmpty());
        }
    }
    // Blanks around a number and a fraction are minutes all the same.
    for (const char* typed : {" 15 ", "7.5"}) {
        BinReport r;
        EXPECT_EQ(r.generate(fourScanRun(), ReportOutput::Rows, QString::fromLatin1(typed)).status,
                  ReportResult::Status::Written)
            << typed;
        EXPECT_EQ(r.prompts.messages, QStringList{minuteBinWarningText()}) << typed;
    }
}

// A bin longer than the run closes none: the report would hold its headings
// alone and look like the report of a run that did nothing, so none is written
// and the user is told why, after the bins' warning, with the bin chosen and
// the run's length. A bin the run reaches still reports.
TEST(MinuteBinReports, ABinLongerThanTheRunWritesNothingAndSaysSo)
{
    const RunResults shortRun = evenRun(6, 30, 90, 2);  // 1.5 minutes
    const RunResults oneMinute = evenRun(6, 30, 60, 2);
    const RunResults longerRun = evenRun(6, 60, 720, 2); // 12 minutes
    const QString shortRunRefusal = QStringLiteral("A bin size of %1 minutes leaves no bin in a run of 1.5 minutes: "
                                                   "no report was written.");
    const struct {
        const char* what;
        const RunResults& run;
        ReportOutput output;
        const char* bin;
        const char* binAfter; // the bin box after its rules
        QString said;         // after the warning; none when written
    } cases[] = {
        {"Array 15 on 1.5 minutes", shortRun, ReportOutput::Array, "15", "10", shortRunRefusal.arg(15)},
        {"Rows 30 on 1.5 minutes", shortRun, ReportOutput::Rows, "30", "10", shortRunRefusal.arg(30)},
        {"Rows 1440 on 1.5 minutes", shortRun, ReportOutput::Rows, "1440", "10", shortRunRefusal.arg(1440)},
        {"Rows 10 on 1.5 minutes", shortRun, ReportOutput::Rows, "10", "10", shortRunRefusal.arg(10)},
        // Below 10 the rules take 10: the bin chosen would have fitted, the smallest does not.
        {"Rows 1 on 1.5 minutes", shortRun, ReportOutput::Rows, "1", "10",
         QStringLiteral("A run of 1.5 minutes holds no bin of 10 minutes, the smallest: no report was written.")},
        // A run of a single minute says so: once "a run of 1 minutes".
        {"Rows 15 on 1 minute", oneMinute, ReportOutput::Rows, "15", "10",
         QStringLiteral("A bin size of 15 minutes leaves no bin in a run of 1 minute: no report was written.")},
        {"Array 5 on 1 minute", oneMinute, ReportOutput::Array, "5", "10",
         QStringLiteral("A run of 1 minute holds no bin of 10 minutes, the smallest: no report was written.")},
        {"Array 10 on 12 minutes", longerRun, ReportOutput::Array, "10", "10", {}},
        {"Rows 10 on 12 minutes", longerRun, ReportOutput::Rows, "10", "10", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BinReport r;
        const ReportResult res = r.generate(c.run, c.output, QString::fromLatin1(c.bin));
        EXPECT_EQ(res.binText, QString::fromLatin1(c.binAfter));
        const QStringList files = QDir(r.tmp.path()).entryList(QDir::Files);
        if (c.said.isEmpty()) {
            EXPECT_EQ(res.status, ReportResult::Status::Written);
            EXPECT_EQ(r.prompts.messages, QStringList{minuteBinWarningText()});
            EXPECT_EQ(files.size(), 1);
            EXPECT_TRUE(fileBytes(res.filePath).contains(",20\r")) << "one bin of 10 minutes at 2 a minute";
            continue;
        }
        EXPECT_EQ(res.status, ReportResult::Status::Failed);
        EXPECT_EQ(r.prompts.messages, (QStringList{minuteBinWarningText(), c.said}));
        EXPECT_TRUE(files.isEmpty()) << files.join(' ').toStdString();
    }
}

// A report written with narrower bins than chosen, because the run is
// shorter than the bin, says after it which bins it used; a bin the rules
// keep, or widen to the smallest, says nothing more.
TEST(MinuteBinReports, ANarrowerBinThanChosenIsNamedAfterTheReport)
{
    // 40 minutes read every 5: (40 / 5) x 5 = 40 minutes is the widest bin.
    const RunResults fortyMinutes = evenRun(6, 300, 2400, 1);
    // Read last at 2390 s: 39.8 minutes make 40, the box shows 39 whole minutes.
    const RunResults justUnderForty =
        makeRun(6, {0, 300, 600, 900, 1200, 1500, 1800, 2100, 2390},
                std::vector<std::vector<double>>(6, std::vector<double>(9, 1)));
    const struct {
        const char* what;
        const RunResults& run;
        ReportOutput output;
        const char* bin;
        const char* binAfter;
        QString said; // after the warning
    } cases[] = {
        {"Rows 60 on 40 minutes", fortyMinutes, ReportOutput::Rows, "60", "40",
         QStringLiteral("The run is shorter than 60 minutes: the report used bins of 40 minutes.")},
        {"Array 1440 on 40 minutes", fortyMinutes, ReportOutput::Array, "1440", "40",
         QStringLiteral("The run is shorter than 1440 minutes: the report used bins of 40 minutes.")},
        {"Rows 60 on 39.8 minutes", justUnderForty, ReportOutput::Rows, "60", "39",
         QStringLiteral("The run is shorter than 60 minutes: the report used bins of 40 minutes.")},
        {"Rows 15 on 40 minutes", fortyMinutes, ReportOutput::Rows, "15", "15", {}},
        {"Rows 40 on 40 minutes", fortyMinutes, ReportOutput::Rows, "40", "40", {}},
        {"Rows 5 on 40 minutes", fortyMinutes, ReportOutput::Rows, "5", "10", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BinReport r;
        const ReportResult res = r.generate(c.run, c.output, QString::fromLatin1(c.bin));
        EXPECT_EQ(res.status, ReportResult::Status::Written);
        EXPECT_EQ(res.binText, QString::fromLatin1(c.binAfter));
        QStringList said{minuteBinWarningText()};
        if (!c.said.isEmpty())
            said << c.said;
        EXPECT_EQ(r.prompts.messages, said);
    }
}
