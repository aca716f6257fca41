// Every report a user can make of a recorded run, through the program as
// main() builds it: from the main window after the run's own end and after
// STOP, from the saved-data page, and a joint report re-binned at a typed
// joining time. Each is checked value by value against the run's files.
#include "ProgramRunRig.h"

#include "analysis/panels/Frm_bmpexport.h"
#include "analysis/panels/Frrm_offline.h"
#include "reporting/ReportGenerator.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/KeyWalk.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowTestAccess.h"
#include "support/OfflinePageTestAccess.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// One scan of a run file: the minute text of its "A1" row and each well's
// activity in it (the accumulated value less the one of the scan before).
struct FileScan {
    QString minutes;
    std::map<QString, long long> activity;
};

// A row of an activity file of the run folder as it stands, `minutes "well"
// total`, with the rise of the well's total since its row before.
struct FileRow {
    QString minutes;
    QString well;
    long long rise;
};

std::vector<FileRow> rowsOfFile(const QString& path)
{
    std::vector<FileRow> rows;
    std::map<QString, long long> last;
    const QStringList lines = fileLines(path);
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(' ', Qt::SkipEmptyParts);
        if (fields.size() != 3)
            continue;
        const QString well = QString(fields[1]).remove('"');
        const long long total = fields[2].toLongLong();
        rows.push_back({fields[0], well, total - last[well]});
        last[well] = total;
    }
    return rows;
}

// The file's scans, each begun by its "A1" row.
std::vector<FileScan> scansOfFile(const QString& path)
{
    std::vector<FileScan> scans;
    for (const FileRow& row : rowsOfFile(path)) {
        if (row.well == "A1")
            scans.push_back({row.minutes, {}});
        if (!scans.empty())
            scans.back().activity[row.well] = row.rise;
    }
    return scans;
}

// The Rows layout's well block: each well's cells after its name and group, by well name.
std::map<QString, QStringList> wellLinesOfRowsReport(const QByteArray& report)
{
    std::map<QString, QStringList> wells;
    for (const QByteArray& piece : report.split('\r')) {
        const QString line = QString::fromLatin1(piece).remove('\n');
        if (!line.startsWith('"') || line.startsWith("\"Well\"") || line.startsWith("\"DATE:\"") ||
            line.startsWith("\"FILE:\"") || line.startsWith("\"SUBPROJECT:\"") || line.startsWith("\"***"))
            continue;
        QStringList cells = line.split(',');
        const QString well = cells.takeFirst().remove('"');
        cells.removeFirst(); // the group
        wells[well] = cells;
    }
    return wells;
}

// The Rows heading's time list: "Well","Group/Time[m]",t0,t1,...
QStringList timeListOfRowsReport(const QByteArray& report)
{
    const qsizetype at = report.indexOf("\"Well\",\"Group/Time[m]\"");
    if (at < 0)
        return {};
    QStringList cells = QString::fromLatin1(report.mid(at, report.indexOf('\r', at) - at)).split(',');
    return cells.mid(2);
}

const QStringList kW6Wells{"A1", "B1", "A2", "B2", "A3", "B3"};

class ReportsFromEveryWindow : public ProgramRunRig {
protected:
    // The plain report of a run: Rows, one column per scan, no correction,
    // a .csv file with "," between fields.
    void choosePlainRowsReport(QWidget& window)
    {
        control<QRadioButton>(window, "Option_output0").click();
        auto& bins = control<QComboBox>(window, "Combo_reportbin");
        bins.setCurrentText("ScanTime");
        control<QComboBox>(window, "Combo_reportfile").setCurrentIndex(0);
        control<QComboBox>(window, "Combo_reportdivider").setCurrentText(",");
        control<QComboBox>(window, "combo_intref").setCurrentIndex(0); // "No"
        auto& noise = control<QCheckBox>(window, "chk_noise");
        if (noise.isChecked())
            noise.click();
        auto& blank = control<QCheckBox>(window, "chk_blank");
        if (blank.isChecked())
            blank.click();
    }

    // "Generate", and the report it opened with the desktop's handler.
    QByteArray generate(QWidget& window)
    {
        const qsizetype before = opener.opened.size();
        control<QPushButton>(window, "cmd_generatereport").click();
        EXPECT_EQ(opener.opened.size(), before + 1) << prompts.messages.join('|').toStdString();
        if (opener.opened.size() != before + 1)
            return {};
        EXPECT_FALSE(control<QWidget>(window, "Frm_report").isVisible());
        return fileBytes(opener.opened.last());
    }

    // "Binsize" typed as a user types it: into the box, then Tab on.
    void typeBinSize(QWidget& window, const QString& minutes)
    {
        ASSERT_TRUE(activateWindow(window));
        auto& bins = control<QComboBox>(window, "Combo_reportbin");
        bins.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(bins.hasFocus());
        bins.lineEdit()->selectAll();
        QTest::keyClicks(&bins, minutes);
        QTest::keyClick(&bins, Qt::Key_Tab);
        EXPECT_FALSE(bins.hasFocus());
    }

    Frrm_offline& openOnSavedDataPage(const QString& runName)
    {
        control<QPushButton>(window(), "cmd_load_recording").click();
        auto* page = qobject_cast<Frrm_offline*>(program->pages().savedDataPage());
        EXPECT_NE(page, nullptr);
        for (const QString& text : {QStringLiteral("default_project"), runName}) {
            QListWidget& list = control<QListWidget>(*page, "Listpj");
            const QList<QListWidgetItem*> items = list.findItems(text, Qt::MatchContains);
            EXPECT_FALSE(items.isEmpty()) << text.toStdString();
            if (items.isEmpty())
                break;
            list.setCurrentItem(items.first());
            emit list.itemDoubleClicked(items.first());
        }
        return *page;
    }

