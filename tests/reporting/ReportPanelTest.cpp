/*
 * Tests the report panel's helpers, its generate step and the run-file readers against a temporary
 * program folder, with a fake clock, scripted prompts, a fake desktop opener and a recording map
 * plot. GenerateCase builds one run folder holding an activity file, and each test writes only the
 * files its case needs before calling generateFromPanel. The tests then read the outcome, the
 * prompts' recorded texts, the opened paths and the files left on disk. Panel-state tests drive
 * handOverJointTable and openSingleRunReport in turn, and the widget test does the same through
 * Frm_report's controls, found by object name.
 */
#include "ReportRunBuilder.h"
#include "calibration/ReportFactorReaders.h"
#include "calibration/RunBlankFile.h"
#include "core/LongWorkPacer.h"
#include "core/TextFile.h"
#include "reporting/JointReport.h"
#include "reporting/ReportPanelActions.h"
#include "reporting/panels/Frm_report.h"
#include "support/Controls.h"
#include "support/FakeClock.h"
#include "support/FakeDesktopOpener.h"
#include "support/FixtureFiles.h"
#include "support/HeldReportRun.h"
#include "support/RecordingJointProgress.h"
#include "support/RecordingMapPlot.h"
#include "support/ReportPanelTestAccess.h"
#include "support/ScriptedPrompts.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The fake clock's time stamps every report name: 2025-03-14 10:15:30 gives
// "20250314101530_report.csv".
const QDateTime kWhen(QDate(2025, 3, 14), QTime(10, 15, 30));

// Creates any missing parent folders first, so a case can write straight into a subfolder such as
// config_SN12; a file that can't be opened fails the test at once.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One generate scenario: all fakes share the temporary folder and clock through services, and each
// test changes only the fields or files it needs before calling generate.
struct GenerateCase {
    TempProgramFolder tmp;
    FakeClock clock{kWhen};
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;
    RecordingMapPlot mapPlot;
    RecordingJointProgress progress;
    ReportServices services{tmp.folder(), clock, prompts, opener, mapPlot, QLocale(QStringLiteral("en_US"))};
    RunResults run = makeRun(6, {0, 60}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}, {25.0, 25.0});
    WellGroupTable groups;
    QString runFolder;
    ReportPanelState panel;

    GenerateCase()
    {
        // The activity file's first quoted field, 2025/03/14_10:15:00, is the acquisition date
        // that the blank prompts quote.
        runFolder = tmp.path(QStringLiteral("reports/pj/20250314_101500"));
        QDir().mkpath(runFolder);
        writeFile(runFolder + QStringLiteral("/current_activity.txt"),
                  "\"2025/03/14_10:15:00\" 3 1\r\nTime A1\r\n");
    }
    // Builds a fresh LongWork and pacer on each call, so one fixture can generate more than once,
    // as the map-plot tests do with two formats or two outputs.
    GenerateOutcome generate(const ReportChoices& choices, const QString& format = QStringLiteral("w6"))
    {
        ReportRun in{run, groups, runFolder, format, 0};
        LongWork work;
        LongWorkPacer pacer(clock, work);
        return generateFromPanel(choices, panel, in, services, pacer, progress);
    }
};

// With the internal reference set to No, no factor file is read or recomputed, so a case only
// meets the files it writes itself.
ReportChoices noCorrections(ReportOutput output = ReportOutput::Rows)
{
    ReportChoices c;
    c.output = output;
    c.intRef = IntRefChoice::No;
    return c;
}

} // namespace

// An empty separator falls back to a comma; any other text is kept as given.
TEST(ReportPanel, ListSeparatorFallsBackToComma)
{
    EXPECT_EQ(GetListSeparator(QString()), QStringLiteral(","));
    EXPECT_EQ(GetListSeparator(QStringLiteral("|")), QStringLiteral("|"));
    EXPECT_EQ(GetListSeparator(QStringLiteral(";")), QStringLiteral(";"));
}

