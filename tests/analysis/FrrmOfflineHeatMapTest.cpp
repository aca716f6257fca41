#include "OfflinePageRig.h"
#include "analysis/AnalysisFileErrors.h"
#include "support/FakeFreeSpace.h"
#include "projects/RecordedRunTree.h"
#include "projects/WellGroupFile.h"
#include "reporting/panels/Frm_report.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/KeyWalk.h"
#include "support/OfflinePageTestAccess.h"
#include "support/ScreenReaderBus.h"
#include "support/Shots.h"
#include "ui/PictureBox.h"
#include "ui/ProgramAccessibility.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <utility>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

// A w6 run of three scans (0 to 2 at 0.5, 1.0 and 12.5 minutes) whose A1 moves
// in scans 0 and 1; A1 and B1 in group 0 "ctrl", A2 in group 1 "drug".
QString writeThreeScanRun(Page& p)
{
    const QString run = writeRecordedRun(p.tmp, QStringLiteral("proj"), QStringLiteral("20240101_000000heat"),
                                         "heat\r\nacq_time=5\r\nplate_format=w6\r\n",
                                         "0.5 \"A1\" 10\r\n0.5 \"B1\" 4\r\n0.5 \"A2\" 3\r\n"
                                         "1.0 \"A1\" 30\r\n1.0 \"B1\" 4\r\n1.0 \"A2\" 9\r\n");
    const char* wells[] = {"A1", "B1", "A2", "B2", "A3", "B3"};
    const char* minutes[] = {"0.5", "1.0", "12.5"};
    for (int c = 0; c < 6; ++c) {
        QByteArray text;
        for (int s = 0; s < 3; ++s) {
            const QByteArray w(wells[c]);
            const bool moving = c == 0 && s < 2;
            text += "scan," + QByteArray::number(s) + "\r\ntime[m],\"" + minutes[s] + "\"\r\n";
            text += w + ",0,-," + (moving ? "5" : "0") + ",2,-\r\n" + w + ",1,-,0,0,-\r\n\r\n";
        }
        EXPECT_TRUE(writeBytes(run + QStringLiteral("/wellactivity%1%2.csv").arg(c).arg(0), text));
    }
    WellGroupTable groups;
    groups.wellGroup[0] = groups.wellGroup[1] = 0;
    groups.groupName[0] = "ctrl";
    groups.wellGroup[2] = 1;
    groups.groupName[1] = "drug";
    EXPECT_TRUE(writeBytes(run + "/chgroup.dat", wellGroupLines(groups).join("\r\n").toLatin1() + "\r\n"));
    return run;
}

struct LoadedPage {
    Page p;
    QString run;
    Frrm_offline* page = nullptr;
    // The page active and the focus on the control named `name`, reached by Tab.
    bool tabTo(const QString& name) { return activateWindow(*page) && ::tabTo(name); }
    explicit LoadedPage(const FreeSpace* space = nullptr, QString (*writeRun)(Page&) = writeThreeScanRun)
    {
        p.freeSpace = space;
        run = writeRun(p);
        page = &p.open();
        p.doubleClick(0);
        p.doubleClick(1);
        control<QPushButton>(*page, "cmd_plotheat")->click();
    }
    // "[KINETICS]" clicked: the scan views its playback showed, in turn.
    std::vector<int> playKinetics()
    {
        std::vector<int> shown;
        p.clock.onTick = [&] {
            const int value = control<QScrollBar>(*page, "HScroll_time")->value();
            if (shown.empty() || shown.back() != value)
                shown.push_back(value);
        };
        control<QPushButton>(*page, "cmd_plotheatkin")->click();
        p.clock.onTick = nullptr;
        return shown;
    }
};

TEST(FrrmOfflineHeatMap, LoadDrawsTheSumMapAndKineticsPlaysEveryScan)
{
    LoadedPage l;
    Frrm_offline& page = *l.page;
    ASSERT_TRUE(OfflinePageTestAccess::heatMap(page).loaded());
    ASSERT_EQ(OfflinePageTestAccess::heatMap(page).lastScan, 2);
    EXPECT_EQ(OfflinePageTestAccess::state(page).plotView, 2);
    EXPECT_FALSE(control<QAction>(page, "bmpexporta_seq")->isVisible());
    const QImage sum = control<PictureBox>(page, "Picreal")->canvas().image();

    EXPECT_EQ(l.playKinetics(), (std::vector<int>{1, 2})) << "scan views 1 to lastScan";
    EXPECT_EQ(control<QLabel>(page, "lbl_scan")->text(), "Scan(2) 1m") << "view 2 shows the files' scan 1";
    EXPECT_EQ(control<QPushButton>(page, "cmd_plotheatkin")->text(), "[Kinetic]");
    EXPECT_EQ(OfflinePageTestAccess::drawRunning(page), 0);
    EXPECT_FALSE(control<QScrollBar>(page, "HScroll_time")->isHidden());
    EXPECT_TRUE(control<QAction>(page, "bmpexporta_seq")->isVisible());
    EXPECT_NE(control<PictureBox>(page, "Picreal")->canvas().image(), sum);

    // "[SUM]" draws the sum again and hides the sequence exports.
    control<QPushButton>(page, "cmd_plotheatsum")->click();
    EXPECT_TRUE(control<QScrollBar>(page, "HScroll_time")->isHidden());
    EXPECT_EQ(control<PictureBox>(page, "Picreal")->canvas().image(), sum);
    keepShot(page, QStringLiteral("Frrm_offline_heatmap_sum.png"));
}

TEST(FrrmOfflineHeatMap, TheLoadLetsEventsRunAndRefusesWhatWouldCutIn)
{
    Page p;
    writeThreeScanRun(p);
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    const QStringList lines = p.lines();
    int ticks = 0;
    p.clock.onTick = [&] {
        if (++ticks > 1)
            return;
        p.doubleClick(0); // the project's fold
        page.cmd_plotbar_Click();
        page.cmd_plotheatsum_Click();
        control<QPushButton>(page, "cmd_generatereport")->click();
    };
    control<QPushButton>(page, "cmd_plotheat")->click();
    // At least once while each camera's file is read, and once after it.
    EXPECT_GE(p.clock.pumpCount(), 12);
    EXPECT_EQ(p.lines(), lines);
    EXPECT_TRUE(p.opener.opened.isEmpty());
    EXPECT_EQ(OfflinePageTestAccess::heatMap(page).files.size(), 6u);
    EXPECT_TRUE(control<QFrame>(page, "frame_heatmap")->isVisible());
    EXPECT_EQ(OfflinePageTestAccess::loadRunning(page), 0);
}

