// STOP lands in the middle of a scan, as nearly every stopped run ends. The
// scan it cut was once reported as measured: every well it had not read yet
// gave 0 at the last time point, in every report from either window. A scan
// the run did not finish is no value: each report ends at the last complete
// scan. Here a w6 and a w24 run are stopped so, and every report of them from
// the main window and the saved-data page, and their joint report, is checked
// against values worked out from the run's files apart from the program.
#include "ProgramRunRig.h"

#include "analysis/panels/Frrm_offline.h"
#include "reporting/ReportGenerator.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowTestAccess.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// The wells of a plate down its columns: A1, B1, ... as the reports list them.
QStringList plateWells(int rows, int columns)
{
    QStringList wells;
    for (int c = 1; c <= columns; ++c)
        for (int r = 0; r < rows; ++r)
            wells << QChar('A' + r) + QString::number(c);
    return wells;
}

// An activity file read here on its own: `minutes "well" total` rows, each
// scan begun by its "A1" row. A scan is whole when it holds a row of every well
// of the plate; a well's value in it is the rise of its total since its row
// before, its read time the row's minutes in whole seconds (halves to even).
struct FileRun {
    QStringList minutes;                                // each whole scan's "A1" minutes
    std::map<QString, std::vector<long long>> value;    // per well, per whole scan
    std::map<QString, std::vector<long long>> seconds;  // per well, per whole scan
    int scans = 0;         // every scan the file begins, the cut one included
    int wellsOfLastScan = 0;
};

FileRun readFileRun(const QString& path, const QStringList& wells)
{
    struct Scan {
        QString minutes;
        std::map<QString, std::pair<long long, long long>> rows; // well: rise, seconds
    };
    std::vector<Scan> scans;
    std::map<QString, long long> last;
    const QStringList lines = fileLines(path);
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(' ', Qt::SkipEmptyParts);
        if (fields.size() != 3)
            continue;
        const QString well = QString(fields[1]).remove('"');
        const long long total = fields[2].toLongLong();
        if (well == "A1")
            scans.push_back({fields[0], {}});
        if (!scans.empty())
            scans.back().rows[well] = {total - last[well],
                                       std::llround(std::nearbyint(fields[0].toDouble() * 60))};
        last[well] = total;
    }
    FileRun run;
    run.scans = int(scans.size());
    run.wellsOfLastScan = scans.empty() ? 0 : int(scans.back().rows.size());
    for (const Scan& scan : scans) {
        if (!std::all_of(wells.begin(), wells.end(), [&](const QString& w) { return scan.rows.count(w) > 0; }))
            break;
        run.minutes << scan.minutes;
        for (const QString& well : wells) {
            run.value[well].push_back(scan.rows.at(well).first);
            run.seconds[well].push_back(scan.rows.at(well).second);
        }
    }
    return run;
}

// A group's mean in each column as the report writes it: "0", halves away from zero.
QStringList groupMeans(const std::map<QString, QStringList>& cells, const QStringList& members)
{
    QStringList means;
    const qsizetype columns = cells.at(members[0]).size();
    for (qsizetype c = 0; c < columns; ++c) {
        double sum = 0;
        for (const QString& well : members)
            sum += cells.at(well)[c].toDouble();
        means << QString::number(std::llround(sum / double(members.size())));
    }
    return means;
}

// The bins of `width` minutes worked out from the whole scans: each minute takes
// the scan read nearest to it (the next from the midpoint between two reads
// on, in whole minutes, halves to even); the report ends at the last whole bin
// before the end of the last whole scan; a bin sums its minutes.
std::map<QString, QStringList> binsOf(const FileRun& run, const QStringList& wells, int width, int& count)
{
    const auto even = [](double v) { return std::nearbyint(v); };
    const size_t scans = run.minutes.size();
    long long end = 0;
    long long latest = 0;
    for (const QString& well : wells) {
        end = std::max(end, run.seconds.at(well).back());
        latest = std::max(latest, *std::max_element(run.seconds.at(well).begin(), run.seconds.at(well).end()));
    }
    EXPECT_GE(int(even(latest / 60.0)) / 5 * 5, width) << "a run long enough for the bin as typed";
    count = int(even(end / 60.0)) / width;
    std::map<QString, QStringList> bins;
    for (const QString& well : wells) {
        const std::vector<long long>& seconds = run.seconds.at(well);
        size_t k = 0;
        double sum = 0;
        for (int minute = 1, binEnd = width; minute <= count * width; ++minute) {
            if (k + 1 < scans && minute >= even((seconds[k + 1] + seconds[k]) / 2.0 / 60.0))
                ++k;
            sum = even(sum + double(std::max(0LL, run.value.at(well)[k])));
            if (minute >= binEnd) {
                bins[well] << QString::number(qint64(sum));
                sum = 0;
                binEnd += width;
            }
        }
    }
    return bins;
}