TEST(ReportPanel, AcquisitionDateIsTheFirstFieldOfTheActivityFile)
{
    TempProgramFolder tmp;
    // A folder without current_activity.txt gives an empty date, not an error.
    EXPECT_EQ(ReadAcquisitionDate(tmp.path()), QString());
    // The first two cases give the quoted first field. In the third, the line does not start with
    // a quote and comes back whole with its quotes dropped: " \"x\" y" becomes " x y".
    const struct { QByteArray line; QString date; } cases[] = {
        {"\"2025/03/14_10:15:00\" 3 1\r\n", QStringLiteral("2025/03/14_10:15:00")},
        {"\"2025/03/14_10:15:00\"\r\n", QStringLiteral("2025/03/14_10:15:00")},
        {" \"x\" y\r\n", QStringLiteral(" x y")},
    };
    for (const auto& c : cases) {
        writeFile(tmp.path(QStringLiteral("current_activity.txt")), c.line);
        EXPECT_EQ(ReadAcquisitionDate(tmp.path()), c.date) << c.line.constData();
    }
}

TEST(ReportPanel, ApplyBlankNeedsTheRunsBlankCopy)
{
    GenerateCase f;
    // With no blank_w6.dat in the run folder, the user is told and the call returns false, before
    // any question is asked.
    EXPECT_FALSE(confirmRunBlank(f.runFolder, QStringLiteral("w6"), f.prompts));
    EXPECT_EQ(f.prompts.messages, QStringList{QStringLiteral("Not blank for this experiment dated 2025/03/14_10:15:00")});

    writeFile(f.runFolder + QStringLiteral("/blank_w6.dat"),
              "20250301_090000_blank_myblank\r\nacqlapse=0060\r\n\"#well\",\"Value\"\r\n0,1\r\n");
    // Even a Cancel answer to the question returns true: a present copy is enough.
    f.prompts.answers = {PromptAnswer::Cancel};
    EXPECT_TRUE(confirmRunBlank(f.runFolder, QStringLiteral("w6"), f.prompts));
    EXPECT_EQ(f.prompts.questions, QStringList{QStringLiteral("Using blank file available on 2025/03/14_10:15:00")});
}

// A run started while the blank in use was "none" keeps the empty blank's
// copy: there is no blank to use, and the box is unticked as without a copy.
TEST(ReportPanel, ApplyBlankTellsARunRecordedWithTheEmptyBlankHasNone)
{
    // Only the copy's first line differs. "none" and an empty line both count as no blank, so the
    // user gets the message instead of the question.
    const struct {
        const char* name;
        QByteArray firstLine;
        bool blank;
    } cases[] = {
        {"the empty blank", "none", false},
        {"no name", "", false},
        {"a measured blank", "20250301_090000_blank_myblank", true},
        {"a factory copy", "2024/11/05", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GenerateCase f;
        writeFile(f.runFolder + QStringLiteral("/blank_w6.dat"),
                  c.firstLine + "\r\nacqlapse=30\r\n\"#well\",\"Value\"\r\n0,0\r\n");
        if (c.blank)
            f.prompts.answers = {PromptAnswer::Ok};
        EXPECT_EQ(confirmRunBlank(f.runFolder, QStringLiteral("w6"), f.prompts), c.blank);
        EXPECT_EQ(f.prompts.questions,
                  c.blank ? QStringList{QStringLiteral("Using blank file available on 2025/03/14_10:15:00")} : QStringList());
        EXPECT_EQ(f.prompts.messages, c.blank ? QStringList()
                                              : QStringList{QStringLiteral("Not blank for this experiment dated 2025/03/14_10:15:00")});
    }
}

// Opening twice checks that a repeated opening neither doubles the bin list (still 8) nor keeps
// any joint setting.
TEST(ReportPanel, OpeningForOneRunResetsTheJointConfiguration)
{
    ReportPanelState panel;
    JointTableResult table;
    table.written = true;
    table.fileName = QStringLiteral("joint20250314101530.txt");
    handOverJointTable(table, panel);
    ASSERT_TRUE(panel.jointReportMode);

    WellGroupTable groups;
    groups.wellGroup[5] = 2;
    groups.groupName[5] = QStringLiteral("drug");
    // Index 384 is set here but stays -1 in the copied table, as the last expectation checks.
    groups.wellGroup[384] = 7;
    WellGroupTable reportGroups;
    QString welltype;
    for (int i = 0; i < 2; ++i)
        openSingleRunReport({QStringLiteral("w24"), groups}, panel, welltype, reportGroups);
    EXPECT_FALSE(panel.jointReportMode);
    EXPECT_EQ(panel.binItems.size(), 8);
    EXPECT_EQ(panel.binText, QStringLiteral("ScanTime"));
    EXPECT_TRUE(panel.intRefEnabled);
    EXPECT_TRUE(panel.blankEnabled);
    EXPECT_TRUE(panel.outputEnabled[1] && panel.outputEnabled[2]);
    EXPECT_EQ(panel.intRefIndex, 1);
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(welltype, QStringLiteral("w24"));
    EXPECT_EQ(reportGroups.wellGroup[5], 2);
    EXPECT_EQ(reportGroups.groupName[5], QStringLiteral("drug"));
    EXPECT_EQ(reportGroups.wellGroup[384], -1); // not copied
}

// The title names what "Generate" reports: the run's folder after "Report:",
// "Report:" alone while the window holds no run, "Joint Report" for a joint table.
TEST(ReportPanel, TheTitleNamesWhatIsReported)
{
    struct Case {
        const char* runFolder;
        const char* title;
    };
    const Case cases[] = {{"/prog/reports/default_project/20260314_092653screen", "Report: 20260314_092653screen"},
                          {"", "Report:"}};
    // Each case first hands over a joint table, so the title must change from "Joint Report" back
    // to a run title: the folder's last name, or "Report:" alone for an empty folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runFolder);
        ReportPanelState panel;
        JointTableResult table;
        table.written = true;
        handOverJointTable(table, panel);
        EXPECT_EQ(panel.title, QStringLiteral("Joint Report"));
        WellGroupTable groups;
        WellGroupTable reportGroups;
        QString welltype;
        openSingleRunReport({QStringLiteral("w6"), groups, QString::fromLatin1(c.runFolder)}, panel, welltype,
                            reportGroups);
        EXPECT_EQ(panel.title, QString::fromLatin1(c.title));
    }
}