TEST(FrrmOfflineHeatMap, ACloseDuringTheLoadStopsItAndClosesThePageAfter)
{
    Page p;
    writeThreeScanRun(p);
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    bool asked = false;
    bool closedAtOnce = false;
    p.clock.onTick = [&] {
        if (std::exchange(asked, true))
            return;
        page.close();
        closedAtOnce = !page.isVisible();
    };
    control<QPushButton>(page, "cmd_plotheat")->click();
    EXPECT_FALSE(closedAtOnce);
    // The first camera's file was being read: the load stops before the next,
    // and keeps nothing of the one it read.
    EXPECT_EQ(control<QLabel>(page, "txt_cframe")->text(), QStringLiteral("0% Read"));
    EXPECT_TRUE(OfflinePageTestAccess::heatMap(page).files.empty());
    EXPECT_EQ(OfflinePageTestAccess::loadRunning(page), 0);
    EXPECT_FALSE(control<QFrame>(page, "frame_heatmap")->isVisible());
    EXPECT_TRUE(page.isVisible());
    QCoreApplication::sendPostedEvents(); // the close that waited for the load's end
    EXPECT_FALSE(page.isVisible());
    EXPECT_TRUE(p.mainWindow.isVisible());
}

TEST(FrrmOfflineHeatMap, KineticsClickedAgainStops)
{
    LoadedPage l;
    Frrm_offline& page = *l.page;
    int pumps = 0;
    l.p.clock.onTick = [&] {
        if (++pumps == 3 && control<QPushButton>(page, "cmd_plotheatkin")->text() == "[STOP]")
            page.cmd_plotheatkin_Click(); // the user's second click, seen between wells
    };
    page.cmd_plotheatkin_Click();
    l.p.clock.onTick = nullptr;
    EXPECT_EQ(control<QPushButton>(page, "cmd_plotheatkin")->text(), "[Kinetic]");
    EXPECT_EQ(control<QScrollBar>(page, "HScroll_time")->value(), 1) << "stopped inside the first scan view";
    EXPECT_EQ(OfflinePageTestAccess::drawRunning(page), 0);
}

TEST(FrrmOfflineHeatMap, SequenceAndAreaExports)
{
    LoadedPage l;
    Frrm_offline& page = *l.page;
    // In the sum view the two sequence exports do nothing.
    page.bmpexporta_seq_Click();
    page.bmpexporta_csvseq_Click();
    EXPECT_FALSE(QDir(l.run + "/bmpseq").exists());
    EXPECT_FALSE(QFile::exists(l.run + "/percent_activity.csv"));

    page.cmd_plotheatkin_Click();
    page.bmpexporta_seq_Click();
    EXPECT_TRUE(QFile::exists(l.run + "/bmpseq/1.bmp"));
    EXPECT_TRUE(QFile::exists(l.run + "/bmpseq/2.bmp"));
    EXPECT_FALSE(QFile::exists(l.run + "/bmpseq/3.bmp"));
    EXPECT_EQ(l.p.opener.opened.value(0), QDir(l.run).absoluteFilePath("bmpseq"));

    ASSERT_TRUE(writeBytes(l.run + "/percent_activity.csv", "an older export\r\n"));
    page.bmpexporta_csvseq_Click();
    // Each well's visited cells: lines 0 to 2 by cells 0 to 2 of its grid, two
    // of them "-". A1 holds 5 and 2 in both views: 2 of 7 -> "29"; the other
    // wells hold one 2: 1 of 7 -> "14". Minutes 0.5 and 1.0 halve to even.
    EXPECT_EQ(fileBytes(l.run + "/percent_activity.csv"),
              "Folder:," + l.run.toLatin1() + "\r\nReport Date:,2026-03-14 09:26.53\r\nProject:,proj\r\n"
              "Acquisition:,heat\r\n\r\nWELL AREA OCCUPIED BY ACTIVITY[%]\r\nTime[m],A1,B1,A2,B2,A3,B3\r\n"
              "0,29,14,14,14,14,14\r\n1,29,14,14,14,14,14\r\n");
    EXPECT_EQ(l.p.opener.opened.value(1), QDir(l.run).absoluteFilePath("percent_activity.csv"));
    EXPECT_FALSE(OfflinePageTestAccess::state(page).areaExportActive);
}

// A1's cell in scan 1 made "x" once loaded as 0: "100% OK", and the area
// export counted the cell as still. The file is named, and no map comes of it.
TEST(FrrmOfflineHeatMap, AWindowFileWithACellThatIsNoNumberIsNamedAndNoMapIsLoaded)
{
    LoadedPage l(nullptr, [](Page& p) {
        const QString run = writeThreeScanRun(p);
        const QString file = run + "/wellactivity00.csv";
        QByteArray bytes = fileBytes(file);
        const qsizetype second = bytes.indexOf("A1,0,-,5,2,-", bytes.indexOf("scan,1"));
        EXPECT_GT(second, 0);
        bytes.replace(second, 12, "A1,0,-,x,2,-");
        EXPECT_TRUE(writeBytes(file, bytes));
        return run;
    });
    Frrm_offline& page = *l.page;
    const QString file = QDir::toNativeSeparators(l.run + "/wellactivity00.csv");
    EXPECT_EQ(l.p.prompts.messages, QStringList{file + " is damaged: line 8 holds \"x\" where a number belongs. "
                                                       "The heat map was not loaded."});
    EXPECT_FALSE(OfflinePageTestAccess::heatMap(page).loaded());
    EXPECT_FALSE(control<QFrame>(page, "frame_heatmap")->isVisible());
    EXPECT_NE(control<QLabel>(page, "txt_cframe")->text(), QStringLiteral("100% OK"));
    EXPECT_EQ(control<QPushButton>(page, "cmd_plotheat")->text(), QStringLiteral("Load HeatMAP"));
    EXPECT_EQ(OfflinePageTestAccess::loadRunning(page), 0);
    EXPECT_EQ(OfflinePageTestAccess::drawRunning(page), 0);
    // Nothing of it is drawn; the exports have no scan view to step through.
    page.bmpexporta_csvseq_Click();
    EXPECT_FALSE(QFile::exists(l.run + "/percent_activity.csv"));
}

// A file damaged after the load: the scan view that meets it names it once,
// takes the map off the page and ends the playback; no export has a map left.
TEST(FrrmOfflineHeatMap, AWindowFileDamagedSinceTheLoadIsNamedByTheScanViewAndUnloadsTheMap)
{
    LoadedPage l;
    Frrm_offline& page = *l.page;
    ASSERT_TRUE(OfflinePageTestAccess::heatMap(page).loaded());
    const QString path = l.run + "/wellactivity00.csv";
    QByteArray bytes = fileBytes(path);
    const qsizetype second = bytes.indexOf("A1,0,-,5,2,-", bytes.indexOf("scan,1"));
    ASSERT_GT(second, 0);
    bytes.replace(second, 12, "A1,0,-,x,2,-"); // the same length: every scan keeps its offset
    ASSERT_TRUE(writeBytes(path, bytes));

    const std::vector<int> shown = l.playKinetics();
    EXPECT_EQ(l.p.prompts.messages,
              QStringList{QDir::toNativeSeparators(path) + " is damaged: line 8 holds \"x\" where a number belongs. "
                                                           "The heat map was unloaded."});
    EXPECT_EQ(shown, std::vector<int>{1}) << "the playback ends at the damaged scan";
    EXPECT_FALSE(OfflinePageTestAccess::heatMap(page).loaded());
    EXPECT_FALSE(control<QFrame>(page, "frame_heatmap")->isVisible());
    EXPECT_TRUE(control<QScrollBar>(page, "HScroll_time")->isHidden());
    EXPECT_FALSE(control<QAction>(page, "bmpexporta_csvseq")->isVisible());
    EXPECT_EQ(OfflinePageTestAccess::drawRunning(page), 0);
    EXPECT_EQ(control<QPushButton>(page, "cmd_plotheatkin")->text(), "[Kinetic]");
    page.bmpexporta_csvseq_Click();
    EXPECT_FALSE(QFile::exists(l.run + "/percent_activity.csv"));
    EXPECT_TRUE(l.p.opener.opened.isEmpty());
}