// The Rows layout's lines: the heading's times, each well's cells after its
// name and group, each group's means.
struct RowsReport {
    QStringList times;
    std::map<QString, QStringList> wells;
    std::map<QString, QStringList> means;
};

RowsReport readRowsReport(const QByteArray& report)
{
    RowsReport read;
    const QStringList lines = QString::fromLatin1(report).split(QRegularExpression(QStringLiteral("\r\n|\r")));
    enum { Other, Means, Wells } block = Other;
    for (const QString& line : lines) {
        QStringList cells = line.split(',');
        if (line == "******GROUP_Average******") {
            block = Means;
        } else if (line == "\"***WELL ACTIVITY***\"") {
            block = Wells;
        } else if (line.isEmpty()) {
            block = Other;
        } else if (block == Wells && line.startsWith("\"Well\",\"Group/Time[m]\"")) {
            read.times = cells.mid(2);
        } else if (block == Means && line.startsWith('"')) {
            read.means[cells.takeFirst().remove('"')] = cells;
        } else if (block == Wells && line.startsWith('"')) {
            const QString well = cells.takeFirst().remove('"');
            cells.removeFirst(); // the group
            read.wells[well] = cells;
        }
    }
    return read;
}

// The Array layout's well activity: per block its time line and each well's value.
struct ArrayBlock {
    QString time;
    std::map<QString, QString> wells;
};

std::vector<ArrayBlock> readArrayReport(const QByteArray& report)
{
    std::vector<ArrayBlock> blocks;
    const QStringList lines = QString::fromLatin1(report).split("\r\n");
    qsizetype i = lines.indexOf("\"***WELL ACTIVITY***\"");
    if (i < 0)
        return blocks;
    for (++i; i < lines.size() && lines[i].endsWith('m'); ++i) {
        ArrayBlock block{lines[i], {}};
        for (i += 2; i < lines.size() && !lines[i].isEmpty(); ++i) {
            QStringList cells = lines[i].split(',');
            const QString row = cells.takeFirst().remove('"');
            for (qsizetype c = 0; c < cells.size(); ++c)
                block.wells[row + QString::number(c + 1)] = cells[c];
        }
        blocks.push_back(block);
    }
    return blocks;
}

// The project's groups as chgroup.dat holds them: the first two wells in group
// 0 "pair", the next four in group 1 "four", the rest free.
QByteArray groupFile()
{
    QByteArrayList lines{"#Well, Group, name"};
    for (int well = 0; well < 384; ++well)
        lines << QByteArray::number(well) + (well < 2   ? ",0,\"pair\""
                                             : well < 6 ? ",1,\"four\""
                                                        : ",-1,\"Free\"");
    return lines.join("\r\n") + "\r\n";
}

struct StoppedPlate {
    const char* format;
    int rows;
    int columns;
};

class ReportsOfAStoppedRun : public ProgramRunRig, public ::testing::WithParamInterface<StoppedPlate> {
protected:
    // The report panel's plain choices: no correction, "," between fields, a .csv.
    void choosePlain(QWidget& where, const char* layout, const QString& bin)
    {
        if (!control<QWidget>(where, "Frm_report").isVisibleTo(&where))
            control<QPushButton>(where, where.objectName() == "Frrm_offline" ? "cmd_report" : "cmdreport").click();
        control<QRadioButton>(where, layout).click();
        auto& bins = control<QComboBox>(where, "Combo_reportbin");
        bins.lineEdit()->selectAll();
        QTest::keyClicks(bins.lineEdit(), bin);
        control<QComboBox>(where, "Combo_reportfile").setCurrentIndex(0);
        control<QComboBox>(where, "Combo_reportdivider").setCurrentText(",");
        control<QComboBox>(where, "combo_intref").setCurrentIndex(0); // "No"
        if (auto& noise = control<QCheckBox>(where, "chk_noise"); noise.isChecked())
            noise.click();
        if (auto& blank = control<QCheckBox>(where, "chk_blank"); blank.isChecked())
            blank.click();
    }

    QByteArray generate(QWidget& where)
    {
        const qsizetype before = opener.opened.size();
        control<QPushButton>(where, "cmd_generatereport").click();
        EXPECT_EQ(opener.opened.size(), before + 1) << prompts.messages.join('|').toStdString();
        return opener.opened.size() == before + 1 ? fileBytes(opener.opened.last()) : QByteArray();
    }