TEST(ReportGenerate, WritesTheStampedReportIntoTheRunFolderAndOpensItOnce)
{
    GenerateCase f;
    const GenerateOutcome out = f.generate(noCorrections());
    EXPECT_TRUE(out.hidePanel);
    EXPECT_EQ(out.filePath, QDir(f.runFolder).filePath(QStringLiteral("20250314101530_report.csv")));
    EXPECT_TRUE(QFileInfo(out.filePath).isFile());
    EXPECT_EQ(f.opener.opened, QStringList{out.filePath});
    // A report written in one go pumps no events through the clock before it is opened.
    EXPECT_EQ(f.clock.pumpCount(), 0) << "a report written whole is shown without rounds of events first";
    EXPECT_TRUE(f.prompts.messages.isEmpty());
}

// The third line of a report: "SUBPROJECT:", the divider and the quoted name.
QByteArray subprojectLine(const QString& reportPath)
{
    QFile report(reportPath);
    if (!report.open(QIODevice::ReadOnly))
        return {};
    report.readLine();
    report.readLine();
    return report.readLine();
}

TEST(ReportGenerate, TheSubprojectLineHoldsOnlyWhatANameMayHold)
{
    // Bytes of every value, control characters, the ends of lines and Windows-1252 included.
    QByteArray noise;
    // Since 97 is odd it shares no factor with 256, so the first 256 bytes take every byte value
    // once (i=0 gives 13, i=1 gives 110); the loop runs on to 600.
    for (int i = 0; i < 600; ++i)
        noise += char((i * 97 + 13) % 256);
    // Tab, 0x01 and 0x7F are dropped while 0x85 stays: "mice\tgroup\x01 2\x7f\x85!" becomes
    // "micegroup 2\x85!".
    QByteArray controlled("mice\tgroup\x01 2\x7f\x85!");
    const struct {
        const char* name;
        QByteArray subpj;
        QByteArray line;
    } cases[] = {
        {"a typed name", "night run 2\r\nacq_time=60\r\nplate_format=w6\r\n", "\"SUBPROJECT:\",\"night run 2\"\r\n"},
        {"the placeholder", "<Write Acquisition Name>\r\nacq_time=60\r\n", "\"SUBPROJECT:\",\"\"\r\n"},
        // 0x85 is Windows-1252's "…", a character: kept byte for byte.
        {"control characters", controlled + "\r\nacq_time=60\r\n", "\"SUBPROJECT:\",\"micegroup 2\x85!\"\r\n"},
        {"longer than a name", QByteArray(40000, 'n') + "\r\n", "\"SUBPROJECT:\",\"\"\r\n"},
    };
    for (const auto& c : cases) {
        GenerateCase f;
        writeFile(f.runFolder + QStringLiteral("/subpj.dat"), c.subpj);
        const GenerateOutcome out = f.generate(noCorrections());
        EXPECT_EQ(subprojectLine(out.filePath), c.line) << c.name;
    }

    // Random bytes: the line keeps no byte below a blank, nor 127, nor one
    // Windows-1252 leaves undefined.
    GenerateCase f;
    writeFile(f.runFolder + QStringLiteral("/subpj.dat"), noise);
    const QByteArray line = subprojectLine(f.generate(noCorrections()).filePath);
    ASSERT_TRUE(line.startsWith("\"SUBPROJECT:\",\"") && line.endsWith("\"\r\n")) << line.toHex().constData();
    // chopped(2) leaves out the closing CR LF, so every byte checked is a quote, the comma, the
    // label or the name itself.
    for (const char byte : line.chopped(2)) {
        const auto u = static_cast<unsigned char>(byte);
        EXPECT_FALSE(u < 0x20 || u == 0x7F || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) << int(u);
    }
}