TEST(FrrmOfflineHeatMap, ImageExportsThatCannotBeWrittenSaySo)
{
    const QString words = "error generating report file";
    {
        // A folder where scan view 2's image goes: view 1's stays, the folder is not opened.
        LoadedPage l;
        ASSERT_TRUE(QDir().mkpath(l.run + "/bmpseq/2.bmp"));
        l.page->cmd_plotheatkin_Click();
        l.page->bmpexporta_seq_Click();
        EXPECT_EQ(l.p.prompts.messages, QStringList{analysisWriteError(words, l.run + "/bmpseq/2.bmp")});
        EXPECT_FALSE(QImage(l.run + "/bmpseq/1.bmp").isNull());
        EXPECT_TRUE(l.p.opener.opened.isEmpty());
    }
    {
        LoadedPage l;
        ASSERT_TRUE(QDir().mkpath(l.p.tmp.folder().root() + "/image1.bmp"));
        l.page->bmpexporta_Click();
        EXPECT_EQ(l.p.prompts.messages,
                  QStringList{analysisWriteError(words, QDir(l.p.tmp.folder().root()).absoluteFilePath("image1.bmp"))});
        EXPECT_TRUE(l.p.opener.opened.isEmpty());
    }
}

TEST(FrrmOfflineHeatMap, SequenceThatWouldNotFitWritesNothing)
{
    // Two scan views of the picture's BMP: 54 bytes of header, 3 bytes a pixel, rows padded to 4.
    FakeFreeSpace space;
    LoadedPage l(&space);
    const QImage& picture = control<PictureBox>(*l.page, "Picreal")->canvas().image();
    const qint64 bytes = 2 * (54 + qint64((picture.width() * 3 + 3) / 4 * 4) * picture.height());
    for (const qint64 free : {bytes, bytes - 1}) {
        space.bytes = free;
        l.p.prompts.messages.clear();
        l.p.opener.opened.clear();
        QDir(l.run + "/bmpseq").removeRecursively();
        l.page->cmd_plotheatkin_Click();
        l.page->bmpexporta_seq_Click();
        const QString folder = QDir(l.run).absoluteFilePath("bmpseq");
        if (free == bytes) {
            EXPECT_TRUE(l.p.prompts.messages.isEmpty());
            EXPECT_EQ(QFileInfo(folder + "/2.bmp").size(), bytes / 2);
            continue;
        }
        EXPECT_EQ(l.p.prompts.messages, QStringList{analysisImageRoomError(space, "error generating report file", folder, 2, bytes)});
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_TRUE(l.p.opener.opened.isEmpty());
    }
}

TEST(FrrmOfflineHeatMap, BarPlotAndGroupDoubleClick)
{
    LoadedPage l;
    Frrm_offline& page = *l.page;
    control<QPushButton>(page, "cmd_plotbar")->click();
    EXPECT_EQ(OfflinePageTestAccess::state(page).plotView, 1);
    EXPECT_TRUE(control<QFrame>(page, "frame_heatmap")->isHidden());
    keepShot(page, QStringLiteral("Frrm_offline_barplot.png"));
    const QImage bars = control<PictureBox>(page, "Picreal")->canvas().image();

    // Group 1 ("001_drug") double-clicked in the bar view: its bar drawn as the selected one.
    ASSERT_EQ(control<QListWidget>(page, "combogrup")->count(), 2);
    control<QListWidget>(page, "combogrup")->setCurrentRow(1);
    page.combogrup_DblClick();
    EXPECT_EQ(OfflinePageTestAccess::state(page).plotView, 1);
    EXPECT_TRUE(OfflinePageTestAccess::wellHighlight(page)[2]);
    EXPECT_FALSE(OfflinePageTestAccess::wellHighlight(page)[0]);
    EXPECT_NE(control<PictureBox>(page, "Picreal")->canvas().image(), bars);

    // In the heat view the double-click redraws the sum map with the group's names marked.
    page.cmd_plotheatsum_Click();
    control<QListWidget>(page, "combogrup")->setCurrentRow(0);
    page.combogrup_DblClick();
    EXPECT_EQ(OfflinePageTestAccess::state(page).plotView, 2);
    const std::array<bool, kHeatMapWells>& highlight = OfflinePageTestAccess::wellHighlight(page);
    EXPECT_TRUE(highlight[0] && highlight[1] && !highlight[2]);
}

} // namespace

namespace {

// "[SUM]", "BarPLOT", the group list's double-click and the colour options
// during "Export %ACTIVITY AREA .csv ": none of them draws into the export,
// which writes one row per scan view as without them.
TEST(FrrmOfflineHeatMap, ViewChangesDuringTheAreaExportCannotDrawIntoIt)
{
    LoadedPage l;
    Frrm_offline& page = *l.page;
    page.cmd_plotheatkin_Click();
    QListWidget* groups = control<QListWidget>(page, "combogrup");
    int tries = 0;
    bool disabledDuring = true;
    bool inside = false; // the clicks' own drawing lets events run too
    l.p.clock.onTick = [&] {
        if (inside || tries >= 3 || !OfflinePageTestAccess::state(page).areaExportActive)
            return;
        inside = true;
        ++tries;
        for (const char* name : {"cmd_plotheatsum", "cmd_plotbar", "cmd_plotheatkin", "cmd_plotheat"}) {
            disabledDuring = disabledDuring && !control<QPushButton>(page, name)->isEnabled();
            control<QPushButton>(page, name)->click();
        }
        disabledDuring = disabledDuring && !groups->isEnabled() && !control<QScrollBar>(page, "HScroll_time")->isEnabled();
        const QRect item = groups->visualItemRect(groups->item(0));
        QTest::mouseDClick(groups->viewport(), Qt::LeftButton, {}, item.center());
        page.combogrup_DblClick(); // also when it reaches the handler
        page.cmd_plotheatsum_Click();
        inside = false;
    };
    page.bmpexporta_csvseq_Click();
    l.p.clock.onTick = nullptr;
    EXPECT_EQ(tries, 3);
    EXPECT_TRUE(disabledDuring);
    EXPECT_EQ(fileBytes(l.run + "/percent_activity.csv"),
              "Folder:," + l.run.toLatin1() + "\r\nReport Date:,2026-03-14 09:26.53\r\nProject:,proj\r\n"
              "Acquisition:,heat\r\n\r\nWELL AREA OCCUPIED BY ACTIVITY[%]\r\nTime[m],A1,B1,A2,B2,A3,B3\r\n"
              "0,29,14,14,14,14,14\r\n1,29,14,14,14,14,14\r\n");
    EXPECT_TRUE(control<QPushButton>(page, "cmd_plotheatsum")->isEnabled());
    EXPECT_TRUE(groups->isEnabled());
    // Afterwards the views answer again.
    control<QPushButton>(page, "cmd_plotheatsum")->click();
    EXPECT_TRUE(control<QScrollBar>(page, "HScroll_time")->isHidden());
}

// The activity-area export asks the disk first: a file that would not fit is
// not begun, and an earlier export stays as it was.
TEST(FrrmOfflineHeatMap, AreaExportThatWouldNotFitWritesNothing)
{
    FakeFreeSpace space(100);
    LoadedPage l(&space);
    l.page->cmd_plotheatkin_Click();
    ASSERT_TRUE(writeBytes(l.run + "/percent_activity.csv", "an older export\r\n"));
    l.page->bmpexporta_csvseq_Click();
    ASSERT_EQ(l.p.prompts.messages.size(), 1);
    const QString said = l.p.prompts.messages.at(0);
    EXPECT_TRUE(said.startsWith("error generating report file\npercent_activity.csv needs up to ")) << said.toStdString();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(l.run))) << said.toStdString();
    EXPECT_TRUE(said.endsWith("Nothing was written.")) << said.toStdString();
    EXPECT_EQ(fileBytes(l.run + "/percent_activity.csv"), "an older export\r\n");
    EXPECT_TRUE(l.p.opener.opened.isEmpty());
    EXPECT_FALSE(OfflinePageTestAccess::state(*l.page).areaExportActive);
}