    // Each well's report values are the run file's activities, scan by scan,
    // from whichever window reports the run.
    void expectValuesOfFile(const std::map<QString, QStringList>& wells, const std::vector<FileScan>& scans,
                            int tolerance)
    {
        ASSERT_EQ(wells.size(), size_t(kW6Wells.size()));
        long long moving = 0;
        for (const QString& well : kW6Wells) {
            const QStringList& values = wells.at(well);
            ASSERT_EQ(values.size(), qsizetype(scans.size())) << well.toStdString();
            for (size_t s = 0; s < scans.size(); ++s) {
                const long long expected = scans[s].activity.count(well) ? scans[s].activity.at(well) : 0;
                bool number = false;
                const long long shown = values[qsizetype(s)].toLongLong(&number);
                EXPECT_TRUE(number) << well.toStdString() << " scan " << s;
                EXPECT_LE(std::llabs(shown - expected), tolerance)
                    << well.toStdString() << " scan " << s << ": " << shown << " against " << expected;
                moving += shown;
            }
        }
        // The simulated plate's organisms move: a report of zeros would be no report.
        EXPECT_GT(moving, 0);
    }
};

TEST_F(ReportsFromEveryWindow, AfterItsOwnEndTheMainWindowSavedDataPageAndJointReportGiveTheRunsValues)
{
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("11"), QStringLiteral("reported"));
    tickRun();
    ASSERT_EQ(status(), "DONE!");
    const QDir run(runFolder());
    const std::vector<FileScan> scans = scansOfFile(run.filePath("current_activity.txt"));
    ASSERT_GE(scans.size(), 3u);

    // The run's end opened the main window's panel: its report is this run.
    ASSERT_TRUE(control<QWidget>(window(), "Frm_report").isVisible());
    choosePlainRowsReport(window());
    const QByteArray mainReport = generate(window());
    EXPECT_TRUE(opener.opened.last().startsWith(run.path())) << opener.opened.last().toStdString();
    EXPECT_EQ(timeListOfRowsReport(mainReport).size(), qsizetype(scans.size()));
    expectValuesOfFile(wellLinesOfRowsReport(mainReport), scans, 0);

    // The same run from "LOAD RECORDED EXPERIMENTS".
    Frrm_offline& page = openOnSavedDataPage("reported");
    control<QPushButton>(page, "cmd_report").click();
    choosePlainRowsReport(page);
    const QByteArray pageReport = generate(page);
    QStringList minutes;
    for (const FileScan& scan : scans)
        minutes << scan.minutes;
    EXPECT_EQ(timeListOfRowsReport(pageReport), minutes);
    expectValuesOfFile(wellLinesOfRowsReport(pageReport), scans, 0);

    // A joint report of the run, re-binned at a joining time typed as "5":
    // taken as 10 minutes, and each well's first bin sums its activity over
    // the minutes up to 10 (the adjusted file, whole minutes per time point).
    QListWidget& list = control<QListWidget>(page, "Listpj");
    list.clearSelection();
    list.findItems("reported", Qt::MatchContains).first()->setSelected(true);
    prompts.answers.push_back(PromptAnswer::No); // no outlier removal
    control<QAction>(page, "mnjointrep").trigger();
    ASSERT_TRUE(control<QWidget>(page, "Frm_report").isVisible());
    EXPECT_EQ(control<QPushButton>(page, "cmd_generatereport").text(), "Generate Joint Report");
    auto& bins = control<QComboBox>(page, "Combo_reportbin");
    ASSERT_TRUE(bins.isEditable());
    bins.lineEdit()->selectAll();
    QTest::keyClicks(bins.lineEdit(), "5");
    const QByteArray joint = generate(page);
    EXPECT_EQ(bins.currentText(), "10");

    const std::vector<FileScan> adjusted = scansOfFile(run.filePath("adjusted_activity.txt"));
    std::map<QString, double> binSum;
    double previous = 0;
    for (const FileScan& point : adjusted) {
        const double t = std::nearbyint(point.minutes.toDouble()); // halves to even
        const double until = std::min(t, 10.0);
        for (const QString& well : kW6Wells)
            binSum[well] += double(point.activity.at(well)) * (until - previous);
        previous = until;
        if (t >= 10)
            break;
    }
    ASSERT_GE(previous, 10.0) << "the run must pass its first joining time";
    QString expectedBin = "10";
    for (const QString& well : kW6Wells)
        expectedBin += "," + QString::number(qint64(binSum[well]));
    const QStringList jointLines = QString::fromLatin1(joint).split("\r\n");
    EXPECT_TRUE(jointLines.contains(expectedBin)) << joint.toStdString() << "\nexpected " << expectedBin.toStdString();
    EXPECT_TRUE(jointLines.contains("Time,A1,B1,A2,B2,A3,B3")) << joint.toStdString();

    page.close();
    prompts.messages.clear();
}

// Each window reports its own run: the main window the run it recorded last,
// though the saved-data page opened an older one, and the page the run it
// opened, though the main window reported its own in between.
TEST_F(ReportsFromEveryWindow, EachWindowReportsItsOwnRunWhateverTheOtherReportedSince)
{
    QString older;
    startProgram();
    // Two runs of two scans each, stopped there.
    for (const QString& name : {QStringLiteral("older"), QStringLiteral("newer")}) {
        startRun(QStringLiteral("w6"), QStringLiteral("30"), name);
        tickRun(2);
        control<QPushButton>(window(), "cmdPlay").click(); // STOP
        ASSERT_EQ(control<QPushButton>(window(), "cmdPlay").text(), "Play");
        if (name == QStringLiteral("older"))
            older = runFolder();
    }
    const QString newer = runFolder();
    ASSERT_TRUE(newer.endsWith(QStringLiteral("newer")) && !newer.contains(QStringLiteral("older")))
        << newer.toStdString();

    Frrm_offline& page = openOnSavedDataPage(QStringLiteral("older"));
    ASSERT_EQ(QDir(OfflinePageTestAccess::state(page).pageRunFolder).absolutePath(), QDir(older).absolutePath());
    const auto reportFrom = [&](QWidget& window) {
        if (!control<QWidget>(window, "Frm_report").isVisible())
            control<QPushButton>(window, window.objectName() == "Frrm_offline" ? "cmd_report" : "cmdreport").click();
        choosePlainRowsReport(window);
        if (generate(window).isEmpty())
            return std::string();
        return QFileInfo(opener.opened.last()).absolutePath().toStdString();
    };
    const std::string olderPath = QDir(older).absolutePath().toStdString();
    const std::string newerPath = QDir(newer).absolutePath().toStdString();
    EXPECT_EQ(reportFrom(page), olderPath);
    EXPECT_EQ(reportFrom(window()), newerPath); // the main window's, while the page shows another run
    EXPECT_EQ(reportFrom(page), olderPath);     // the page's next report: still the run it opened
    EXPECT_EQ(reportFrom(window()), newerPath);
    page.close();
    prompts.messages.clear();
}