TEST(ReportGenerate, WithoutARunFolderTheReportGoesToReports)
{
    GenerateCase f;
    // The "gone" folder is never created, so the report falls back to the program's reports
    // folder.
    f.runFolder = f.tmp.path(QStringLiteral("gone"));
    const GenerateOutcome out = f.generate(noCorrections());
    EXPECT_EQ(QFileInfo(out.filePath).path(), QFileInfo(f.tmp.folder().reportsFolder()).filePath());
    EXPECT_TRUE(QFileInfo(out.filePath).isFile());
    // The image-sequence page of a map plot looks there too.
    f.generate(noCorrections(ReportOutput::MapPlot));
    EXPECT_EQ(f.mapPlot.folders, QStringList{f.tmp.folder().reportsFolder()});
}

TEST(ReportGenerate, MapPlotOnlyForSixTwentyFourAndDishes)
{
    GenerateCase f;
    ReportChoices c = noCorrections(ReportOutput::MapPlot);
    c.binText = QStringLiteral("30");
    // A w96f run is refused with a message, the panel stays open and nothing reaches the map plot.
    const GenerateOutcome refused = f.generate(c, QStringLiteral("w96f"));
    EXPECT_FALSE(refused.hidePanel);
    EXPECT_EQ(f.prompts.messages, QStringList{QStringLiteral("MapPlot only available for w6 and p35 microplate")});
    EXPECT_TRUE(f.mapPlot.handed.isEmpty());

    // The same fixture now succeeds with w24. The bin text 30 comes back as "ScanTime", and
    // nothing is opened on the desktop, since the map plot takes the run.
    const GenerateOutcome handed = f.generate(c, QStringLiteral("w24"));
    EXPECT_TRUE(handed.hidePanel);
    EXPECT_EQ(handed.binText, QStringLiteral("ScanTime"));
    EXPECT_EQ(f.mapPlot.handed, QStringList{QStringLiteral("w24")});
    EXPECT_EQ(f.mapPlot.folders, QStringList{f.runFolder}); // the page works on the run reported
    EXPECT_TRUE(f.opener.opened.isEmpty());
}

// With Apply chosen and no factor_correction.txt in the run folder, factors are recomputed, the
// user is told, and the file is written for later runs.
TEST(ReportGenerate, ApplyWithoutStoredFactorsRecomputesThem)
{
    GenerateCase f;
    ReportChoices c = noCorrections();
    c.intRef = IntRefChoice::Apply;
    const GenerateOutcome out = f.generate(c);
    ASSERT_FALSE(f.prompts.messages.isEmpty());
    EXPECT_EQ(f.prompts.messages.first(), QStringLiteral("Internal reference updated with latest value"));
    EXPECT_TRUE(QFileInfo(f.runFolder + QStringLiteral("/factor_correction.txt")).isFile());
    EXPECT_TRUE(out.hidePanel);
    const auto lines = readTextFile(out.filePath);
    ASSERT_TRUE(lines && lines->size() > 3);
    // Index 3 is the report's fourth line, which names where the factors came from.
    EXPECT_FALSE(lines->at(3).isEmpty()); // the factor source line
}