// Both sequence exports say on the page how far they have got.
TEST(FrrmOfflineHeatMap, SequenceExportsShowScanNOfN)
{
    LoadedPage l;
    Frrm_offline& page = *l.page;
    page.cmd_plotheatkin_Click();
    for (const auto& exportIt : std::vector<std::function<void()>>{[&] { page.bmpexporta_seq_Click(); },
                                                                   [&] { page.bmpexporta_csvseq_Click(); }}) {
        QStringList shown;
        l.p.clock.onTick = [&] {
            const QString text = control<QLineEdit>(page, "txt_status")->text();
            if (shown.isEmpty() || shown.back() != text)
                shown << text;
        };
        exportIt();
        l.p.clock.onTick = nullptr;
        EXPECT_TRUE(shown.contains("scan 1 of 2")) << shown.join('|').toStdString();
        EXPECT_TRUE(shown.contains("scan 2 of 2")) << shown.join('|').toStdString();
    }
}

} // namespace

namespace {

// A w6 run whose scans differ from well to well and scan to scan, with the
// cell forms a scan view reads: signs, blanks and tabs around digits, leading
// zeros past 18 digits, decimals, empty cells, a trailing comma, a line that
// keeps the last position, positions out of order and met twice, a cell past
// the well's count, another well's line and LF line ends. Every first block is the same 3 x 3 cells (lines 0..3 by cells 0..3
// visited, the fourth of each unwritten: 0).
QString writeVariedScanRun(Page& p)
{
    const QString run = writeRecordedRun(p.tmp, QStringLiteral("proj"), QStringLiteral("20240101_000000area"),
                                         "area\r\nacq_time=5\r\nplate_format=w6\r\n", "0.5 \"A1\" 10\r\n");
    const char* wells[] = {"A1", "B1", "A2", "B2", "A3", "B3"};
    // Per well, the lines of scans 1 and 2 (scan 0 is the first block); W stands for the well.
    const std::vector<std::vector<QByteArray>> later[6] = {
        {{"W,0,-,+3, 4", "W,-1,007", "W,2,0,0,0000000000000000000001,5,6", "W,1,-0,4.0,9", "Z9,1,5,5,5"},
         {"W,2,1,1,1", "W,0,0,0,0,0", "W,2,0,0,0", "W,3,6,-,-"}},
        {{"W, 1 ,\t5,0,0", "W,0,-,-,-"}, {"W,0,1,1,1", "W,1,1,1,1", "W,2,1,1,1"}},
        {{"W,0,-,0,0", "W,1,0,0,0", "W,2,0,0,-"}, {"W,1,3,3,3"}},
        {{"W,0,-,1,1", "W,1,1,1,1", "W,2,1,1,-"}, {"W,0,-,1,0", "W,1,0,2,0", "W,2,0,0,-"}},
        {{"W,0,-,-,-", "W,1,-,-,-", "W,2,-,-,1"}, {"W,0,-,-,-", "W,1,-,-,-", "W,2,-,-,1", "W,3,1,1,1,1"}},
        {{"W,1,2,2,2", "W,-1,0,0,0", "W,2,4,-,4"}, {"W,0,-,1,0", "W,1,0,2,0", "W,2,0,0,-"}},
    };
    const std::vector<QByteArray> first = {"W,0,-,1,0", "W,1,0,2,0", "W,2,0,0,-"};
    const char* minutes[] = {"0.5", "1.5", "2.5"};
    for (int c = 0; c < 6; ++c) {
        const QByteArray end = c == 1 ? "\n" : "\r\n";
        const QByteArray w(wells[c]);
        QByteArray text;
        for (int s = 0; s < 3; ++s) {
            text += "scan," + QByteArray::number(s) + end + "time[m],\"" + minutes[s] + "\"" + end;
            for (const QByteArray& line : s == 0 ? first : later[c][size_t(s - 1)])
                text += (line.startsWith("W,") ? w + line.mid(1) : line) + end;
            text += end;
        }
        if (c == 0)
            text += "scan,3\r\ntime[m],\"3.5\"\r\nA1,0,9,9,9\r\n\r\n"; // only ends scan 2's block
        EXPECT_TRUE(writeBytes(run + QStringLiteral("/wellactivity%1%2.csv").arg(c).arg(0), text));
    }
    return run;
}

// Each row worked by hand: active / (active + zero) of the 16 visited cells,
// "-" counting for neither, whole percent halves away from zero, minutes
// halves to even. Scan 0 everywhere: 2 of 14 -> 14. Scan 1: A1 7, 3, 4 | 0, 4,
// 9 | 0, 0, 1 (22 digits), 5: 7 of 16 -> 44 ("+3" and "4.0" are numbers as
// typed ones are, "007" is 7); B1 5 in line 1, line 0 "-": 1 of
// 13 -> 8; A2 0; B2 7 of 14 -> 50; A3 1 of 8 -> 12.5 -> 13; B3 line 1's 2s
// overwritten by 0s, line 2 4, -, 4: 2 of 15 -> 13. Scan 2: A1 only 6 in
// line 3: 1 of 14 -> 7; B1 9 of 16 -> 56; A2 3 of 16 -> 19; B2 14; A3 5 of 8
// -> 62.5 -> 63; B3 14.
TEST(FrrmOfflineHeatMap, AreaExportRowsFollowEveryCellOfEveryScan)
{
    LoadedPage l(nullptr, writeVariedScanRun);
    Frrm_offline& page = *l.page;
    ASSERT_EQ(OfflinePageTestAccess::heatMap(page).lastScan, 3);
    page.cmd_plotheatkin_Click();
    page.bmpexporta_csvseq_Click();
    EXPECT_EQ(fileBytes(l.run + "/percent_activity.csv"),
              "Folder:," + l.run.toLatin1() + "\r\nReport Date:,2026-03-14 09:26.53\r\nProject:,proj\r\n"
              "Acquisition:,area\r\n\r\nWELL AREA OCCUPIED BY ACTIVITY[%]\r\nTime[m],A1,B1,A2,B2,A3,B3\r\n"
              "0,14,14,14,14,14,14\r\n"
              "2,44,8,0,50,13,13\r\n"
              "2,7,56,19,14,63,14\r\n");
    EXPECT_TRUE(l.p.prompts.messages.isEmpty());
}

} // namespace