// A run stopped at a minute and a half: a bin it never reaches is refused from
// either window, as a joining time that leaves no bin is, and nothing is
// written; a MapPlot of it, scan by scan, still opens.
TEST_F(ReportsFromEveryWindow, ABinLongerThanTheRunIsRefusedFromEitherWindowAndMapPlotStillOpens)
{
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("short"));
    for (int ticks = 0; ticks < 20000 && MainWindowTestAccess::runLoop(window())->elapsedSeconds() < 90; ++ticks) {
        clock.advance(200);
        fireTimer(window(), "Timer2");
    }
    ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << "still running at 1.5 minutes";
    control<QPushButton>(window(), "cmdPlay").click(); // STOP
    const QDir run(runFolder());
    ASSERT_GE(scansOfFile(run.filePath("current_activity.txt")).size(), 1u);

    const auto refused = [&](QWidget& window, const char* layout, const QString& bin) {
        SCOPED_TRACE(window.objectName().toStdString() + " " + layout);
        choosePlainRowsReport(window);
        control<QRadioButton>(window, layout).click();
        typeBinSize(window, bin);
        auto& bins = control<QComboBox>(window, "Combo_reportbin");
        const qsizetype opened = opener.opened.size();
        control<QPushButton>(window, "cmd_generatereport").click();
        // The bin chosen and the run's length, which STOP ended at 1.5 minutes at most.
        const QStringList said = prompts.messages.list();
        ASSERT_EQ(said.size(), 2);
        EXPECT_EQ(said[0], minuteBinWarningText());
        const QRegularExpressionMatch refusal =
            QRegularExpression(QStringLiteral("^A bin size of (\\d+) minutes leaves no bin in a run of ([\\d.]+) "
                                              "minutes?: no report was written\\.$"))
                .match(said[1]);
        ASSERT_TRUE(refusal.hasMatch()) << said[1].toStdString();
        EXPECT_EQ(refusal.captured(1), bin);
        EXPECT_GT(refusal.captured(2).toDouble(), 0.0);
        EXPECT_LE(refusal.captured(2).toDouble(), 1.5);
        prompts.messages.clear();
        EXPECT_EQ(opener.opened.size(), opened);
        EXPECT_TRUE(run.entryList({QStringLiteral("*_report*")}, QDir::Files).isEmpty());
        // The panel stays open with the bin as its rules left it.
        EXPECT_TRUE(control<QWidget>(window, "Frm_report").isVisible());
        EXPECT_EQ(bins.currentText(), "10");
    };
    control<QPushButton>(window(), "cmdreport").click();
    refused(window(), "Option_output1", QStringLiteral("15")); // Array
    refused(window(), "Option_output0", QStringLiteral("30")); // Rows
    // A typed 12 is named as typed, not as the entry 120 it begins.
    refused(window(), "Option_output0", QStringLiteral("12"));

    Frrm_offline& page = openOnSavedDataPage(QStringLiteral("short"));
    control<QPushButton>(page, "cmd_report").click();
    refused(page, "Option_output1", QStringLiteral("15"));
    refused(page, "Option_output0", QStringLiteral("30"));
    refused(page, "Option_output1", QStringLiteral("12"));
    page.close();

    // MapPlot reports scan by scan: the run's scans open on the image-sequence page.
    control<QRadioButton>(window(), "Option_output2").click();
    control<QPushButton>(window(), "cmd_generatereport").click();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    Frm_bmpexport* sequence = program->sequencePage().page();
    ASSERT_NE(sequence, nullptr);
    EXPECT_TRUE(sequence->isVisible());
    EXPECT_EQ(control<QComboBox>(window(), "Combo_reportbin").currentText(), "ScanTime");
    sequence->close();
}

// A run's wells as a report reads them: per well and scan, the read time in
// seconds and the activity (negative: no value).
struct WellSeries {
    std::vector<long long> seconds;
    std::vector<double> activity;
};
using RunSeries = std::map<QString, WellSeries>;

// The activity file as a recorded run is opened from it: each row's minutes
// in whole seconds, a well's activity the rise of its total.
RunSeries seriesOfFile(const QString& path)
{
    RunSeries run;
    for (const FileRow& row : rowsOfFile(path)) {
        run[row.well].seconds.push_back(std::llround(row.minutes.toDouble() * 60));
        run[row.well].activity.push_back(double(row.rise));
    }
    return run;
}

// The report's bins of `width` whole minutes, worked out from the run: each
// minute takes the value of the scan read nearest to it (the next scan from
// the midpoint between two reads on, in whole minutes, halves to even); the
// report ends at the last whole bin before the end of the last complete scan;
// a bin is the sum of its minutes. Each well's bins by well name.
std::map<QString, QStringList> binsOf(const RunSeries& run, int width, int& binCount)
{
    const auto even = [](double v) { return std::nearbyint(v); }; // halves to even
    const size_t scans = run.at(kW6Wells[0]).seconds.size();
    long long latest = 0;
    for (const auto& [well, series] : run)
        latest = std::max(latest, *std::max_element(series.seconds.begin(), series.seconds.end()));
    EXPECT_GE(int(even(latest / 60.0)) / 5 * 5, width) << "a run long enough for the bin as typed";
    size_t lastScan = 0;
    for (size_t s = 0; s < scans; ++s) {
        lastScan = s;
        if (std::any_of(run.begin(), run.end(), [s](const auto& w) { return w.second.activity[s] < 0; }))
            break;
    }
    long long endSeconds = 0;
    for (const auto& [well, series] : run)
        endSeconds = std::max(endSeconds, series.seconds[lastScan]);
    binCount = int(even(endSeconds / 60.0)) / width;
    const int reportEnd = binCount * width;

    std::map<QString, QStringList> bins;
    for (const auto& [well, series] : run) {
        size_t k = 0;
        double sum = 0;
        int binEnd = width;
        for (int minute = 1; minute <= reportEnd; ++minute) {
            if (k + 1 < scans && minute >= even((series.seconds[k + 1] + series.seconds[k]) / 2.0 / 60.0))
                ++k;
            sum = even(sum + series.activity[k]);
            if (minute >= binEnd) {
                bins[well] << QString::number(qint64(sum));
                sum = 0;
                binEnd += width;
            }
        }
    }
    return bins;
}