// Factors recomputed from a factory table whose values are no numbers would
// zero the wells: the report is refused as PLAY refuses the run, and nothing
// of the table is used or recorded.
TEST(ReportGenerate, ADamagedFactoryFactorTableIsAConfigurationErrorAndNoReport)
{
    // Both Apply and Update must refuse the run, so each gets a fresh fixture.
    for (const IntRefChoice choice : {IntRefChoice::Apply, IntRefChoice::Update}) {
        GenerateCase f;
        // SN12 leads the reader to the factory table under config_SN12.
        writeFile(f.runFolder + QStringLiteral("/serial.dat"), "SN12\r\n");
        const QString table = f.tmp.path(QStringLiteral("config_SN12/intfactor_w6.dat"));
        writeFile(table, "\"2025/01/01_10:00:00\"\r\nwell A1 B1 A2 B2 A3 B3\r\n"
                         "mult_factor 1.00 nan x 1e999 1.00 1.00\r\n");
        ReportChoices c = noCorrections();
        c.intRef = choice;
        const GenerateOutcome out = f.generate(c);
        EXPECT_FALSE(out.hidePanel);
        EXPECT_EQ(f.prompts.messages, QStringList{QStringLiteral("Configuration error\n")
                                                  + QDir::toNativeSeparators(table)
                                                  + QStringLiteral(" is damaged: line 3 holds \"nan\" where a number belongs.")});
        EXPECT_TRUE(f.opener.opened.isEmpty());
        // The run folder holds only the two files the case wrote: no factor file is recorded and
        // no report is written.
        EXPECT_EQ(QDir(f.runFolder).entryList(QDir::Files),
                  (QStringList{QStringLiteral("current_activity.txt"), QStringLiteral("serial.dat")}));
    }
}