namespace {

// A w6 run of 300 scan views, a minute apart, one cell a well.
QString writeLongScanRun(Page& p)
{
    const QString run = writeRecordedRun(p.tmp, QStringLiteral("proj"), QStringLiteral("20240101_000000heat"),
                                         "heat\r\nacq_time=300\r\nplate_format=w6\r\n", "0.5 \"A1\" 10\r\n");
    const char* wells[] = {"A1", "B1", "A2", "B2", "A3", "B3"};
    for (int c = 0; c < 6; ++c) {
        QByteArray text;
        for (int s = 0; s <= 300; ++s)
            text += "scan," + QByteArray::number(s) + "\r\ntime[m],\"" + QByteArray::number(s) + "\"\r\n" +
                    QByteArray(wells[c]) + ",0," + QByteArray::number(s % 2) + "\r\n\r\n";
        EXPECT_TRUE(writeBytes(run + QStringLiteral("/wellactivity%1%2.csv").arg(c).arg(0), text));
    }
    return run;
}

} // namespace

// A long area export shows its scan view and progress a few times a second,
// not at every scan, and takes no playback pause between scans (together that
// cost more than the export); the last scan is always shown and every scan's
// row is written all the same.
TEST(FrrmOfflineHeatMap, LongAreaExportShowsItsProgressAFewTimesASecond)
{
    LoadedPage l(nullptr, writeLongScanRun);
    Frrm_offline& page = *l.page;
    page.cmd_plotheatkin_Click();
    const int views = control<QScrollBar>(page, "HScroll_time")->maximum();
    ASSERT_GE(views, 300);
    QStringList shown;
    QStringList captions;
    l.p.clock.onTick = [&] {
        const QString text = control<QLineEdit>(page, "txt_status")->text();
        if (shown.isEmpty() || shown.back() != text)
            shown << text;
        const QString caption = control<QLabel>(page, "lbl_scan")->text();
        if (captions.isEmpty() || captions.back() != caption)
            captions << caption;
    };
    const qint64 start = l.p.clock.elapsedMs();
    page.bmpexporta_csvseq_Click();
    l.p.clock.onTick = nullptr;
    const qint64 took = l.p.clock.elapsedMs() - start;
    EXPECT_LT(took, views) << "no 1 ms pause a scan view, as a playback has";
    EXPECT_LE(shown.size(), took / 50 + 3) << shown.join('|').toStdString();
    EXPECT_LE(captions.size(), took / 50 + 3);
    EXPECT_TRUE(shown.contains(QStringLiteral("scan 1 of %1").arg(views)));
    EXPECT_EQ(shown.back(), QStringLiteral("scan %1 of %1").arg(views));
    EXPECT_EQ(control<QLabel>(page, "lbl_scan")->text(), QStringLiteral("Scan(%1) %2m").arg(views).arg(views - 1));
    const QList<QByteArray> rows = fileBytes(l.run + "/percent_activity.csv").split('\n');
    EXPECT_EQ(rows.size(), 7 + views + 1); // the header's seven lines, a row a view, the end
}

namespace {

// Tab reads the page as the eye does: the status strip, the project panel,
// then the lower part column by column: the group list, the picture with its
// scan bar under it, the view buttons and the heat map's panel.
TEST(FrrmOfflineHeatMap, TabWalksThePageColumnByColumn)
{
    LoadedPage l;
    Frrm_offline& page = *l.page;
    ASSERT_TRUE(l.tabTo(QStringLiteral("cmd_plotheatkin")));
    press(Qt::Key_Space); // the scan views: the scan bar shows
    ASSERT_TRUE(control<QScrollBar>(page, "HScroll_time")->isVisible());
    control<QLineEdit>(page, "txt_status")->setFocus();
    const QStringList order{"cmd_closeoffline", "lblback",      "Listpj",          "cmd_report",
                            "combogrup",        "Picreal",      "HScroll_time",    "cmd_plotbar",
                            "cmd_plotheat",     "cmd_plotheatsum", "cmd_plotheatkin", "opt_hetmap_color2",
                            "txt_status"};
    EXPECT_EQ(walk(int(order.size())).join(' ').toStdString(), order.join(' ').toStdString());
    QStringList back = order;
    std::reverse(back.begin(), back.end());
    back.removeFirst();
    back << "txt_status";
    EXPECT_EQ(walk(int(back.size()), Qt::ShiftModifier).join(' ').toStdString(), back.join(' ').toStdString());
    keepShot(page, QStringLiteral("Frrm_offline_scan_view.png"));
}

// The picture's export menu opens from the Menu key and Shift+F10 as from the
// right button, and its items are chosen by keys: "Export .BMP".
TEST(FrrmOfflineHeatMap, ThePicturesExportMenuOpensByKeys)
{
    for (const NamedKey& c : kMenuKeys) {
        SCOPED_TRACE(c.name);
        LoadedPage l;
        Frrm_offline& page = *l.page;
        ASSERT_TRUE(l.tabTo(QStringLiteral("Picreal")));
        // The picture shows it has the focus: a border about its edge.
        const QImage focused = control<PictureBox>(page, "Picreal")->grab().toImage();
        EXPECT_EQ(focused.pixelColor(0, focused.height() / 2), QColor(Qt::black));
        EXPECT_EQ(focused.pixelColor(focused.width() / 2, focused.height() - 1), QColor(Qt::black));
        keepShot(page, QStringLiteral("Frrm_offline_picture_focused.png"));
        press(c.key, c.modifiers);
        ASSERT_TRUE(chooseInPopUp(*control<QMenu>(page, "mn_exporta"), 1)); // "Export .BMP"
        ASSERT_EQ(l.p.opener.opened.size(), 1);
        EXPECT_TRUE(l.p.opener.opened.first().endsWith(QStringLiteral("image1.bmp")));
        const QImage saved(l.p.opener.opened.first());
        EXPECT_EQ(saved.size(), control<PictureBox>(page, "Picreal")->canvas().image().size());
    }
}

// The scan bar under the picture is a tab stop: its arrow keys step the scan views.
TEST(FrrmOfflineHeatMap, TheScanBarIsATabStopWhoseArrowsStepTheScans)
{
    installProgramAccessibility();
    LoadedPage l;
    Frrm_offline& page = *l.page;
    ASSERT_TRUE(l.tabTo(QStringLiteral("cmd_plotheatkin")));
    press(Qt::Key_Space);
    ASSERT_EQ(control<QLabel>(page, "lbl_scan")->text(), "Scan(2) 1m");
    ASSERT_TRUE(tabTo(QStringLiteral("HScroll_time")));
    // A screen reader hears the bar's name and, as its value, the time beside it.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(control<QScrollBar>(page, "HScroll_time"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(QAccessible::Name), "Scan");
    EXPECT_EQ(bar->text(QAccessible::Value), "Scan(2) 1m");
    EXPECT_EQ(bar->role(), QAccessible::ScrollBar);
    press(Qt::Key_Left);
    EXPECT_EQ(control<QScrollBar>(page, "HScroll_time")->value(), 1);
    EXPECT_EQ(control<QLabel>(page, "lbl_scan")->text(), "Scan(1) 0m");
    EXPECT_EQ(bar->text(QAccessible::Value), "Scan(1) 0m");
    ASSERT_NE(bar->valueInterface(), nullptr);
    EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 1);
    press(Qt::Key_Right);
    EXPECT_EQ(control<QLabel>(page, "lbl_scan")->text(), "Scan(2) 1m");
    EXPECT_EQ(bar->text(QAccessible::Value), "Scan(2) 1m");
}