    Frrm_offline& openOnSavedDataPage(const QString& runName)
    {
        control<QPushButton>(window(), "cmd_load_recording").click();
        auto* page = qobject_cast<Frrm_offline*>(program->pages().savedDataPage());
        EXPECT_NE(page, nullptr);
        openLine(*page, QStringLiteral("default_project"));
        openLine(*page, runName);
        return *page;
    }

    // Wells of the running scan read so far.
    int readInScan()
    {
        const RunResults& results = MainWindowTestAccess::run(window()).results;
        int read = 0;
        for (int well = 0; well < results.wellsPerScan; ++well)
            read += results.scanIndex() >= 0 && results.activity(well, results.scanIndex()) >= 0;
        return read;
    }

    // The run timer until `minutes` have passed, in steps of 3 s (scans of some
    // minutes), then on into the next scan until some of its wells are read.
    void runThenStopInAScan(double minutes)
    {
        for (int ticks = 0; ticks < 20000 && MainWindowTestAccess::runLoop(window())->elapsedSeconds() < minutes * 60;
             ++ticks) {
            clock.advance(3000);
            fireTimer(window(), "Timer2");
        }
        const int scan = MainWindowTestAccess::runLoop(window())->scanIndex();
        for (int ticks = 0; ticks < 20000 && control<QTimer>(window(), "Timer2").isActive() &&
                            (MainWindowTestAccess::runLoop(window())->scanIndex() == scan || readInScan() < 1);
             ++ticks) {
            clock.advance(200);
            fireTimer(window(), "Timer2");
        }
        ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << "still running";
        control<QPushButton>(window(), "cmdPlay").click(); // STOP
        ASSERT_EQ(control<QPushButton>(window(), "cmdPlay").text(), "Play");
    }
};

TEST_P(ReportsOfAStoppedRun, EveryReportFromEitherWindowEndsAtTheLastCompleteScan)
{
    const StoppedPlate plate = GetParam();
    const QStringList wells = plateWells(plate.rows, plate.columns);
    // The default project of this format, with its groups, the one start-up opens.
    ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("reports/default_project/pjsetup.dat")),
                           "acq_time=60\r\nplate_format=" + QByteArray(plate.format) + "\r\ntemperature=20\r\n"));
    ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("reports/default_project/chgroup.dat")), groupFile()));
    ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("reports/pj_sn12.dat")), "default_project\r\n"));
    startProgram();
    ASSERT_EQ(control<QListWidget>(window(), "combogrup").findItems("001_four", Qt::MatchExactly).size(), 1)
        << "the project's groups";
    startRun(QString::fromLatin1(plate.format), QStringLiteral("60"), QStringLiteral("stopped"));
    runThenStopInAScan(15);
    const QDir run(runFolder());

    const FileRun file = readFileRun(run.filePath("current_activity.txt"), wells);
    ASSERT_EQ(file.minutes.size() + 1, size_t(file.scans)) << "every scan whole but the one STOP cut";
    ASSERT_GT(file.wellsOfLastScan, 0);
    ASSERT_LT(file.wellsOfLastScan, wells.size());
    ASSERT_GE(file.minutes.size(), 2);
    const QStringList pair = wells.mid(0, 2);
    const QStringList four = wells.mid(2, 4);
    int count = 0;
    const std::map<QString, QStringList> expectedBins = binsOf(file, wells, 10, count);
    ASSERT_GE(count, 1);
    QStringList binEnds;
    for (int bin = 1; bin <= count; ++bin)
        binEnds << QString::number(10 * bin) + ".0";

    const auto everyReport = [&](QWidget& where) {
        SCOPED_TRACE(where.objectName().toStdString());
        // Rows, one column per scan: the whole scans only, each well's values and
        // each group's mean.
        choosePlain(where, "Option_output0", QStringLiteral("ScanTime"));
        const QByteArray report = generate(where);
        const RowsReport rows = readRowsReport(report);
        EXPECT_EQ(rows.times, file.minutes);
        ASSERT_EQ(rows.wells.size(), size_t(wells.size()));
        for (const QString& well : wells) {
            QStringList expected;
            for (long long v : file.value.at(well))
                expected << QString::number(v);
            EXPECT_EQ(rows.wells.at(well), expected) << well.toStdString();
        }
        ASSERT_EQ(rows.means.size(), 2u) << report.toStdString();
        EXPECT_EQ(rows.means.at("000_pair"), groupMeans(rows.wells, pair));
        EXPECT_EQ(rows.means.at("001_four"), groupMeans(rows.wells, four));
        long long moving = 0;
        for (const auto& [well, values] : file.value)
            moving += values.back();
        EXPECT_GT(moving, 0) << "the last whole scan measured the organisms moving";

        // Array, one grid per scan: the whole scans only.
        choosePlain(where, "Option_output1", QStringLiteral("ScanTime"));
        const std::vector<ArrayBlock> blocks = readArrayReport(generate(where));
        ASSERT_EQ(blocks.size(), size_t(file.minutes.size()));
        for (size_t s = 0; s < blocks.size(); ++s)
            for (const QString& well : wells)
                EXPECT_EQ(blocks[s].wells.at(well), QString::number(file.value.at(well)[s]))
                    << well.toStdString() << " scan " << s;

        // Bins of 10 minutes, up to the end of the last whole scan.
        choosePlain(where, "Option_output0", QStringLiteral("10"));
        const RowsReport binned = readRowsReport(generate(where));
        EXPECT_EQ(prompts.messages, QStringList{minuteBinWarningText()});
        prompts.messages.clear();
        EXPECT_EQ(binned.times, binEnds);
        for (const QString& well : wells)
            EXPECT_EQ(binned.wells.at(well), expectedBins.at(well)) << well.toStdString();
        EXPECT_EQ(binned.means.at("000_pair"), groupMeans(binned.wells, pair));
    };
    everyReport(window());
    Frrm_offline& page = openOnSavedDataPage(QStringLiteral("stopped"));
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    everyReport(page);

    // The joint report of the run: each whole time point of its adjusted file.
    const FileRun adjusted = readFileRun(run.filePath("adjusted_activity.txt"), wells);
    ASSERT_EQ(adjusted.minutes, file.minutes);
    QListWidget& list = control<QListWidget>(page, "Listpj");
    list.clearSelection();
    list.findItems("stopped", Qt::MatchContains).first()->setSelected(true);
    prompts.answers.push_back(PromptAnswer::No); // no outlier removal
    control<QAction>(page, "mnjointrep").trigger();
    ASSERT_EQ(control<QPushButton>(page, "cmd_generatereport").text(), "Generate Joint Report");
    const QStringList joint = QString::fromLatin1(generate(page)).split("\r\n");
    const qsizetype header = joint.indexOf("Time," + wells.join(','));
    ASSERT_GE(header, 0) << joint.join('\n').toStdString();
    QStringList expected;
    for (qsizetype t = 0; t < adjusted.minutes.size(); ++t) {
        QStringList line{QString::number(adjusted.minutes[t].toDouble())};
        for (const QString& well : wells)
            line << QString::number(adjusted.value.at(well)[size_t(t)]);
        expected << line.join(',');
    }
    EXPECT_EQ(joint.mid(header + 1, expected.size() + 1), expected + QStringList{QString()});
    page.close();
    prompts.messages.clear();
}