// "Binsize" typed 12 and left with Tab once read 120, the list's first entry
// that begins with it, and Generate binned by 120 minutes. A run of 26
// minutes is reported from either window in bins of the 12 minutes typed,
// each well's bins as worked out here from the run's activity file, which
// both windows report.
TEST_F(ReportsFromEveryWindow, ABinSizeTypedAsTwelveIsTheReportsBinFromEitherWindow)
{
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("26"), QStringLiteral("binned"));
    // The timer's ticks 3 s apart, as on a busy computer: scans of some
    // minutes, so that a minute takes the scan read nearest to it.
    tickRun(1 << 30, 3000);
    ASSERT_EQ(status(), "DONE!");
    const QDir run(runFolder());

    const auto reportInBinsOfTwelve = [&](QWidget& where, const RunSeries& series) {
        SCOPED_TRACE(where.objectName().toStdString());
        choosePlainRowsReport(where);
        typeBinSize(where, QStringLiteral("12"));
        auto& bins = control<QComboBox>(where, "Combo_reportbin");
        EXPECT_EQ(bins.currentText().toStdString(), "12");
        const QByteArray report = generate(where);
        EXPECT_EQ(prompts.messages.join('|').toStdString(), minuteBinWarningText().toStdString());
        prompts.messages.clear();
        EXPECT_EQ(bins.currentText().toStdString(), "12") << "a bin the run holds stays as typed";

        int count = 0;
        const std::map<QString, QStringList> expected = binsOf(series, 12, count);
        EXPECT_EQ(count, 2) << "26 minutes hold two bins of 12";
        QStringList ends;
        for (int bin = 1; bin <= count; ++bin)
            ends << QString::number(12 * bin) + ".0";
        EXPECT_EQ(timeListOfRowsReport(report).join(',').toStdString(), ends.join(',').toStdString())
            << report.toStdString();
        const std::map<QString, QStringList> wells = wellLinesOfRowsReport(report);
        ASSERT_EQ(wells.size(), expected.size()) << report.toStdString();
        for (const auto& [well, values] : expected)
            EXPECT_EQ(wells.count(well) ? wells.at(well).join(',').toStdString() : std::string("none"),
                      values.join(',').toStdString())
                << well.toStdString();
        long long moving = 0;
        for (const auto& [well, values] : wells)
            for (const QString& value : values)
                moving += value.toLongLong();
        EXPECT_GT(moving, 0) << "the simulated organisms move";
    };

    const RunSeries series = seriesOfFile(run.filePath("current_activity.txt"));
    ASSERT_GE(series.at(kW6Wells[0]).seconds.size(), 5u);
    ASSERT_TRUE(control<QWidget>(window(), "Frm_report").isVisible());
    reportInBinsOfTwelve(window(), series);

    Frrm_offline& page = openOnSavedDataPage(QStringLiteral("binned"));
    control<QPushButton>(page, "cmd_report").click();
    reportInBinsOfTwelve(page, series);
    page.close();
    prompts.messages.clear();
}

// PLAY, then STOP in the start's lighting round, before the first scan: the
// run's folder holds its heading lines only, and the main window refuses a
// report of that run as the saved-data page does, writing none.
TEST_F(ReportsFromEveryWindow, AfterStopBeforeTheFirstScanTheMainWindowRefusesTheReportAsTheSavedDataPageDoes)
{
    startProgram();
    const QLabel& caption = control<QLabel>(window(), "lbl_autocalibra");
    bool stopped = false;
    clock.onTick = [&] {
        if (stopped || !caption.text().startsWith(QStringLiteral("CAM[")))
            return;
        stopped = true;
        control<QPushButton>(window(), "cmdPlay").click(); // STOP
    };
    control<QLineEdit>(window(), "txtlapse").setText(QStringLiteral("30"));
    control<QPushButton>(window(), "cmdPlay").click();
    auto& acquisitionName = control<QLineEdit>(window(), "txt_acqname");
    QTest::mouseClick(&acquisitionName, Qt::LeftButton);
    QTest::keyClicks(&acquisitionName, QStringLiteral("early"));
    control<QPushButton>(window(), "cmd_playacq").click();
    clock.onTick = nullptr;
    ASSERT_TRUE(stopped);
    ASSERT_EQ(MainWindowTestAccess::runLoop(window()), nullptr) << "stopped before its loop began";
    ASSERT_EQ(status(), "Run stopped");
    const QDir run(runFolder());
    ASSERT_TRUE(run.dirName().endsWith(QStringLiteral("early"))) << run.path().toStdString();
    ASSERT_EQ(fileLines(run.filePath("current_activity.txt")).size(), 3) << "two heading lines";

    const QString refusal =
        QStringLiteral("The run ended before it finished its first scan and holds no values: no report was written.");
    const QStringList before = run.entryList(QDir::Files, QDir::Name);
    const auto refusesAndWritesNothing = [&](QWidget& where) {
        prompts.messages.clear();
        const qsizetype opened = opener.opened.size();
        control<QPushButton>(where, "cmd_generatereport").click();
        EXPECT_EQ(opener.opened.size(), opened) << "no report opened";
        EXPECT_EQ(prompts.messages, QStringList{refusal}) << prompts.messages.join('|').toStdString();
        EXPECT_EQ(run.entryList(QDir::Files, QDir::Name), before) << "nothing written in the run's folder";
    };

    control<QPushButton>(window(), "cmdreport").click();
    choosePlainRowsReport(window());
    refusesAndWritesNothing(window());

    Frrm_offline& page = openOnSavedDataPage(QStringLiteral("early"));
    control<QPushButton>(page, "cmd_report").click();
    choosePlainRowsReport(page);
    refusesAndWritesNothing(page);
    page.close();
    prompts.messages.clear();
}

// The run as its files give it back, worked out here from their layouts:
// each scan's time is its "A1" row's minutes in whole seconds, a well's value
// the rise of its total, a scan's temperature the mean of its readings above 0
// (the last scan its last reading), in tenths of a degree.
struct RunReadBack {
    std::vector<long long> seconds;
    std::map<QString, std::vector<long long>> activity;
    std::vector<long long> temperatureTenths;
};