// The scan bar's time reaches a screen reader over the bus, where the
// bridge sends a value as its bare number: the bar is heard by its name with
// the time of the scan it shows, each step of the arrows the new one.
TEST(FrrmOfflineHeatMap, TheScanBarsTimeIsCarriedOnTheScreenReaderBus)
{
    installProgramAccessibility();
    LoadedPage l;
    Frrm_offline& page = *l.page;
    ASSERT_TRUE(l.tabTo(QStringLiteral("cmd_plotheatkin")));
    press(Qt::Key_Space);
    ASSERT_TRUE(tabTo(QStringLiteral("HScroll_time")));
    QScrollBar* bar = control<QScrollBar>(page, "HScroll_time");
    struct Step {
        Qt::Key key;
        int scan;
        const char* time;
    };
    for (const Step& s : {Step{Qt::Key_unknown, 2, "Scan(2) 1m"}, Step{Qt::Key_Left, 1, "Scan(1) 0m"},
                          Step{Qt::Key_Right, 2, "Scan(2) 1m"}}) {
        SCOPED_TRACE(s.time);
        if (s.key != Qt::Key_unknown)
            press(s.key);
        ASSERT_EQ(control<QLabel>(page, "lbl_scan")->text(), s.time);
        const BusObject bus = BusObject::of(bar);
        EXPECT_EQ(bus.name.toStdString(), "Scan");
        EXPECT_TRUE(bus.carries(QLatin1String(s.time)))
            << "name \"" << bus.name.toStdString() << "\", description \"" << bus.description.toStdString() << "\"";
        ASSERT_TRUE(bus.currentValue.has_value());
        EXPECT_EQ(*bus.currentValue, s.scan);
    }
}

// Return in the group list marks the group's wells as a double-click does.
TEST(FrrmOfflineHeatMap, ReturnInTheGroupListMarksTheGroupsWells)
{
    LoadedPage l;
    Frrm_offline& page = *l.page;
    ASSERT_TRUE(l.tabTo(QStringLiteral("combogrup")));
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    const std::array<bool, kHeatMapWells>& highlight = OfflinePageTestAccess::wellHighlight(page);
    EXPECT_TRUE(highlight[2]);
    EXPECT_FALSE(highlight[0] || highlight[1]);
    EXPECT_EQ(OfflinePageTestAccess::state(page).plotView, 2) << "the sum map drawn again";
}

// The three colour options stand apart, one under the other, and a screen
// reader lists them in that order; the arrow keys choose them in that order.
TEST(FrrmOfflineHeatMap, TheColourOptionsStandApartInTheScreensOrder)
{
    LoadedPage l;
    Frrm_offline& page = *l.page;
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(control<QFrame>(page, "frame_heatmap"));
    ASSERT_NE(panel, nullptr);
    QStringList heard;
    QList<QRect> places;
    for (int i = 0; i < panel->childCount(); ++i) {
        QAccessibleInterface* child = panel->child(i);
        if (child->role() != QAccessible::RadioButton)
            continue;
        heard << child->text(QAccessible::Name);
        places << child->rect();
    }
    EXPECT_EQ(heard, (QStringList{"Colour", "B&W", "Grey"}));
    for (qsizetype i = 1; i < places.size(); ++i) {
        EXPECT_FALSE(places[i - 1].intersects(places[i])) << heard[i].toStdString();
        EXPECT_GT(places[i].top(), places[i - 1].top()) << heard[i].toStdString();
    }

    ASSERT_TRUE(l.tabTo(QStringLiteral("opt_hetmap_color2")));
    press(Qt::Key_Down);
    EXPECT_EQ(focusName(), QStringLiteral("opt_hetmap_color0"));
    EXPECT_TRUE(control<QRadioButton>(page, "opt_hetmap_color0")->isChecked());
    press(Qt::Key_Down);
    EXPECT_TRUE(control<QRadioButton>(page, "opt_hetmap_color1")->isChecked());
    press(Qt::Key_Up);
    EXPECT_TRUE(control<QRadioButton>(page, "opt_hetmap_color0")->isChecked());
}

// A w96f run of the three-scan run's project, with its own window file of
// moving wells: the heat map has no squares for it.
QString writeNinetySixWellRun(Page& p)
{
    const QString run = writeRecordedRun(p.tmp, QStringLiteral("proj"), QStringLiteral("20240102_000000wide"),
                                         "wide\r\nacq_time=5\r\nplate_format=w96f\r\n",
                                         "0.5 \"A1\" 10\r\n0.5 \"B1\" 4\r\n1.0 \"A1\" 30\r\n1.0 \"B1\" 4\r\n");
    QByteArray text;
    for (int s = 0; s < 3; ++s)
        text += "scan," + QByteArray::number(s) + "\r\ntime[m],\"" + QByteArray::number(s + 1) +
                "\"\r\nA1,0,-,7,2,-\r\nB1,0,-,0,9,-\r\n\r\n";
    EXPECT_TRUE(writeBytes(run + "/wellactivity00.csv", text));
    return run;
}

int rowOf(Page& p, const QString& text)
{
    return int(p.lines().indexOf(QRegularExpression(".*" + QRegularExpression::escape(text) + ".*")));
}