INSTANTIATE_TEST_SUITE_P(W6AndW24, ReportsOfAStoppedRun,
                         ::testing::Values(StoppedPlate{"w6", 2, 3}, StoppedPlate{"w24", 4, 6}),
                         [](const auto& plate) { return std::string(plate.param.format); });

// "Binsize" typed "abc", "0" or "-5" once wrote a report without its WELL
// ACTIVITY, told as "Report written to: ...". Each is refused naming the text,
// from either window, and nothing is written.
class ABinThatIsNoNumberOfMinutes : public ReportsOfAStoppedRun {};

TEST_F(ABinThatIsNoNumberOfMinutes, IsRefusedByNameFromEitherWindowAndNothingIsWritten)
{
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("binsize"));
    tickRun(1 << 30, 3000);
    ASSERT_EQ(status(), "DONE!");
    const QDir run(runFolder());
    const QStringList before = run.entryList(QDir::Files, QDir::Name);
    control<QPushButton>(window(), "Cmd_closereport").click();

    const auto refused = [&](QWidget& where, const char* layout, const QString& typed) {
        SCOPED_TRACE(where.objectName().toStdString() + " " + layout + " " + typed.toStdString());
        choosePlain(where, layout, typed);
        prompts.messages.clear();
        const qsizetype opened = opener.opened.size();
        control<QPushButton>(where, "cmd_generatereport").click();
        EXPECT_EQ(prompts.messages, QStringList{"Binsize reads \"" + typed +
                                                "\", which is neither ScanTime nor a number of minutes above 0: "
                                                "no report was written."});
        prompts.messages.clear();
        EXPECT_EQ(opener.opened.size(), opened);
        EXPECT_EQ(run.entryList(QDir::Files, QDir::Name), before);
        EXPECT_TRUE(control<QWidget>(where, "Frm_report").isVisibleTo(&where));
        EXPECT_EQ(control<QComboBox>(where, "Combo_reportbin").currentText(), typed);
    };
    Frrm_offline& page = openOnSavedDataPage(QStringLiteral("binsize"));
    for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-5")}) {
        for (const char* layout : {"Option_output0", "Option_output1"}) {
            refused(window(), layout, typed);
            refused(page, layout, typed);
        }
    }
    page.close();
}

} // namespace