RunReadBack readBack(const QDir& run)
{
    RunReadBack back;
    for (const FileScan& scan : scansOfFile(run.filePath("current_activity.txt"))) {
        back.seconds.push_back(std::llround(std::nearbyint(scan.minutes.toDouble() * 60)));
        for (const QString& well : kW6Wells)
            back.activity[well].push_back(scan.activity.count(well) ? scan.activity.at(well) : 0);
    }
    const auto tenths = [](const QString& text) {
        const QStringList parts = text.split('.');
        return parts[0].toLongLong() * 10 + (parts.size() > 1 ? parts[1].left(1).toLongLong() : 0);
    };
    back.temperatureTenths.assign(back.seconds.size(), 0);
    const QStringList lines = fileLines(run.filePath("current_temperature.txt"));
    size_t k = 0;
    long long sum = 0;
    long long count = 0;
    const auto close = [&] {
        if (count > 0) // the mean, halves away from zero
            back.temperatureTenths[k] = (2 * sum + count) / (2 * count);
    };
    for (int i = 2; i < lines.size() && k < back.seconds.size(); ++i) {
        const QStringList fields = lines[i].split(' ', Qt::SkipEmptyParts);
        if (fields.size() != 2)
            continue;
        const long long reading = tenths(fields[1]);
        if (fields[0].toDouble() * 60 > double(back.seconds[k])) {
            close();
            if (++k >= back.seconds.size())
                break;
            sum = count = 0;
        }
        back.temperatureTenths[k] = reading;
        if (reading > 0) {
            sum += reading;
            ++count;
        }
    }
    return back;
}

// A number of tenths as the report writes it: "12.3".
QString tenthsText(long long tenths)
{
    return QString::number(tenths / 10) + '.' + QString::number(tenths % 10);
}

// A report's lines without its DATE line, the one line that tells when it was written.
QStringList withoutDate(const QByteArray& report)
{
    QStringList lines = QString::fromLatin1(report).split("\r\n");
    lines.removeIf([](const QString& line) { return line.startsWith("\"DATE:\""); });
    return lines;
}

TEST_F(ReportsFromEveryWindow, TheMainWindowAndTheSavedDataPageGiveOneReportOfOneRun)
{
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("once"));
    tickRun();
    ASSERT_EQ(status(), "DONE!");
    const QDir run(runFolder());
    const RunReadBack back = readBack(run);
    ASSERT_GE(back.seconds.size(), 3u);

    // Rows and Array from the main window, then from the saved-data page.
    std::map<int, QByteArray> mainReports;
    for (int layout : {0, 1}) {
        if (!control<QWidget>(window(), "Frm_report").isVisible())
            control<QPushButton>(window(), "cmdreport").click();
        choosePlainRowsReport(window());
        control<QRadioButton>(window(), QByteArray("Option_output" + QByteArray::number(layout)).constData()).click();
        mainReports[layout] = generate(window());
    }
    Frrm_offline& page = openOnSavedDataPage("once");
    std::map<int, QByteArray> pageReports;
    for (int layout : {0, 1}) {
        control<QPushButton>(page, "cmd_report").click();
        choosePlainRowsReport(page);
        control<QRadioButton>(page, QByteArray("Option_output" + QByteArray::number(layout)).constData()).click();
        pageReports[layout] = generate(page);
    }
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout == 0 ? "Rows" : "Array");
        ASSERT_FALSE(mainReports[layout].isEmpty());
        EXPECT_EQ(withoutDate(mainReports[layout]), withoutDate(pageReports[layout]));
    }

    // The values are the files' own.
    const QByteArray& rows = mainReports[0];
    QStringList times;
    QStringList temperatures;
    for (size_t s = 0; s < back.seconds.size(); ++s) {
        times << tenthsText((back.seconds[s] + 3) / 6); // seconds to tenths of a minute, halves up
        temperatures << tenthsText(back.temperatureTenths[s]);
    }
    EXPECT_EQ(timeListOfRowsReport(rows), times);
    const std::map<QString, QStringList> wells = wellLinesOfRowsReport(rows);
    long long moving = 0;
    for (const QString& well : kW6Wells) {
        QStringList expected;
        for (long long v : back.activity.at(well)) {
            expected << QString::number(v);
            moving += v;
        }
        EXPECT_EQ(wells.at(well), expected) << well.toStdString();
    }
    EXPECT_GT(moving, 0) << "the simulated organisms move";
    const QStringList rowsLines = QString::fromLatin1(rows).split("\r\n");
    EXPECT_TRUE(rowsLines.contains("Time[m]," + times.join(','))) << rows.toStdString();
    EXPECT_TRUE(rowsLines.contains(QString::fromLatin1("Temperature[\xB0" "C],") + temperatures.join(',')))
        << rows.toStdString();

    // The Array layout's temperature block leaves out a scan that began at 0 s only.
    QStringList arrayTimes;
    QStringList arrayTemperatures;
    for (size_t s = 0; s < back.seconds.size(); ++s) {
        if (back.seconds[s] <= 0)
            continue;
        arrayTimes << times[qsizetype(s)];
        arrayTemperatures << temperatures[qsizetype(s)];
    }
    const QStringList arrayLines = QString::fromLatin1(mainReports[1]).split("\r\n");
    EXPECT_TRUE(arrayLines.contains("Time[m]," + arrayTimes.join(','))) << mainReports[1].toStdString();
    EXPECT_TRUE(arrayLines.contains(QString::fromLatin1("Temperature[\xB0" "C],") + arrayTemperatures.join(',')))
        << mainReports[1].toStdString();
    page.close();
    prompts.messages.clear();
}