// "Load HeatMAP" on a w96f run drew an empty grid, showed the map's frame and
// said nothing. It says which formats the map draws, and the page keeps the
// run's bar plot: no grid, no map, no frame, nothing to export.
TEST(FrrmOfflineHeatMap, ARunOfAFormatTheMapDoesNotDrawIsRefusedAndNothingShowsAsLoaded)
{
    Page p;
    const QString run = writeNinetySixWellRun(p);
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    ASSERT_GE(rowOf(p, "wide"), 0);
    p.doubleClick(rowOf(p, "wide"));
    ASSERT_EQ(OfflinePageTestAccess::state(page).plateFormat, "w96f");
    ASSERT_TRUE(p.prompts.messages.isEmpty()) << p.prompts.messages.join('|').toStdString();
    const QImage bars = control<PictureBox>(page, "Picreal")->canvas().image();

    control<QPushButton>(page, "cmd_plotheat")->click();
    EXPECT_EQ(p.prompts.messages, QStringList{"The heat map is drawn for runs of w6, p35 and w24 only; this run is "
                                              "w96f. Nothing was loaded."});
    EXPECT_FALSE(OfflinePageTestAccess::heatMap(page).loaded());
    EXPECT_EQ(OfflinePageTestAccess::state(page).plotView, 1);
    EXPECT_FALSE(control<QFrame>(page, "frame_heatmap")->isVisible());
    EXPECT_EQ(control<PictureBox>(page, "Picreal")->canvas().image(), bars);
    keepShot(page, QStringLiteral("Frrm_offline_w96f_heatmap_refused.png"));
    EXPECT_EQ(control<QPushButton>(page, "cmd_plotheat")->text(), QStringLiteral("Load HeatMAP"));
    EXPECT_EQ(OfflinePageTestAccess::loadRunning(page), 0);
    EXPECT_EQ(OfflinePageTestAccess::drawRunning(page), 0);
    // No scan view is offered, and its exports have no map to step through.
    EXPECT_FALSE(control<QAction>(page, "bmpexporta_seq")->isVisible());
    EXPECT_FALSE(control<QAction>(page, "bmpexporta_csvseq")->isVisible());
    page.bmpexporta_seq_Click();
    page.bmpexporta_csvseq_Click();
    EXPECT_FALSE(QDir(run + "/bmpseq").exists());
    EXPECT_FALSE(QFile::exists(run + "/percent_activity.csv"));
    EXPECT_TRUE(p.opener.opened.isEmpty());
}

// The last run's map stays no map of the next: opened after a w6 run's
// kinetics, the w96f run shows no scan bar and exports none of the w6 scans
// into its own folder.
TEST(FrrmOfflineHeatMap, OpeningAnotherRunLeavesNoMapOfTheLastOne)
{
    LoadedPage l;
    Frrm_offline& page = *l.page;
    const QString wide = writeNinetySixWellRun(l.p);
    page.cmd_plotheatkin_Click();
    ASSERT_FALSE(control<QScrollBar>(page, "HScroll_time")->isHidden());
    l.p.doubleClick(0); // the project folds
    l.p.doubleClick(0); // and unfolds with both runs
    ASSERT_GE(rowOf(l.p, "wide"), 0);
    l.p.doubleClick(rowOf(l.p, "wide"));
    ASSERT_EQ(OfflinePageTestAccess::state(page).plateFormat, "w96f");

    EXPECT_FALSE(OfflinePageTestAccess::heatMap(page).loaded());
    EXPECT_TRUE(control<QScrollBar>(page, "HScroll_time")->isHidden());
    EXPECT_TRUE(control<QLabel>(page, "lbl_scan")->isHidden());
    EXPECT_FALSE(control<QAction>(page, "bmpexporta_seq")->isVisible());
    EXPECT_FALSE(control<QAction>(page, "bmpexporta_csvseq")->isVisible());
    page.bmpexporta_seq_Click();
    page.bmpexporta_csvseq_Click();
    EXPECT_FALSE(QDir(wide + "/bmpseq").exists());
    EXPECT_FALSE(QFile::exists(wide + "/percent_activity.csv"));
}

} // namespace