// A factor read from "nan" once spoiled its group's sums and "x" read as 0
// zeroed a whole group: a run file the report depends on that is damaged is
// told by name and cause, and no report is written from it.
TEST(ReportGenerate, ADamagedRunFileIsToldAndNoReportIsWritten)
{
    // Each case damages one run file that the chosen corrections read: factors for Apply, the
    // serial for Update, the blank for applyBlank.
    const struct {
        const char* what;
        const char* file;
        QByteArray bytes;
        IntRefChoice intRef;
        bool applyBlank;
        const char* cause;
    } cases[] = {
        {"factors that are no numbers", "factor_correction.txt",
         "\"2025/03/14_10:15:00_DEFAULT=1.0\"\r\nwell A1 B1 A2 B2 A3 B3\r\nmult_factor 1.00 x 1.10 nan 0.90 1.05\r\n",
         IntRefChoice::Apply, false, "line 3 holds \"x\" where a number belongs"},
        {"factors cut short", "factor_correction.txt",
         "\"2025/03/14_10:15:00_DEFAULT=1.0\"\r\nwell A1 B1 A2 B2 A3 B3\r\nmult_factor 1.00 0.87 2",
         IntRefChoice::Apply, false, "its last line has no line end"},
        {"a serial number that is no number", "serial.dat", "SNx\r\n", IntRefChoice::Update, false,
         "line 1 holds \"x\" where a number belongs"},
        {"a blank count that is no number", "blank_w6.dat",
         "b\r\nacqlapse=30\r\n\"#well\",\"Value\"\r\n0,nan\r\n", IntRefChoice::No, true,
         "line 4 holds \"nan\" where a number belongs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GenerateCase f;
        const QString path = f.runFolder + QLatin1Char('/') + QLatin1String(c.file);
        writeFile(path, c.bytes);
        ReportChoices choices = noCorrections();
        choices.intRef = c.intRef;
        choices.applyBlank = c.applyBlank;
        const GenerateOutcome out = f.generate(choices);
        EXPECT_FALSE(out.hidePanel);
        EXPECT_TRUE(out.filePath.isEmpty());
        EXPECT_EQ(f.prompts.messages, QStringList{QDir::toNativeSeparators(path) + " is damaged: " + c.cause
                                                  + ". The run was not reported."});
        EXPECT_TRUE(f.opener.opened.isEmpty());
        // No file with "report" in its name may be left, not even a partly written one.
        EXPECT_TRUE(QDir(f.runFolder).entryList({QStringLiteral("*report*")}, QDir::Files).isEmpty());
        // The damaged file must stay byte for byte as written: reading it never rewrites or
        // removes it.
        EXPECT_EQ(fileBytes(path), c.bytes); // the file is left as it is
    }
}

TEST(ReportGenerate, AnUnwritableReportShowsReportErrorAndKeepsThePanel)
{
    GenerateCase f;
    // A folder at the exact path of the stamped report name makes the write fail.
    QDir().mkpath(f.runFolder + QStringLiteral("/20250314101530_report.csv"));
    const GenerateOutcome out = f.generate(noCorrections());
    EXPECT_FALSE(out.hidePanel);
    ASSERT_EQ(f.prompts.messages.size(), 1);
    // The error text starts with "Report Error", a CR LF and the report path, and the panel stays
    // open.
    EXPECT_TRUE(f.prompts.messages[0].startsWith(QStringLiteral("Report Error\r\n") + out.filePath))
        << f.prompts.messages[0].toStdString();
    EXPECT_TRUE(f.opener.opened.isEmpty());
}

TEST(ReportGenerate, JointModeReportsTheJointTable)
{
    GenerateCase f;
    // The joint table lives under the program folder, while jointFolder sets where the report is
    // written.
    writeFile(jointTablePath(f.tmp.folder(), QStringLiteral("joint1.txt")), "Time A1\r\n0.5 3\r\n");
    f.panel.jointReportMode = true;
    f.panel.jointFileName = QStringLiteral("joint1.txt");
    f.panel.jointFolder = f.runFolder;
    const GenerateOutcome out = f.generate(noCorrections());
    EXPECT_TRUE(out.hidePanel);
    EXPECT_EQ(f.opener.opened.size(), 1);
    // In joint mode the report name starts with "report", unlike the time-stamped name of a
    // single-run report.
    EXPECT_TRUE(QFileInfo(out.filePath).fileName().startsWith(QStringLiteral("report")));
    EXPECT_EQ(QFileInfo(out.filePath).absolutePath(), QDir(f.runFolder).absolutePath()); // the table's folder
}

TEST(ReportReaders, FactorsAreLimitedAndReadWithEitherDecimalMark)
{
    TempProgramFolder tmp;
    IntRefFactors factors;
    // A missing file is reported as missing, with no bytes, instead of as damaged.
    const StoredRunFactors none = ReadFactorCorrectionValues(tmp.path(), QStringLiteral("w6"), factors);
    EXPECT_TRUE(none.read.isMissing());
    EXPECT_TRUE(none.bytes.isEmpty());
    writeFile(tmp.path(QStringLiteral("factor_correction.txt")),
              "\"20250314_101500_C:\\ref\"\r\nwell A1 B1 A2 B2 A3 B3\r\nmult_factor 1.02 0,98 2.90 -1 1 1,5\r\n");
    const StoredRunFactors read = ReadFactorCorrectionValues(tmp.path(), QStringLiteral("w6"), factors);
    EXPECT_TRUE(read.read.isSound());
    EXPECT_EQ(read.bytes, QByteArray("\x66\x62\xFE\x00\x64\x96", 6));
    // Index 1 reads "0,98" as 0.98. Out-of-range values are clamped: 2.90 becomes 2.55 and -1
    // becomes 0. Index 6, with no field, stays at 1.0.
    EXPECT_DOUBLE_EQ(factors.mult_factor[1], 0.98);
    EXPECT_DOUBLE_EQ(factors.mult_factor[2], 2.55);
    EXPECT_DOUBLE_EQ(factors.mult_factor[3], 0.0);
    EXPECT_DOUBLE_EQ(factors.mult_factor[5], 1.5);
    EXPECT_DOUBLE_EQ(factors.mult_factor[6], 1.0);
    EXPECT_EQ(ReadFactorCorrectionFirstLine(tmp.path()), QStringLiteral("20250314_101500_C:\\ref"));

    // A file short of its lines gives no factor (RunFactorFileDamage has every damage).
    writeFile(tmp.path(QStringLiteral("factor_correction.txt")), "\"x\"\r\n");
    // A damaged file resets the factors to 1.0, so no value from the earlier read survives; its
    // first line is still read without quotes.
    EXPECT_TRUE(ReadFactorCorrectionValues(tmp.path(), QStringLiteral("w6"), factors).read.isDamaged());
    EXPECT_DOUBLE_EQ(factors.mult_factor[2], 1.0);
    EXPECT_EQ(ReadFactorCorrectionFirstLine(tmp.path()), QStringLiteral("x"));
}

TEST(ReportReaders, SerialAndRunBlank)
{
    TempProgramFolder tmp;
    // A missing serial file gives serial number 0 and a missing status; "SN12" gives 12.
    EXPECT_EQ(ReadSerialFile(tmp.path()).serialNumber, 0);
    EXPECT_TRUE(ReadSerialFile(tmp.path()).read.isMissing());
    writeFile(tmp.path(QStringLiteral("serial.dat")), "SN12\r\n");
    EXPECT_EQ(ReadSerialFile(tmp.path()).serialNumber, 12);

    // Without a blank file the record holds its defaults: lapse 30 and zero counts.
    const BlankRecord none = ReadRunBlankFile(tmp.path(), QStringLiteral("w6")).record;
    EXPECT_EQ(none.blankLapse, 30);
    EXPECT_EQ(none.blankValue[0], 0);
    // The blank file's own form: lapse after "=", "index,count" lines in any
    // order, a later line for an index winning; a line of no well passed over.
    writeFile(tmp.path(QStringLiteral("blank_w6.dat")),
              "20250314_101500_blank_b\r\nacqlapse=0045\r\n\"#well\",\"Value\"\r\n1,9\r\n0,7\r\n"
              "2,4\r\n2,5\r\n385,3\r\n384,2\r\n");
    const StoredBlank blank = ReadRunBlankFile(tmp.path(), QStringLiteral("w6"));
    EXPECT_TRUE(blank.read.isSound());
    // "0045" reads as 45. Index 2 is given twice and keeps the later 5, index 3 is never given and
    // stays 0, and the 385 line is passed over while 384 gets 2.
    EXPECT_EQ(blank.record.blankLapse, 45);
    EXPECT_EQ(blank.record.blankValue[0], 7);
    EXPECT_EQ(blank.record.blankValue[1], 9);
    EXPECT_EQ(blank.record.blankValue[2], 5);
    EXPECT_EQ(blank.record.blankValue[3], 0);
    EXPECT_EQ(blank.record.blankValue[384], 2);
}

TEST(ReportPanelWidget, ListsDividerAndWellTypeRenderedInBothStates)
{
    GenerateCase f;
    HeldReportRun window;
    Frm_report panel(f.services, window, ReportPanelPage::MainWindow);
    // Filling twice must not double the lists: the bin combo still holds 8 entries.
    for (int i = 0; i < 2; ++i)
        panel.fillLists(QStringLiteral("|"));
    const QComboBox* bins = control<QComboBox>(panel, "Combo_reportbin");
    const QComboBox* intRef = control<QComboBox>(panel, "combo_intref");
    EXPECT_EQ(bins->count(), 8);
    EXPECT_EQ(control<QComboBox>(panel, "Combo_reportdivider")->currentText(), QStringLiteral("|"));
    EXPECT_EQ(panel.choices().divider, QStringLiteral("|"));
    EXPECT_EQ(intRef->currentText(), QStringLiteral("Apply"));

    WellGroupTable groups;
    panel.cmdreport_Click(QStringLiteral("w48"), groups);
    // A second opening replaces the first well type shown.
    panel.cmdreport_Click(QStringLiteral("w12"), groups);
    EXPECT_EQ(control<QLineEdit>(panel, "txt_welltype")->text(), QStringLiteral("w12"));
    EXPECT_EQ(bins->count(), 8);
    EXPECT_TRUE(panel.isVisible());
    keepShot(panel, QStringLiteral("veldo_report_panel.png"));

    JointTableResult table;
    table.written = true;
    table.fileName = QStringLiteral("joint1.txt");
    table.runFolder = f.runFolder;
    // A joint table disables the internal-reference choice and the first output option, and cuts
    // the bins to one entry.
    panel.takeJointTable(table);
    EXPECT_FALSE(intRef->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(panel, "Option_output1")->isEnabled());
    EXPECT_EQ(bins->count(), 1);
    keepShot(panel, QStringLiteral("veldo_report_panel_joint.png"));
}