// A run's own factors of "nan" and "x" once made a whole group's activity 0
// and halved another's, told as "Report written to:": from either window the
// report with the run's factors ("Apply") names the file and its damage, and
// no report of any group is written.
TEST_F(ReportsFromEveryWindow, ARunWhoseFactorFileHoldsNanIsToldAndNotReported)
{
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("spoiled"));
    tickRun();
    ASSERT_EQ(status(), "DONE!");
    const QDir run(runFolder());
    const QString factors = run.filePath("factor_correction.txt");
    QStringList lines = QString::fromLatin1(fileBytes(factors)).split("\r\n");
    ASSERT_GE(lines.size(), 3);
    ASSERT_TRUE(lines[2].startsWith("mult_factor "));
    lines[2] = "mult_factor 1.00 x 1.10 nan 0.90 1.05";
    ASSERT_TRUE(writeBytes(factors, lines.join("\r\n").toLatin1()));
    const QString told = QDir::toNativeSeparators(factors)
        + " is damaged: line 3 holds \"x\" where a number belongs. The run was not reported.";

    const auto reportWithTheRunsFactors = [&](QWidget& window) {
        choosePlainRowsReport(window);
        control<QComboBox>(window, "combo_intref").setCurrentIndex(1); // "Apply"
        const qsizetype opened = opener.opened.size();
        control<QPushButton>(window, "cmd_generatereport").click();
        EXPECT_EQ(prompts.messages, QStringList{told});
        prompts.messages.clear();
        EXPECT_EQ(opener.opened.size(), opened);
        EXPECT_TRUE(control<QWidget>(window, "Frm_report").isVisible());
        EXPECT_TRUE(run.entryList({QStringLiteral("*report*")}, QDir::Files).isEmpty());
    };
    ASSERT_TRUE(control<QWidget>(window(), "Frm_report").isVisible());
    reportWithTheRunsFactors(window());

    Frrm_offline& page = openOnSavedDataPage("spoiled");
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    control<QPushButton>(page, "cmd_report").click();
    reportWithTheRunsFactors(page);
    page.close();
}

// A run file cut in its last line (a power cut, a partial copy): the saved-data
// page leaves the line out and says once which file lost it, and its report
// holds the values of the whole lines, never a cut total less the one before.
TEST_F(ReportsFromEveryWindow, ARunFileCutInItsLastLineIsReportedWithoutItAndSaidOnce)
{
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("cutoff"));
    tickRun();
    ASSERT_EQ(status(), "DONE!");
    const QDir run(runFolder());
    const QString activity = run.filePath("current_activity.txt");
    const QString temperature = run.filePath("current_temperature.txt");
    std::vector<FileScan> scans = scansOfFile(activity);
    ASSERT_GE(scans.size(), 3u);

    // The last row loses its line end and the last digit of its total.
    QByteArray rows = fileBytes(activity);
    ASSERT_TRUE(rows.endsWith("\r\n"));
    rows.chop(2);
    const QStringList lastRow = QString::fromLatin1(rows.mid(rows.lastIndexOf('\n') + 1)).split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(lastRow.size(), 3);
    ASSERT_GE(lastRow[2].size(), 2) << "a total of one digit cannot be cut into a wrong one";
    rows.chop(1);
    ASSERT_TRUE(writeBytes(activity, rows));
    // That well is not in the file's last scan: the scan is not complete,
    // and the reports end at the one before it.
    scans.pop_back();
    // The last reading keeps the first digit of its temperature: "2" of 25.3.
    QByteArray readings = fileBytes(temperature);
    ASSERT_TRUE(readings.endsWith("\r\n"));
    readings.truncate(readings.lastIndexOf(' ', readings.size() - 3) + 2);
    ASSERT_TRUE(writeBytes(temperature, readings));
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();

    Frrm_offline& page = openOnSavedDataPage("cutoff");
    const auto cut = [](const QString& path) {
        return "The last line of " + QDir::toNativeSeparators(path) + " was cut off; it was left out.";
    };
    EXPECT_EQ(prompts.messages, QStringList{cut(activity) + '\n' + cut(temperature)});
    prompts.messages.clear();

    control<QPushButton>(page, "cmd_report").click();
    choosePlainRowsReport(page);
    const QByteArray report = generate(page);
    expectValuesOfFile(wellLinesOfRowsReport(report), scans, 0);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    // Each scan's temperature is a whole reading's: none is the cut "2".
    const qsizetype at = report.indexOf("Temperature[");
    ASSERT_GE(at, 0);
    const QStringList temperatures =
        QString::fromLatin1(report.mid(at, report.indexOf('\r', at) - at)).split(',').mid(1);
    ASSERT_EQ(temperatures.size(), qsizetype(scans.size()));
    for (const QString& t : temperatures)
        EXPECT_GT(t.toDouble(), 10.0) << report.toStdString();

    page.close();
    prompts.messages.clear();
}

// The saved-data page by keys alone, as a user without a mouse works it: the
// page opened from the main window, a recorded run opened from the project
// list and reported, then a joint report of two runs chosen together in the
// list, each report holding the runs' own values.
class SavedDataPageByKeys : public ReportsFromEveryWindow {
protected:
    // A run of four scans, stopped there.
    QDir recordRun(const QString& name)
    {
        startRun(QStringLiteral("w6"), QStringLiteral("30"), name);
        tickRun(4);
        control<QPushButton>(window(), "cmdPlay").click(); // STOP
        EXPECT_EQ(control<QPushButton>(window(), "cmdPlay").text(), "Play");
        return QDir(runFolder());
    }

    // The report panel set for a plain report by keys: Rows, no internal
    // reference, no noise filter, "," between fields.
    void choosePlainRowsReportByKeys(QWidget& page)
    {
        for (const char* name : {"Option_output1", "Option_output2", "Option_output3"}) {
            if (!control<QRadioButton>(page, name).isChecked())
                continue;
            ASSERT_TRUE(tabTo(QString::fromLatin1(name)));
            for (int i = 0; i < 4 && !control<QRadioButton>(page, "Option_output0").isChecked(); ++i)
                press(Qt::Key_Up);
        }
        ASSERT_TRUE(control<QRadioButton>(page, "Option_output0").isChecked());
        ASSERT_TRUE(tabTo(QStringLiteral("combo_intref")));
        press(Qt::Key_Home);
        ASSERT_EQ(control<QComboBox>(page, "combo_intref").currentText(), "No");
        ASSERT_TRUE(tabTo(QStringLiteral("Combo_reportdivider")));
        press(Qt::Key_Home);
        ASSERT_EQ(control<QComboBox>(page, "Combo_reportdivider").currentText(), ",");
        if (control<QCheckBox>(page, "chk_noise").isChecked()) {
            ASSERT_TRUE(tabTo(QStringLiteral("chk_noise")));
            press(Qt::Key_Space);
        }
        ASSERT_FALSE(control<QCheckBox>(page, "chk_noise").isChecked());
        ASSERT_FALSE(control<QCheckBox>(page, "chk_blank").isChecked());
    }