namespace {

// What the picture's pop-up menu offers, in its order.
QStringList offeredExports(const Frrm_offline& page)
{
    QStringList offered;
    for (const QAction* item : control<QMenu>(page, "mn_exporta")->actions())
        if (item->isVisible())
            offered << item->text();
    return offered;
}

// One way camera 3's window file (B2) is spoiled, and what the load says of it.
struct SpoiledWindowFile {
    const char* name;
    std::function<QByteArray(const QByteArray&)> spoil;
    QString said; // {file} stands for the file
};

// A1 to A2 read whole, then B2's file: every way it stops the load short.
const SpoiledWindowFile kSpoiledB2[] = {
    {"without its first scan's time line",
     [](const QByteArray& b) { return QByteArray(b).replace("time[m],\"0.5\"\r\n", ""); },
     "error file\n{file} is damaged: its first \"scan\" line is not followed by its \"time[m]\" line. "
     "The heat map was not loaded."},
    {"empty", [](const QByteArray&) { return QByteArray(); },
     "error file\n{file} is damaged: it is empty. The heat map was not loaded."},
    {"a byte-order mark alone", [](const QByteArray&) { return QByteArray("\xef\xbb\xbf"); },
     "error file\n{file} is damaged: it holds nothing but a byte-order mark, no line of text. The heat map was "
     "not loaded."},
    // Its 15 lines: the empty line 15 and the end of line 14 cut off.
    {"cut inside its last line", [](const QByteArray& b) { return b.left(b.size() - 5); },
     "{file} is damaged: line 14 breaks off in the middle: the file was cut short there. The heat map was not "
     "loaded."},
    {"a scan past the run's",
     [](const QByteArray& b) { return b + "scan,3\r\ntime[m],\"13\"\r\nB2,0,-,0,2,-\r\n\r\n"; },
     "Error processing files\n{file} is damaged: line 16 holds scan 3, past the run's last scan 2. "
     "The heat map was not loaded."},
};

// The page after a load that stopped short: the run's bar plot as before the
// load, "Load HeatMAP", and no map to show, play or export.
void expectNoMapOffered(Frrm_offline& page, const QImage& bars, const QString& run)
{
    EXPECT_FALSE(OfflinePageTestAccess::heatMap(page).loaded());
    EXPECT_EQ(control<PictureBox>(page, "Picreal")->canvas().image(), bars) << "nothing of the map drawn";
    EXPECT_EQ(OfflinePageTestAccess::state(page).plotView, 1);
    EXPECT_EQ(control<QPushButton>(page, "cmd_plotheat")->text(), QStringLiteral("Load HeatMAP"));
    EXPECT_TRUE(control<QPushButton>(page, "cmd_plotbar")->font().bold());
    EXPECT_FALSE(control<QFrame>(page, "frame_heatmap")->isVisible());
    EXPECT_FALSE(control<QScrollBar>(page, "HScroll_time")->isVisible());
    EXPECT_FALSE(control<QLabel>(page, "txt_cframe")->isVisible());
    EXPECT_EQ(offeredExports(page), QStringList{"Export .BMP"});
    EXPECT_EQ(OfflinePageTestAccess::loadRunning(page), 0);
    EXPECT_EQ(OfflinePageTestAccess::drawRunning(page), 0);
    page.bmpexporta_seq_Click();
    page.bmpexporta_csvseq_Click();
    EXPECT_FALSE(QDir(run + "/bmpseq").exists());
    EXPECT_FALSE(QFile::exists(run + "/percent_activity.csv"));
}

// B2's window file spoiled after A1, B1 and A2 were read: the map of those
// three was drawn as the run's, and its area export wrote 0 for the rest.
// Each way is named once with its cause, and nothing of the load is drawn or
// offered for export.
TEST(FrrmOfflineHeatMap, ALoadThatStopsShortIsNamedAndDrawsOrOffersNothing)
{
    for (const SpoiledWindowFile& c : kSpoiledB2) {
        SCOPED_TRACE(c.name);
        Page p;
        const QString run = writeThreeScanRun(p);
        const QString file = run + "/wellactivity30.csv";
        ASSERT_TRUE(writeBytes(file, c.spoil(fileBytes(file))));
        Frrm_offline& page = p.open();
        p.doubleClick(0);
        p.doubleClick(1);
        const QImage bars = control<PictureBox>(page, "Picreal")->canvas().image();

        control<QPushButton>(page, "cmd_plotheat")->click();
        EXPECT_EQ(p.prompts.messages, QStringList{QString(c.said).replace("{file}", QDir::toNativeSeparators(file))});
        expectNoMapOffered(page, bars, run);
        if (c.name == kSpoiledB2[0].name)
            keepShot(page, QStringLiteral("Frrm_offline_heatmap_not_loaded.png"));
    }
}

// A map loaded and played, then B2's file spoiled and the map loaded again:
// the page goes back to the run's bar plot, no part map and no scan export
// of the last one left.
TEST(FrrmOfflineHeatMap, AReloadThatStopsShortLeavesNothingOfTheLastMap)
{
    Page p;
    const QString run = writeThreeScanRun(p);
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    const QImage bars = control<PictureBox>(page, "Picreal")->canvas().image();
    control<QPushButton>(page, "cmd_plotheat")->click();
    control<QPushButton>(page, "cmd_plotheatkin")->click();
    ASSERT_EQ(offeredExports(page).size(), 3);
    const QString file = run + "/wellactivity30.csv";
    ASSERT_TRUE(writeBytes(file, ""));

    control<QPushButton>(page, "cmd_plotheat")->click();
    EXPECT_EQ(p.prompts.messages,
              QStringList{"error file\n" + QDir::toNativeSeparators(file) +
                          " is damaged: it is empty. The heat map was not loaded."});
    expectNoMapOffered(page, bars, run);
}

// Load, "[KINETICS]" to its end, load again: the scan bar went, but the menu
// kept offering its two exports, which then did nothing and said nothing.
// The sum map offers "Export .BMP" alone; the scan view again all three,
// which work.
TEST(FrrmOfflineHeatMap, ASecondLoadOffersOnlyTheExportsItsViewHas)
{
    LoadedPage l;
    Frrm_offline& page = *l.page;
    const QStringList all{"Export .BMP", "Export .BMP sequence", "Export %ACTIVITY AREA .csv "};
    EXPECT_EQ(offeredExports(page), QStringList{"Export .BMP"});
    EXPECT_EQ(l.playKinetics(), (std::vector<int>{1, 2}));
    EXPECT_EQ(offeredExports(page), all);

    control<QPushButton>(page, "cmd_plotheat")->click();
    ASSERT_TRUE(OfflinePageTestAccess::heatMap(page).loaded());
    EXPECT_TRUE(l.p.prompts.messages.isEmpty());
    EXPECT_FALSE(control<QScrollBar>(page, "HScroll_time")->isVisible());
    EXPECT_EQ(offeredExports(page), QStringList{"Export .BMP"});

    EXPECT_EQ(l.playKinetics(), (std::vector<int>{1, 2}));
    EXPECT_EQ(offeredExports(page), all);
    control<QAction>(page, "bmpexporta_csvseq")->trigger();
    EXPECT_EQ(fileBytes(l.run + "/percent_activity.csv"),
              "Folder:," + l.run.toLatin1() + "\r\nReport Date:,2026-03-14 09:26.53\r\nProject:,proj\r\n"
              "Acquisition:,heat\r\n\r\nWELL AREA OCCUPIED BY ACTIVITY[%]\r\nTime[m],A1,B1,A2,B2,A3,B3\r\n"
              "0,29,14,14,14,14,14\r\n1,29,14,14,14,14,14\r\n");
    control<QAction>(page, "bmpexporta_seq")->trigger();
    EXPECT_TRUE(QFile::exists(l.run + "/bmpseq/2.bmp"));
    EXPECT_EQ(l.p.opener.opened, (QStringList{QDir(l.run).absoluteFilePath("percent_activity.csv"),
                                              QDir(l.run).absoluteFilePath("bmpseq")}));
}

// Before any run the page showed a scan bar "Scan[0]: 0m" that did nothing,
// and a progress label "00" whenever a run was open: the bar shows with a
// map's scans only (and is no tab stop before), the label only what a load
// has done, while it loads.
TEST(FrrmOfflineHeatMap, TheScanBarAndTheProgressShowOnlyWhatTheyHave)
{
    Page p;
    writeThreeScanRun(p);
    Frrm_offline& page = p.open();
    for (const char* name : {"HScroll_time", "lbl_scan", "txt_cframe"})
        EXPECT_FALSE(control<QWidget>(page, name)->isVisible()) << name << " before any run";
    ASSERT_TRUE(activateWindow(page));
    control<QLineEdit>(page, "txt_status")->setFocus();
    EXPECT_FALSE(walk(20).contains("HScroll_time"));

    p.doubleClick(0);
    p.doubleClick(1);
    for (const char* name : {"HScroll_time", "lbl_scan", "txt_cframe"})
        EXPECT_FALSE(control<QWidget>(page, name)->isVisible()) << name << " with a run open";

    QStringList shown;
    p.clock.onTick = [&] {
        const QLabel* label = control<QLabel>(page, "txt_cframe");
        if (label->isVisible() && (shown.isEmpty() || shown.back() != label->text()))
            shown << label->text();
    };
    control<QPushButton>(page, "cmd_plotheat")->click();
    p.clock.onTick = nullptr;
    EXPECT_EQ(shown, (QStringList{"", "0% Read", "17% Read", "33% Read", "50% Read", "67% Read", "83% Read",
                                  "100% OK"}));
    // The load's end stays in view beside its map, where it can be seen and read.
    EXPECT_TRUE(control<QLabel>(page, "txt_cframe")->isVisible());
    EXPECT_EQ(control<QLabel>(page, "txt_cframe")->text(), QStringLiteral("100% OK"));
    control<QPushButton>(page, "cmd_plotbar")->click();
    EXPECT_FALSE(control<QLabel>(page, "txt_cframe")->isVisible()) << "the bar plot has no load to tell";
    EXPECT_FALSE(control<QScrollBar>(page, "HScroll_time")->isVisible()) << "the sum map has no scans to step";
}

// A run without groups says so under its empty bar plot; the map drawn in the
// plot's place has no word of the bar plot above it.
TEST(FrrmOfflineHeatMap, TheBarPlotsWordOnGroupsGoesWhenTheMapIsDrawn)
{
    Page p;
    const QString run = writeThreeScanRun(p);
    ASSERT_TRUE(writeBytes(run + "/chgroup.dat", freeWellGroupFile())); // every well free
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    ASSERT_EQ(control<QListWidget>(page, "combogrup")->count(), 0);
    auto* status = control<QLineEdit>(page, "txt_status");
    ASSERT_EQ(status->text(), QStringLiteral("No group of this run has wells: no bar to plot."));

    control<QPushButton>(page, "cmd_plotheat")->click();
    ASSERT_TRUE(OfflinePageTestAccess::heatMap(page).loaded());
    EXPECT_TRUE(status->text().isEmpty()) << status->text().toStdString();
    control<QPushButton>(page, "cmd_plotbar")->click();
    EXPECT_EQ(status->text(), QStringLiteral("No group of this run has wells: no bar to plot."));
}

} // namespace