    // "Generate" by Space, and the report it opened with the desktop's handler.
    QByteArray generateByKeys(QWidget& page)
    {
        EXPECT_TRUE(control<QWidget>(page, "Frm_report").isVisible());
        const qsizetype before = opener.opened.size();
        EXPECT_TRUE(tabTo(QStringLiteral("cmd_generatereport")));
        press(Qt::Key_Space);
        EXPECT_EQ(opener.opened.size(), before + 1) << prompts.messages.join('|').toStdString();
        return opener.opened.size() == before + 1 ? fileBytes(opener.opened.last()) : QByteArray();
    }

    // The list's line naming `text`, reached with the arrow keys from the top.
    void moveToLine(QWidget& page, const QString& text)
    {
        auto& list = control<QListWidget>(page, "Listpj");
        press(Qt::Key_Home);
        for (int i = 0; i < list.count() && !list.currentItem()->text().contains(text); ++i)
            press(Qt::Key_Down);
        ASSERT_TRUE(list.currentItem()->text().contains(text)) << text.toStdString();
    }
};

// A joint table's block of one run, as the report writes it with "," for each
// blank: its run line, its header, then per time point the minutes and each
// well's activity.
QStringList jointBlockOf(const QStringList& reportLines, const QString& runFolderName)
{
    const qsizetype at = reportLines.indexOf(QLatin1Char('\\') + runFolderName + QStringLiteral(",[w6]"));
    if (at < 0)
        return {};
    QStringList block;
    for (qsizetype i = at + 2; i < reportLines.size() && !reportLines[i].isEmpty(); ++i)
        block << reportLines[i];
    return block;
}

TEST_F(SavedDataPageByKeys, OpensARunItsReportAndAJointReportOfTwoRuns)
{
    startProgram();
    const QDir first = recordRun(QStringLiteral("keysfirst"));
    const QDir second = recordRun(QStringLiteral("keyssecond"));
    ASSERT_NE(first.path(), second.path());

    // "LOAD RECORDED EXPERIMENTS" from the main window's keys.
    ASSERT_TRUE(activateWindow(window()));
    control<QWidget>(window(), "txt_status").setFocus();
    ASSERT_TRUE(tabTo(QStringLiteral("cmd_load_recording")));
    press(Qt::Key_Space);
    auto* page = qobject_cast<Frrm_offline*>(program->pages().savedDataPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    ASSERT_TRUE(activateWindow(*page));
    control<QWidget>(*page, "txt_status").setFocus();

    // The project unfolded and the first run opened with Return.
    ASSERT_TRUE(tabTo(QStringLiteral("Listpj")));
    moveToLine(*page, QStringLiteral("default_project"));
    press(Qt::Key_Return);
    moveToLine(*page, QStringLiteral("keysfirst"));
    press(Qt::Key_Return);
    ASSERT_EQ(QDir(OfflinePageTestAccess::state(*page).pageRunFolder).absolutePath(), first.absolutePath());

    // Its report: "Report..." and "Generate" by Space, the options by arrows and Space.
    ASSERT_TRUE(tabTo(QStringLiteral("cmd_report")));
    press(Qt::Key_Space);
    ASSERT_TRUE(control<QWidget>(*page, "Frm_report").isVisible());
    choosePlainRowsReportByKeys(*page);
    const QByteArray report = generateByKeys(*page);
    EXPECT_TRUE(opener.opened.last().startsWith(first.path())) << opener.opened.last().toStdString();
    const std::vector<FileScan> scans = scansOfFile(first.filePath("current_activity.txt"));
    ASSERT_GE(scans.size(), 3u);
    QStringList minutes;
    for (const FileScan& scan : scans)
        minutes << scan.minutes;
    EXPECT_EQ(timeListOfRowsReport(report), minutes);
    expectValuesOfFile(wellLinesOfRowsReport(report), scans, 0);

    // Both runs chosen with Shift+Down, the joint report from the Menu key's
    // pop-up: its second item, outliers kept.
    ASSERT_TRUE(tabTo(QStringLiteral("Listpj")));
    moveToLine(*page, QStringLiteral("keysfirst"));
    press(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(control<QListWidget>(*page, "Listpj").selectedItems().size(), 2);
    press(Qt::Key_Menu);
    prompts.answers.push_back(PromptAnswer::No); // no outlier removal
    ASSERT_TRUE(chooseInPopUp(control<QMenu>(*page, "mnrightclickmenu"), 2)); // "Joint Report"
    ASSERT_TRUE(control<QWidget>(*page, "Frm_report").isVisible());
    EXPECT_EQ(control<QPushButton>(*page, "cmd_generatereport").text(), "Generate Joint Report");
    const QStringList joint = QString::fromLatin1(generateByKeys(*page)).split("\r\n");
    EXPECT_EQ(joint.count("Time,A1,B1,A2,B2,A3,B3"), 2) << joint.join('\n').toStdString();

    // Each run's block holds every time point of its adjusted file, each well's
    // activity in the file's order of wells.
    for (const QDir& run : {first, second}) {
        SCOPED_TRACE(run.dirName().toStdString());
        const QStringList block = jointBlockOf(joint, run.dirName());
        const std::vector<FileScan> points = scansOfFile(run.filePath("adjusted_activity.txt"));
        ASSERT_GE(points.size(), 3u);
        ASSERT_EQ(block.size(), qsizetype(points.size())) << joint.join('\n').toStdString();
        for (size_t t = 0; t < points.size(); ++t) {
            const QStringList fields = block[qsizetype(t)].split(',');
            ASSERT_EQ(fields.size(), 1 + kW6Wells.size()) << block[qsizetype(t)].toStdString();
            EXPECT_DOUBLE_EQ(fields[0].toDouble(), points[t].minutes.toDouble());
            QStringList expected;
            for (const QString& well : kW6Wells)
                expected << QString::number(points[t].activity.at(well));
            EXPECT_EQ(fields.mid(1), expected) << "time point " << t;
        }
    }
    page->close();
    prompts.messages.clear();
}

// A w6 reference run whose last scan read "x" for A2 once gave A2 the
// largest factor, and every later run of the format took the factors without
// a word: the new run's adjusted activity, which reports "Apply", came from
// them. PLAY names the damaged reference run and the factors it takes from
// the sound one instead, and the run records and applies those.
TEST_F(ReportsFromEveryWindow, ADamagedReferenceRunIsToldAndLeftOutOfTheRunsFactors)
{
    const QString project = folder.path(QStringLiteral("reports/_internal_referenceSN12"));
    const auto scanRows = [](const QString& minutes, const std::array<int, 6>& values) {
        QByteArray rows;
        for (int k = 0; k < 6; ++k)
            rows += minutes.toLatin1() + " \"" + kW6Wells[k].toLatin1() + "\" " + QByteArray::number(values[size_t(k)]) +
                    "\r\n";
        return rows;
    };
    const QByteArray headers = "\"2025/03/14_10:10:10\" \"<raw>\"\r\n\"Time[m]\" \"Well\" \"Accumulated_activity\"\r\n";
    // The sound run: mean 91.67, weights 1.09 and 0.55, factors 0.92 and 1.83.
    ASSERT_TRUE(writeBytes(project + "/20250314_101010w6_reference/current_activity.txt",
                           headers + scanRows("12", {100, 100, 100, 100, 100, 50})));
    // The damaged one: its last scan's A2 row, line 11, reads "x".
    QByteArray damagedRows = headers + scanRows("5", {7, 7, 7, 7, 7, 7}) + scanRows("12", {200, 200, 0, 200, 200, 100});
    damagedRows.replace("12 \"A2\" 0", "12 \"A2\" x");
    const QString damaged = project + "/20250315_101010w6_reference/current_activity.txt";
    ASSERT_TRUE(writeBytes(damaged, damagedRows));

    startProgram();
    pickPlateFormat(window(), prompts, QStringLiteral("w6"));
    confirmRun(QStringLiteral("5"), QStringLiteral("after"));
    EXPECT_EQ(prompts.messages,
              QStringList{QDir::toNativeSeparators(damaged) +
                          " is damaged: line 11 holds \"x\" where a number belongs.\nThat reference run is left out. "
                          "The internal-reference factors in use come from 1 sound reference run: "
                          "mult_factor 0.92 0.92 0.92 0.92 0.92 1.83."});
    prompts.messages.clear();
    ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << status().toStdString();
    tickRun();
    ASSERT_EQ(status(), "DONE!");

    // The run recorded the sound run's factors, and nothing of the damaged one.
    const QDir run(runFolder());
    const QStringList factors = fileLines(run.filePath("factor_correction.txt"));
    ASSERT_GE(factors.size(), 10);
    EXPECT_EQ(factors[2], "mult_factor 0.92 0.92 0.92 0.92 0.92 1.83");
    EXPECT_EQ(factors.filter("20250315_101010w6_reference"), QStringList());
    EXPECT_EQ(factors.filter("20250314_101010w6_reference").size(), 2) << "its weights and raw values";

    // Its adjusted activity, which a report applies, is the raw one times the
    // sound run's factors: weights of 100 and 50 against a mean of 550 / 6,
    // factors 550 / 600 and 550 / 300. Both files round the same unrounded
    // activity, so a row agrees within half a count of each rounding.
    const QStringList raw = fileLines(run.filePath("current_activity.txt"));
    const QStringList adjusted = fileLines(run.filePath("adjusted_activity.txt"));
    ASSERT_EQ(raw.size(), adjusted.size());
    ASSERT_GT(raw.size(), 8);
    long long largest = 0;
    for (qsizetype i = 2; i < raw.size(); ++i) {
        if (raw[i].isEmpty())
            continue; // after the last line end
        const QStringList r = raw[i].split(' ');
        const QStringList a = adjusted[i].split(' ');
        ASSERT_EQ(r.size(), 3);
        ASSERT_EQ(a.size(), 3);
        EXPECT_EQ(a.mid(0, 2), r.mid(0, 2));
        const double factor = r[1] == "\"B3\"" ? 550.0 / 300.0 : 550.0 / 600.0;
        EXPECT_LE(std::abs(a[2].toDouble() - r[2].toDouble() * factor), 0.5 + 0.5 * factor + 1e-9)
            << raw[i].toStdString() << " adjusted " << a[2].toStdString();
        largest = std::max(largest, r[2].toLongLong());
    }
    // Counts large enough that the factors with the damaged run counted (its
    // A2 read as 0: A2 1.83, A1 0.83) could not pass for the sound run's.
    EXPECT_GT(largest, 10) << "the simulated organisms move";
}

// A run folder without current_temperature.txt was once reported with 0.0 °C
// at every scan, told only as "Report written to:". Opening it says the file
// is missing, and its report holds no reading the stage never gave.
TEST_F(ReportsFromEveryWindow, ARunWithoutItsTemperatureFileIsToldAndReportedWithoutReadings)
{
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("nostage"));
    tickRun();
    ASSERT_EQ(status(), "DONE!");
    const QDir run(runFolder());
    const std::vector<FileScan> scans = scansOfFile(run.filePath("current_activity.txt"));
    ASSERT_GE(scans.size(), 3u);
    const QString temperature = run.filePath("current_temperature.txt");
    ASSERT_TRUE(QFile::remove(temperature));

    Frrm_offline& page = openOnSavedDataPage("nostage");
    EXPECT_EQ(prompts.messages, QStringList{QDir::toNativeSeparators(temperature) +
                                            " is missing. The run's report leaves its temperatures empty."});
    prompts.messages.clear();
    control<QPushButton>(page, "cmd_report").click();
    choosePlainRowsReport(page);
    const QByteArray report = generate(page);
    ASSERT_FALSE(report.isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    // Every scan's activity as the file holds it; no temperature at all.
    expectValuesOfFile(wellLinesOfRowsReport(report), scans, 0);
    const QStringList lines = QString::fromLatin1(report).split("\r\n");
    EXPECT_TRUE(lines.contains(QString::fromLatin1("Temperature[\xB0" "C]") + QString(qsizetype(scans.size()), ',')))
        << report.toStdString();
    EXPECT_FALSE(report.contains("0.0,0.0")) << report.toStdString();
    page.close();
    prompts.messages.clear();
}

} // namespace
