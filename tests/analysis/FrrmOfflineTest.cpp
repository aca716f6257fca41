#include "OfflinePageRig.h"
#include "analysis/panels/Frrm_offline.h"
#include "projects/RecordedRunTree.h"
#include "projects/WellGroupFile.h"
#include "reporting/ReportPanelActions.h"
#include "reporting/panels/Frm_report.h"
#include "support/FakeClock.h"
#include "support/Controls.h"
#include "support/FakeDesktopOpener.h"
#include "support/KeyWalk.h"
#include "support/OfflinePageTestAccess.h"
#include "support/ReportPanelTestAccess.h"
#include "support/ScriptedPrompts.h"
#include "support/Shots.h"

#include "ui/PictureBox.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The project folder of the listing fixture; it matches the `reports/p20240110_ab/...` paths
// below, and the tests compare the page's projectName against it.
const QString kProject = QStringLiteral("p20240110_ab");

// Joins the lines from wellGroupLines with CR LF, adds one more CR LF so the last line also ends,
// and encodes the text as Latin-1. A group file written this way has a line end on every line.
QByteArray wellGroupFileBytes(const WellGroupTable& groups)
{
    return wellGroupLines(groups).join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// A cleared picture: nothing drawn on it.
bool isOneColour(const QImage& image)
{
    // Compares every pixel with the top-left one and stops at the first that differs. For example,
    // a 2×2 image with one odd pixel returns false there. An image with zero height or width has
    // no pixel to differ, so it returns true.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

// Opening the page with nothing unfolded: the main window is hidden, only the folded project line
// is listed, the options hold their defaults, the bar view (plotView 1) is chosen, and every
// run-bound view stays hidden until a run is opened.
TEST(Frrm_offline, LoadHidesMainWindowListsProjectsAndStartsWithDefaults)
{
    Page p;
    writeListFixtureTree(p.tmp);
    Frrm_offline& page = p.open();
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Saved Data Analysis"));
    EXPECT_FALSE(p.mainWindow.isVisible());
    // A project line starts with "+ " while folded, then the date column, a tab, and the folder
    // name.
    EXPECT_EQ(p.lines(), QStringList{QStringLiteral("+ 2024.0115\tp20240110_ab")});
    EXPECT_EQ(control<QComboBox>(page, "combo_intref")->currentText(), QStringLiteral("Apply"));
    EXPECT_EQ(control<QComboBox>(page, "Combo_reportfile")->currentText(), QStringLiteral(".csv"));
    // The divider default is whatever GetListSeparator returns on the machine running the test, so
    // no literal is compared.
    EXPECT_EQ(control<QComboBox>(page, "Combo_reportdivider")->currentText(), GetListSeparator());
    EXPECT_EQ(OfflinePageTestAccess::state(page).plotView, 1);
    // The streamed name tells which of the four widgets was wrongly shown.
    for (const char* view : {"cmd_report", "cmd_plotbar", "cmd_plotheat", "frame_heatmap"}) {
        const QWidget* w = control<QWidget>(page, view);
        EXPECT_FALSE(w->isVisible()) << view;
    }
    // Of the three export actions, only the plain one is visible before a run is opened.
    EXPECT_FALSE(control<QAction>(page, "bmpexporta_seq")->isVisible());
    EXPECT_FALSE(control<QAction>(page, "bmpexporta_csvseq")->isVisible());
    EXPECT_TRUE(control<QAction>(page, "bmpexporta")->isVisible());
}

// The listing's fixture tree with its "mice" run recorded: two scans of A1 and
// B1, both wells in group 7 named `groupName`. Returns the run's folder.
QString writeMiceRun(Page& p, const QString& groupName)
{
    // The fixture tree already holds the mice run's folder; only its run files are overwritten
    // here.
    writeListFixtureTree(p.tmp);
    const QString run = p.tmp.path(QStringLiteral("reports/p20240110_ab/20240115_143022mice"));
    // Each activity row is a scan time in minutes, a quoted well, and a running total. A1 rises
    // from 120 to 300, and the page is expected to report 180 for well 0 at scan 1, which is that
    // rise. B1 stays at 80.
    writeFile(run + QStringLiteral("/current_activity.txt"),
              kActivityHeader + "0.5 \"A1\" 120\r\n0.5 \"B1\" 80\r\n1.0 \"A1\" 300\r\n1.0 \"B1\" 80\r\n");
    writeFile(run + QStringLiteral("/current_temperature.txt"), kTemperatureHeader + "0.5 20.0\r\n1.0 21.0\r\n");
    WellGroupTable groups;
    // Indexes 0 and 1 are the run's first two wells, A1 and B1 above. Both go into group 7, which
    // the page lists as "007_" followed by the name.
    groups.wellGroup[0] = 7;
    groups.wellGroup[1] = 7;
    groups.groupName[7] = groupName;
    writeFile(run + QStringLiteral("/chgroup.dat"), wellGroupFileBytes(groups));
    return run;
}

// A project line unfolds into its runs on the first double-click and folds on the next. A run line
// loads that run and shows the run's views.
TEST(Frrm_offline, ProjectLineFoldsAndRunLineOpensTheRun)
{
    Page p;
    const QString run = writeMiceRun(p, QStringLiteral("Control"));
    Frrm_offline& page = p.open();

    p.doubleClick(0);
    // Run lines are indented with "  > ". The second fixture run has an empty acquisition name,
    // which shows as "".
    EXPECT_EQ(p.lines(), (QStringList{QStringLiteral("+ 2024.0115\tp20240110_ab"),
                                      QStringLiteral("  > 2024.0115\t ACQ14:30 \"mice\""),
                                      QStringLiteral("  > 2024.0301\t ACQ09:00 \"\"")}));
    // After unfolding, the project line stays current and selected, and the page keeps its project
    // name for later run opens.
    EXPECT_EQ(control<QListWidget>(page, "Listpj")->currentRow(), 0);
    EXPECT_TRUE(control<QListWidget>(page, "Listpj")->item(0)->isSelected());
    EXPECT_EQ(OfflinePageTestAccess::state(page).projectName, kProject);

    p.doubleClick(1);
    EXPECT_EQ(control<QListWidget>(page, "Listpj")->currentRow(), 1);
    EXPECT_EQ(OfflinePageTestAccess::runFolder(page), run);
    EXPECT_EQ(OfflinePageTestAccess::state(page).pageRunFolder, run);
    // The stamp cuts the folder name to the minute: "20240115_143022mice" gives "20240115_1430",
    // dropping the seconds and the name. The report button and label show that same stamp.
    EXPECT_EQ(OfflinePageTestAccess::state(page).runStamp, QStringLiteral("20240115_1430"));
    EXPECT_EQ(OfflinePageTestAccess::state(page).runAcquisitionName, QStringLiteral("mice"));
    EXPECT_EQ(OfflinePageTestAccess::state(page).runRelativePath, QStringLiteral("p20240110_ab/20240115_143022mice"));
    // Two scans, at 0.5 and 1.0 minutes, give a last scan index of 1.
    EXPECT_EQ(OfflinePageTestAccess::state(page).run.scanIndex(), 1);
    EXPECT_EQ(OfflinePageTestAccess::state(page).run.activity(0, 1), 180);
    EXPECT_DOUBLE_EQ(OfflinePageTestAccess::state(page).run.scanTemperature[0], 20.0);
    EXPECT_EQ(control<QLineEdit>(page, "txt_welltype")->text(), QStringLiteral("w6"));
    EXPECT_EQ(control<QPushButton>(page, "cmd_report")->text(), QStringLiteral("Report [20240115_1430]"));
    EXPECT_EQ(control<QLabel>(page, "Label40")->text(), QStringLiteral("Report [20240115_1430]"));
    EXPECT_EQ(control<QComboBox>(page, "Combo_reportbin")->currentText(), QStringLiteral("ScanTime"));
    EXPECT_EQ(control<QComboBox>(page, "combo_intref")->currentText(), QStringLiteral("Apply"));
    // Only group 7 has wells, so the group list holds exactly one entry.
    ASSERT_EQ(control<QListWidget>(page, "combogrup")->count(), 1);
    EXPECT_EQ(control<QListWidget>(page, "combogrup")->item(0)->text(), QStringLiteral("007_Control"));
    EXPECT_TRUE(control<QPushButton>(page, "cmd_report")->isVisible());
    EXPECT_TRUE(control<QPushButton>(page, "cmd_plotbar")->isVisible());
    // A bold font marks the bar view as the one shown.
    EXPECT_TRUE(control<QPushButton>(page, "cmd_plotbar")->font().bold());
    EXPECT_TRUE(control<QPushButton>(page, "cmd_plotheat")->isVisible());
    EXPECT_FALSE(control<QFrame>(page, "frame_heatmap")->isVisible());
    // The report panel stays hidden until "Report..." is clicked.
    EXPECT_FALSE(control<QWidget>(page, "Frm_report")->isVisible()); // "Report..." shows it
    control<QPushButton>(page, "cmd_report")->click();
    EXPECT_TRUE(control<QWidget>(page, "Frm_report")->isVisible());

    // Folding the project hides the views again.
    p.doubleClick(0);
    // Folding leaves only the project line and hides the run views, even though a run was open.
    EXPECT_EQ(p.lines().size(), 1);
    EXPECT_FALSE(control<QPushButton>(page, "cmd_report")->isVisible());
    EXPECT_FALSE(control<QPushButton>(page, "cmd_plotbar")->isVisible());
}

// Two runs recorded in the same minute show the same stamp. The page must open each by its own
// row, not by the shown text.
TEST(Frrm_offline, TwoRunsOfTheSameMinuteEachOpenTheirOwnFolder)
{
    Page p;
    const QString first = writeRecordedRun(p.tmp, QStringLiteral("proj"), QStringLiteral("20240315_142233mice"),
                                           "mice\r\nacq_time=30\r\nplate_format=w6\r\n", "0.1 \"A1\" 5\r\n");
    const QString second = writeRecordedRun(p.tmp, QStringLiteral("proj"), QStringLiteral("20240315_142259rats"),
                                            "rats\r\nacq_time=30\r\nplate_format=w24\r\n", "0.2 \"A1\" 9\r\n");
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    ASSERT_EQ(p.lines().size(), 3);
    // The two rows differ only in their names, so a row's text alone cannot tell the folders
    // apart.
    EXPECT_EQ(p.lines()[1], p.lines()[2].replace(QStringLiteral("rats"), QStringLiteral("mice")));

    p.doubleClick(2);
    EXPECT_EQ(OfflinePageTestAccess::state(page).pageRunFolder, second);
    EXPECT_EQ(OfflinePageTestAccess::state(page).runAcquisitionName, QStringLiteral("rats"));
    // plate_format=w24 gives 24 wells per scan, where the first run's w6 gives 6.
    EXPECT_EQ(OfflinePageTestAccess::state(page).run.wellsPerScan, 24);
    p.doubleClick(1);
    EXPECT_EQ(OfflinePageTestAccess::state(page).pageRunFolder, first);
    EXPECT_EQ(OfflinePageTestAccess::state(page).run.activity(0, 0), 5);
}

// The set-up file holds only the name line, so opening the run asks for the time and then the
// plate type. A refused answer stops the open and moves the current line back to the project.
TEST(Frrm_offline, MissingSetupLinesAreAskedAndARefusalStopsOnTheProjectLine)
{
    Page p;
    writeRecordedRun(p.tmp, QStringLiteral("proj"), QStringLiteral("20240101_100000a"), "a\r\n", "0.5 \"A1\" 3\r\n");
    const QString second =
        writeRecordedRun(p.tmp, QStringLiteral("proj"), QStringLiteral("20240102_100000b"), "b\r\n", "0.5 \"A1\" 4\r\n");
    Frrm_offline& page = p.open();
    p.doubleClick(0);

    // Scripted answers are used in order. When "0" is refused, "w6" is never asked for, so the
    // first attempt records only the time prompt.
    p.prompts.inputs = {QStringLiteral("0"), QStringLiteral("w6")};
    p.doubleClick(2);
    EXPECT_EQ(p.prompts.inputPrompts, QStringList{QStringLiteral("Not acq_time defined.define time [m]:")});
    EXPECT_EQ(control<QLineEdit>(page, "txt_status")->text(), QStringLiteral("Error entering time"));
    EXPECT_EQ(control<QListWidget>(page, "Listpj")->currentRow(), 0);
    EXPECT_TRUE(OfflinePageTestAccess::runFolder(page).isEmpty()); // nothing loaded
    // The run's identity is already set to the new run before the question fails, even though its
    // folder is not loaded.
    EXPECT_EQ(OfflinePageTestAccess::state(page).runStamp, QStringLiteral("20240102_1000")); // the identity names the new run

    p.prompts.inputPrompts.clear();
    // The time is accepted this time, but "W96U" is not among the plate types the prompt offers,
    // so the plate check refuses it.
    p.prompts.inputs = {QStringLiteral("30"), QStringLiteral("W96U")};
    p.doubleClick(2);
    EXPECT_EQ(control<QLineEdit>(page, "txt_status")->text(), QStringLiteral("Error entering Plate_Format"));
    EXPECT_EQ(control<QListWidget>(page, "Listpj")->currentRow(), 0);

    p.prompts.inputPrompts.clear();
    // "P35" is accepted in upper case and shown lower-cased as "p35". The run loads and its row
    // becomes current.
    p.prompts.inputs = {QStringLiteral("30"), QStringLiteral("P35")};
    p.doubleClick(2);
    EXPECT_EQ(p.prompts.inputPrompts, (QStringList{QStringLiteral("Not acq_time defined.define time [m]:"),
                                                   QStringLiteral("Define plate type(w96f,w24,w12,w48,w6,p35):")}));
    EXPECT_EQ(OfflinePageTestAccess::runFolder(page), second);
    EXPECT_EQ(control<QLineEdit>(page, "txt_welltype")->text(), QStringLiteral("p35"));
    EXPECT_EQ(OfflinePageTestAccess::state(page).run.activity(0, 0), 4);
    EXPECT_EQ(control<QListWidget>(page, "Listpj")->currentRow(), 2);
}

// A run whose set-up or activity file is damaged is named and not opened: no
// question is asked and nothing of it is drawn or reported.
TEST(Frrm_offline, ADamagedRunFileIsNamedAndTheRunIsNotOpened)
{
    // Each case damages one file of an otherwise complete run and gives the cause text the page is
    // expected to name.
    const struct {
        const char* name;
        QByteArray subpj;
        QByteArray rows;
        const char* file;
        const char* cause;
    } cases[] = {
        {"a time that is no number", "a\r\nacq_time=x\r\nplate_format=w6\r\n", "0.5 \"A1\" 3\r\n", "subpj.dat",
         "line 2 holds no time in minutes"},
        {"a cut set-up", "a\r\nacq_time=30\r\nplate_format=w", "0.5 \"A1\" 3\r\n", "subpj.dat",
         "its last line has no line end"},
        {"a total that is nan", "a\r\nacq_time=30\r\nplate_format=w6\r\n", "0.5 \"A1\" nan\r\n",
         "current_activity.txt", "line 3 holds \"nan\" where a number belongs"},
    };
    // A fresh Page for each case, so no message, prompt or tree carries over. SCOPED_TRACE names
    // the failing case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page p;
        const QString run = writeRecordedRun(p.tmp, QStringLiteral("proj"), QStringLiteral("20240101_100000a"),
                                             c.subpj, c.rows);
        Frrm_offline& page = p.open();
        p.doubleClick(0);
        p.doubleClick(1);
        EXPECT_TRUE(p.prompts.inputPrompts.isEmpty());
        // The message gives the damaged file with native separators, then " is damaged: ", the
        // cause, and a closing sentence.
        EXPECT_EQ(p.prompts.messages, QStringList{QDir::toNativeSeparators(run + "/" + c.file) + " is damaged: "
                                                  + c.cause + ". The run was not opened."});
        EXPECT_EQ(control<QListWidget>(page, "Listpj")->currentRow(), 0);
        EXPECT_TRUE(OfflinePageTestAccess::runFolder(page).isEmpty());
        EXPECT_TRUE(OfflinePageTestAccess::state(page).pageRunFolder.isEmpty());
        // A refused run leaves no scan behind in the page's run data.
        EXPECT_EQ(OfflinePageTestAccess::state(page).run.scanCount(), 0);
    }
}

// A run folder without current_temperature.txt was once reported with 0.0 °C
// at every scan, told only as "Report written to:". Its opening says the file
// is missing, and its report leaves every temperature empty: the stage's
// readings were never recorded. A run without its activity file says so too.
TEST(Frrm_offline, AMissingRunFileIsToldAndNoReadingIsMadeUp)
{
    // The temperature file is removed before the page opens. The run still loads, with a warning,
    // and its activity is unchanged.
    Page p;
    const QString run = writeMiceRun(p, QStringLiteral("Control"));
    ASSERT_TRUE(QFile::remove(run + "/current_temperature.txt"));
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    EXPECT_EQ(p.prompts.messages, QStringList{QDir::toNativeSeparators(run + "/current_temperature.txt") +
                                              " is missing. The run's report leaves its temperatures empty."});
    p.prompts.messages.clear();
    ASSERT_EQ(OfflinePageTestAccess::state(page).pageRunFolder, run);
    EXPECT_EQ(OfflinePageTestAccess::state(page).run.activity(0, 1), 180);

    control<QPushButton>(page, "cmd_report")->click();
    // "No" is index 0. The comma divider lets the expected lines below be written with commas.
    control<QComboBox>(page, "combo_intref")->setCurrentIndex(0); // "No"
    control<QComboBox>(page, "Combo_reportdivider")->setCurrentText(QStringLiteral(","));
    // Layout 0 clicks Option_output0 (Rows) and layout 1 clicks Option_output1 (Array).
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout == 0 ? "Rows" : "Array");
        // Generating hides the panel, as the report test shows, so each pass opens it again first.
        control<QPushButton>(page, "cmd_report")->click();
        control<QRadioButton>(page, QByteArray("Option_output" + QByteArray::number(layout)).constData())->click();
        // The count before generating lets each pass check that exactly one new file was handed to
        // the opener.
        const qsizetype opened = p.opener.opened.size();
        control<QPushButton>(page, "cmd_generatereport")->click();
        ASSERT_EQ(p.opener.opened.size(), opened + 1) << p.prompts.messages.join('|').toStdString();
        // The newest opened file is this pass's report, read as Latin-1 and split into CR LF
        // lines.
        const QStringList lines = QString::fromLatin1(fileBytes(p.opener.opened.last())).split("\r\n");
        // Scans at 0.5 and 1.0 minutes: both taken in Rows, both past 0 s in Array.
        EXPECT_TRUE(lines.contains("Time[m],0.5,1.0")) << lines.join('|').toStdString();
        // The literal is split after "\xB0" because a hex escape would otherwise swallow the
        // following "C", which is a hex digit. Two commas with nothing between them mean both
        // scans' temperatures are empty.
        EXPECT_TRUE(lines.contains(QString::fromLatin1("Temperature[\xB0" "C],,"))) << lines.join('|').toStdString();
    }
    // Neither report raised a message, so a missing temperature file warns only when the run is
    // opened.
    EXPECT_TRUE(p.prompts.messages.isEmpty()) << p.prompts.messages.join('|').toStdString();

    // An activity file gone after the list was shown: nothing to report, and told so.
    Page q;
    const QString bare = writeMiceRun(q, QStringLiteral("Control"));
    q.open();
    q.doubleClick(0);
    ASSERT_TRUE(QFile::remove(bare + "/current_activity.txt"));
    q.doubleClick(1);
    EXPECT_EQ(q.prompts.messages, QStringList{QDir::toNativeSeparators(bare + "/current_activity.txt") +
                                              " is missing. The run has no activity to report."});
}

// A run folder without chgroup.dat once gave a report without a group, told
// only as written, and the page quietly wrote a group file of Free wells into
// the run. Its opening says the file is missing and that no report of it
// holds a group; no group file is made up for a run that recorded none.
TEST(Frrm_offline, ARunWithoutItsGroupFileIsToldThatNoReportHoldsAGroup)
{
    // Removing the group file must not make the page write a new one; the file's absence is
    // checked after the run opens.
    Page p;
    const QString run = writeMiceRun(p, QStringLiteral("Control"));
    const QString groups = run + "/chgroup.dat";
    ASSERT_TRUE(QFile::remove(groups));
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    EXPECT_EQ(p.prompts.messages, QStringList{QDir::toNativeSeparators(groups) +
                                              " is missing. Every well of the run is Free: its reports hold no group."});
    p.prompts.messages.clear();
    EXPECT_FALSE(QFileInfo::exists(groups));
    EXPECT_EQ(OfflinePageTestAccess::state(page).pageRunFolder, run);
    EXPECT_EQ(control<QListWidget>(page, "combogrup")->count(), 0);
    // The page is expected to keep every one of the six wells of this w6 run in a negative group,
    // which here means no group. That is why the group list is empty.
    for (int well = 0; well < 6; ++well)
        EXPECT_LT(OfflinePageTestAccess::state(page).groups.wellGroup[size_t(well)], 0) << well;
}

// Two refusals on the same run line: first while an acquisition runs, then after its folder is
// deleted.
TEST(Frrm_offline, VanishedRunFolderAndRunningAcquisitionOpenNothing)
{
    Page p;
    writeListFixtureTree(p.tmp);
    Frrm_offline& page = p.open();
    p.doubleClick(0);

    // With the rig's running flag set, opening a run only shows the active-run message and loads
    // nothing.
    p.running = true;
    p.doubleClick(1);
    EXPECT_EQ(p.prompts.messages, QStringList{kRunActiveMessage});
    EXPECT_TRUE(OfflinePageTestAccess::runFolder(page).isEmpty());
    EXPECT_TRUE(OfflinePageTestAccess::state(page).pageRunFolder.isEmpty());
    // The flag is cleared, or the next open would be refused for the same reason.
    p.running = false;

    QDir(p.tmp.path(QStringLiteral("reports/p20240110_ab/20240115_143022mice"))).removeRecursively();
    p.prompts.messages.clear();
    p.doubleClick(1);
    // A folder gone since listing gives "Error finding folder". The current line returns to the
    // project and its name is kept.
    EXPECT_EQ(p.prompts.messages, QStringList{QStringLiteral("Error finding folder")});
    EXPECT_EQ(control<QListWidget>(page, "Listpj")->currentRow(), 0);
    EXPECT_EQ(OfflinePageTestAccess::state(page).projectName, kProject);
    EXPECT_TRUE(OfflinePageTestAccess::runFolder(page).isEmpty());
}

TEST(Frrm_offline, HideSubfoldersFoldsEveryProjectAndSelectsTheFirstLine)
{
    Page p;
    writeListFixtureTree(p.tmp);
    // A second project with a single run and an empty activity file; it is only listed here, never
    // opened.
    writeRecordedRun(p.tmp, QStringLiteral("zz_other"), QStringLiteral("20240505_050505"), "o\r\n", "");
    Frrm_offline& page = p.open();
    p.doubleClick(1);
    p.doubleClick(0);
    EXPECT_EQ(p.lines().size(), 5);
    control<QPushButton>(page, "lblback")->click();
    EXPECT_EQ(p.lines().size(), 2);
    EXPECT_EQ(control<QListWidget>(page, "Listpj")->currentRow(), 0);
    EXPECT_TRUE(control<QListWidget>(page, "Listpj")->item(0)->isSelected());

    Page empty;
    Frrm_offline& none = empty.open();
    control<QPushButton>(none, "lblback")->click();
    EXPECT_EQ(control<QListWidget>(none, "Listpj")->count(), 0);
    EXPECT_TRUE(control<QListWidget>(none, "Listpj")->selectedItems().isEmpty());
}

TEST(Frrm_offline, RightClickMenuAndExploreFolder)
{
    Page p;
    writeListFixtureTree(p.tmp);
    Frrm_offline& page = p.open();
    control<QListWidget>(page, "Listpj")->clearSelection();
    // Listpj_MouseUp is called directly. With no line selected, a right-button release shows no
    // menu.
    page.Listpj_MouseUp(Qt::RightButton, QPoint(10, 10));
    EXPECT_FALSE(control<QMenu>(page, "mnrightclickmenu")->isVisible());

    // With nothing listed or opened, Explore Folder hands nothing to the opener.
    control<QAction>(page, "mnexplore_folder")->trigger(); // nothing listed or opened yet
    EXPECT_TRUE(p.opener.opened.isEmpty());

    p.doubleClick(0);
    // A left-button release never shows the menu, even over a selected line.
    page.Listpj_MouseUp(Qt::LeftButton, QPoint(10, 10));
    EXPECT_FALSE(control<QMenu>(page, "mnrightclickmenu")->isVisible());
    page.Listpj_MouseUp(Qt::RightButton, QPoint(10, 10));
    EXPECT_TRUE(control<QMenu>(page, "mnrightclickmenu")->isVisible());
    // The menu is hidden so it does not stay open over the following steps.
    control<QMenu>(page, "mnrightclickmenu")->hide();

    control<QAction>(page, "mnexplore_folder")->trigger(); // the project whose runs were listed
    p.doubleClick(1);
    control<QAction>(page, "mnexplore_folder")->trigger();
    // Explore opens the unfolded project's folder first, then the run's folder once a run is open.
    EXPECT_EQ(p.opener.opened, (QStringList{p.tmp.path(QStringLiteral("reports/p20240110_ab")),
                                            p.tmp.path(QStringLiteral("reports/p20240110_ab/20240115_143022mice"))}));
}

// "Back" hides the page and shows the main window. Opening the page again starts folded, with no
// run, as if it were new.
TEST(Frrm_offline, BackShowsTheMainWindowAndTheNextLoadStartsAfresh)
{
    Page p;
    writeListFixtureTree(p.tmp);
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    control<QPushButton>(page, "cmd_closeoffline")->click();
    EXPECT_TRUE(p.mainWindow.isVisible());
    EXPECT_FALSE(page.isVisible());

    Frrm_offline& again = p.open();
    EXPECT_EQ(p.lines().size(), 1);
    EXPECT_FALSE(control<QPushButton>(again, "cmd_report")->isVisible());
    EXPECT_TRUE(OfflinePageTestAccess::state(again).pageRunFolder.isEmpty());
    // The close box brings the main window back too.
    again.close();
    EXPECT_TRUE(p.mainWindow.isVisible());
}

// The page's controls take the places ArrangeOfflineControls computes from the main window's frame
// size. A resize while the main window is minimized leaves them where they were.
TEST(Frrm_offline, LayoutFollowsTheMainWindowAndStaysWhileItIsMinimized)
{
    Page p;
    Frrm_offline& page = p.open();
    const QSize outer = p.mainWindow.frameGeometry().size();
    const std::optional<OfflinePlaces> places = ArrangeOfflineControls({outer, false});
    ASSERT_TRUE(places);
    EXPECT_EQ(control<PictureBox>(page, "Picreal")->geometry(), places->Picreal);
    EXPECT_EQ(control<QPushButton>(page, "cmd_closeoffline")->geometry(), places->cmd_closeoffline);

    const QRect before = control<PictureBox>(page, "Picreal")->geometry();
    p.mainWindow.showMinimized();
    // The resize would change the places if the layout followed it, so an unchanged geometry shows
    // that the minimized state is honoured.
    p.mainWindow.resize(700, 500);
    page.Form_Resize();
    EXPECT_EQ(control<PictureBox>(page, "Picreal")->geometry(), before);
}

// A report of the opened run is written inside that run's folder and handed to the opener, and the
// panel closes afterwards.
TEST(Frrm_offline, GenerateReportsTheOpenedRunIntoItsFolder)
{
    Page p;
    writeListFixtureTree(p.tmp);
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    control<QPushButton>(page, "cmd_report")->click();
    control<QComboBox>(page, "combo_intref")->setCurrentIndex(0); // "No"
    control<QPushButton>(page, "cmd_generatereport")->click();
    ASSERT_EQ(p.opener.opened.size(), 1) << p.prompts.messages.join(QLatin1Char('|')).toStdString();
    const QString report = p.opener.opened.first();
    // The check includes the trailing '/', so a sibling folder whose name merely begins with the
    // run folder's name does not pass.
    EXPECT_TRUE(report.startsWith(OfflinePageTestAccess::state(page).pageRunFolder + QLatin1Char('/'))) << report.toStdString();
    EXPECT_TRUE(QFileInfo(report).isFile());
    EXPECT_FALSE(control<QWidget>(page, "Frm_report")->isVisible());
}

// Selecting both run rows as well and choosing the joint report asks one question, then puts both
// the page and its panel into joint mode. The joint file is written under reports/default_project.
TEST(Frrm_offline, JointReportOfTheSelectedRunsHandsItsTableToThePanel)
{
    Page p;
    writeListFixtureTree(p.tmp);
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    control<QListWidget>(page, "Listpj")->item(1)->setSelected(true);
    control<QListWidget>(page, "Listpj")->item(2)->setSelected(true);
    p.prompts.answers = {PromptAnswer::No}; // outliers stay
    control<QAction>(page, "mnjointrep")->trigger();
    EXPECT_EQ(p.prompts.questions.size(), 1);
    EXPECT_TRUE(OfflinePageTestAccess::state(page).jointReportMode);
    EXPECT_TRUE(ReportPanelTestAccess::state(OfflinePageTestAccess::reportPanel(page)).jointReportMode);
    EXPECT_TRUE(control<QWidget>(page, "Frm_report")->isVisible());
    EXPECT_TRUE(QFileInfo(p.tmp.path(QStringLiteral("reports/default_project/") + ReportPanelTestAccess::state(OfflinePageTestAccess::reportPanel(page)).jointFileName))
                    .isFile());

    // Not while an acquisition writes into runFolder.
    Page q;
    writeListFixtureTree(q.tmp);
    Frrm_offline& other = q.open();
    q.doubleClick(0);
    control<QListWidget>(other, "Listpj")->item(1)->setSelected(true);
    q.running = true;
    control<QAction>(other, "mnjointrep")->trigger();
    EXPECT_EQ(q.prompts.messages, QStringList{kRunActiveMessage});
    EXPECT_TRUE(ReportPanelTestAccess::state(OfflinePageTestAccess::reportPanel(other)).jointFolder.isEmpty());
    EXPECT_FALSE(OfflinePageTestAccess::state(other).jointReportMode);
}

// A recorded w6 run with one scan block in each camera's window file.
QString writeHeatMapRun(Page& p)
{
    const QString run = writeRecordedRun(p.tmp, QStringLiteral("proj"), QStringLiteral("20240101_000000heat"),
                                         "heat\r\nacq_time=5\r\nplate_format=w6\r\n",
                                         // Its one scan finished: a row of every well.
                                         "0.5 \"A1\" 1\r\n0.5 \"B1\" 1\r\n0.5 \"A2\" 1\r\n0.5 \"B2\" 1\r\n"
                                         "0.5 \"A3\" 1\r\n0.5 \"B3\" 1\r\n");
    const char* wells[] = {"A1", "B1", "A2", "B2", "A3", "B3"};
    for (int c = 0; c < 6; ++c) {
        const QByteArray w(wells[c]);
        // arg(c).arg(0) gives names from "wellactivity00.csv" to "wellactivity50.csv".
        writeFile(run + QStringLiteral("/wellactivity%1%2.csv").arg(c).arg(0),
                  "scan,0\r\ntime[m],\"0.5\"\r\n" + w + ",0,-,1,2,-\r\n" + w + ",1,-,3,4,-\r\n\r\n");
    }
    return run;
}

// Loading the heat map replaces the bar picture with the sum view, shows the heat-map frame, sets
// plotView to 2, and finishes with both the load and draw counters at 0.
TEST(Frrm_offline, LoadHeatMapLoadsTheOpenedRunAndShowsTheHeatMapPanel)
{
    Page p;
    writeHeatMapRun(p);
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    // The bar picture is kept so the test can show the load drew something different.
    const QImage bars = control<PictureBox>(page, "Picreal")->canvas().image();
    control<QPushButton>(page, "cmd_plotheat")->click();
    EXPECT_TRUE(p.prompts.messages.isEmpty());
    EXPECT_TRUE(OfflinePageTestAccess::heatMap(page).loaded());
    EXPECT_EQ(OfflinePageTestAccess::heatMap(page).maxSumActivity, 4);
    // The progress label ends at "100% OK" and stays visible after the load.
    EXPECT_EQ(control<QLabel>(page, "txt_cframe")->text(), QStringLiteral("100% OK"));
    EXPECT_TRUE(control<QLabel>(page, "txt_cframe")->isVisible()) << "the load's end stays in view";
    // The sum view is drawn: "[SUM]" draws the same picture again.
    const QImage loaded = control<PictureBox>(page, "Picreal")->canvas().image();
    EXPECT_NE(loaded, bars);
    EXPECT_FALSE(isOneColour(loaded));
    control<QPushButton>(page, "cmd_plotheatsum")->click();
    EXPECT_EQ(control<PictureBox>(page, "Picreal")->canvas().image(), loaded);
    EXPECT_TRUE(control<QFrame>(page, "frame_heatmap")->isVisible());
    EXPECT_EQ(control<QPushButton>(page, "cmd_plotheat")->text(), QStringLiteral("Load Heatmap"));
    EXPECT_EQ(OfflinePageTestAccess::state(page).plotView, 2);
    EXPECT_EQ(OfflinePageTestAccess::loadRunning(page), 0);
    EXPECT_EQ(OfflinePageTestAccess::drawRunning(page), 0);
    // Saves the page's picture as a named screenshot for later inspection.
    keepShot(page, QStringLiteral("Frrm_offline_heatmap.png"));
}

// A second press of the load button while the load runs stops it. No heat map is drawn and the bar
// view stays chosen.
TEST(Frrm_offline, LoadHeatMapPressedAgainStopsTheLoad)
{
    Page p;
    writeHeatMapRun(p);
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    // The user presses the button again while the load lets events run.
    p.clock.onTick = [&] {
        if (OfflinePageTestAccess::loadRunning(page) == -1 && control<QPushButton>(page, "cmd_plotheat")->text() == QStringLiteral("Stop"))
            control<QPushButton>(page, "cmd_plotheat")->click();
    };
    control<QPushButton>(page, "cmd_plotheat")->click();
    // The callback is cleared so later ticks cannot press the button again.
    p.clock.onTick = nullptr;
    EXPECT_TRUE(isOneColour(control<PictureBox>(page, "Picreal")->canvas().image())) << "no heat map drawn";
    EXPECT_FALSE(control<QFrame>(page, "frame_heatmap")->isVisible());
    EXPECT_EQ(control<QPushButton>(page, "cmd_plotheat")->text(), QStringLiteral("Load Heatmap"));
    EXPECT_EQ(OfflinePageTestAccess::state(page).plotView, 1);
    EXPECT_EQ(OfflinePageTestAccess::loadRunning(page), 0);
}

// The page with the fixture tree listed and a run opened, its report panel shown.
TEST(Frrm_offline, RendersWithARunOpened)
{
    // A second project with a w24 run is added so the listing has more than one project. The mice
    // run gets a group file that puts A1 in "Control" and B1 in "Treated".
    Page p;
    writeListFixtureTree(p.tmp);
    writeRecordedRun(p.tmp, QStringLiteral("second_project"), QStringLiteral("20240220_101010"),
                     "<Write Acquisition Name>\r\nacq_time=10\r\nplate_format=w24\r\n", "0.1 \"A1\" 3\r\n");
    const QString run = p.tmp.path(QStringLiteral("reports/p20240110_ab/20240115_143022mice"));
    WellGroupTable groups;
    groups.wellGroup[0] = 1;
    groups.groupName[1] = QStringLiteral("Control");
    groups.wellGroup[1] = 2;
    groups.groupName[2] = QStringLiteral("Treated");
    writeFile(run + QStringLiteral("/chgroup.dat"), wellGroupFileBytes(groups));
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    control<QPushButton>(page, "cmd_report")->click();
    // The page takes the main window's size, and its grabbed image is saved before the panel is
    // checked.
    EXPECT_EQ(page.size(), p.mainWindow.size());
    const QImage image = page.grab().toImage();
    EXPECT_FALSE(image.isNull());
    keepShot(image, QStringLiteral("Frrm_offline.png"));
    // The report panel lies whole on the page, drawn in its own background
    // between its options and its right border.
    const QWidget* panel = control<QWidget>(page, "Frm_report");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(page.rect().contains(panel->geometry()));
    // The sample point is 8 pixels inside the panel's right edge, at half its height, where only
    // the panel's background is expected.
    const QPoint inside = panel->geometry().topLeft() + QPoint(panel->width() - 8, panel->height() / 2);
    EXPECT_EQ(image.pixelColor(inside), panel->palette().color(QPalette::Window));
}

// The bar plot shortens a long group name under its bar; the bar's tool tip
// holds the whole name, and a place beside the bars none.
TEST(Frrm_offline, ABarsToolTipHoldsTheWholeGroupName)
{
    Page p;
    writeMiceRun(p, QStringLiteral("treated with the long name"));
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    p.doubleClick(1);
    PictureBox* picture = control<PictureBox>(page, "Picreal");
    ASSERT_TRUE(control<QPushButton>(page, "cmd_plotbar")->font().bold()) << "the bar plot is shown";

    // Maps a position on a 0–120 scale across the picture to pixels at mid-height, sends a
    // tool-tip help event there, and reads the picture's tool tip. For example, on a
    // 600-pixel-wide picture, 16 maps to x = 80.
    const auto toolTipAt = [picture](double logicalX) {
        const QPoint at(int(logicalX / 120.0 * picture->width()), picture->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, picture->mapToGlobal(at));
        QCoreApplication::sendEvent(picture, &help);
        return picture->toolTip();
    };
    EXPECT_EQ(toolTipAt(16), QStringLiteral("007_treated with the long name"));
    // Positions 5 and 40 fall beside the single bar, where the tool tip is expected to be empty.
    EXPECT_EQ(toolTipAt(5), QString());
    EXPECT_EQ(toolTipAt(40), QString()) << "one bar only";
}

// The project list by keys alone: Return and Enter open the current line as a
// double-click does, a project line folding, a run line opening the run; Space
// only selects, as the joint report's several runs are chosen.
TEST(Frrm_offline, ReturnAndEnterOpenAListLineAsADoubleClickDoes)
{
    // For each key in kLineOpeningKeys, the same unfold, open, report and fold sequence is run by
    // keyboard alone, on a fresh page.
    for (const NamedKey& c : kLineOpeningKeys) {
        SCOPED_TRACE(c.name);
        Page p;
        const QString run = writeMiceRun(p, QStringLiteral("Control"));
        Frrm_offline& page = p.open();
        ASSERT_TRUE(activateWindow(page));
        ASSERT_TRUE(tabTo(QStringLiteral("Listpj")));
        press(Qt::Key_Home);
        // Space on the project line only selects it; the list stays at one line.
        press(Qt::Key_Space);
        EXPECT_EQ(p.lines().size(), 1) << "Space folds nothing";

        press(c.key, c.modifiers);
        ASSERT_EQ(p.lines().size(), 3);
        EXPECT_EQ(control<QListWidget>(page, "Listpj")->currentRow(), 0);
        EXPECT_EQ(OfflinePageTestAccess::state(page).projectName, kProject);

        press(Qt::Key_Down);
        press(c.key, c.modifiers);
        EXPECT_EQ(OfflinePageTestAccess::state(page).pageRunFolder, run);
        EXPECT_EQ(OfflinePageTestAccess::state(page).run.activity(0, 1), 180);
        EXPECT_EQ(control<QListWidget>(page, "Listpj")->currentRow(), 1);
        ASSERT_EQ(control<QListWidget>(page, "combogrup")->count(), 1);
        EXPECT_EQ(control<QListWidget>(page, "combogrup")->item(0)->text(), QStringLiteral("007_Control"));
        EXPECT_TRUE(control<QPushButton>(page, "cmd_report")->isVisible());
        // Opening a run by key leaves focus on the list.
        EXPECT_EQ(focusName(), QStringLiteral("Listpj"));

        // "Report..." by Space shows the panel for the opened run.
        ASSERT_TRUE(tabTo(QStringLiteral("cmd_report")));
        press(Qt::Key_Space);
        EXPECT_TRUE(control<QWidget>(page, "Frm_report")->isVisible());
        // Tab stays among the open panel's controls, over the list: Escape closes it.
        press(Qt::Key_Escape);
        EXPECT_FALSE(control<QWidget>(page, "Frm_report")->isVisible());

        ASSERT_TRUE(tabTo(QStringLiteral("Listpj")));
        press(Qt::Key_Up);
        press(c.key, c.modifiers);
        EXPECT_EQ(p.lines().size(), 1) << "folded again";
        EXPECT_FALSE(control<QPushButton>(page, "cmd_report")->isVisible());
    }
}

// The Menu key and Shift+F10 open the list's pop-up menu as the right button
// does: only over a selected line; its items are chosen with the keys too.
TEST(Frrm_offline, TheMenuKeysOpenTheListsMenuAndItsItemsAreChosenByKeys)
{
    // For each key in kMenuKeys, the list's menu opens only over a selected line, and its first
    // item is chosen by keys.
    for (const NamedKey& c : kMenuKeys) {
        SCOPED_TRACE(c.name);
        Page p;
        writeListFixtureTree(p.tmp);
        Frrm_offline& page = p.open();
        ASSERT_TRUE(activateWindow(page));
        ASSERT_TRUE(tabTo(QStringLiteral("Listpj")));
        auto* menu = control<QMenu>(page, "mnrightclickmenu");
        press(c.key, c.modifiers);
        // The list has focus but nothing is selected yet, so the menu key shows nothing.
        EXPECT_FALSE(menu->isVisible()) << "no line selected";

        press(Qt::Key_Home);
        press(Qt::Key_Return);
        // Down only selects the run line without opening it, so Explore Folder still opens the
        // project folder, not the run's.
        press(Qt::Key_Down);
        ASSERT_EQ(control<QListWidget>(page, "Listpj")->selectedItems().size(), 1);
        press(c.key, c.modifiers);
        // "Explore Folder", the first item: the project whose runs were listed.
        ASSERT_TRUE(chooseInPopUp(*menu, 1));
        EXPECT_EQ(p.opener.opened, QStringList{p.tmp.path(QStringLiteral("reports/p20240110_ab"))});
    }
}

// A run whose wells are in no group: the bar plot's empty axes are said in the
// status line, which a run with groups does not keep.
TEST(Frrm_offline, ABarPlotWithoutGroupsSaysSoInTheStatusLine)
{
    // Besides the fixture's two runs, the project gets a third run with no group file, which lists
    // last. That gives the project line plus three runs.
    Page p;
    writeListFixtureTree(p.tmp);
    writeMiceRun(p, QStringLiteral("Control"));
    writeRecordedRun(p.tmp, QStringLiteral("p20240110_ab"), QStringLiteral("20240401_100000nogroups"),
                     "nogroups\r\nacq_time=30\r\nplate_format=w6\r\n", "0.5 \"A1\" 7\r\n");
    Frrm_offline& page = p.open();
    p.doubleClick(0);
    ASSERT_EQ(p.lines().size(), 4);
    auto* status = control<QLineEdit>(page, "txt_status");
    p.doubleClick(3);
    EXPECT_EQ(OfflinePageTestAccess::state(page).runAcquisitionName, QStringLiteral("nogroups"));
    EXPECT_EQ(control<QListWidget>(page, "combogrup")->count(), 0);
    // The status message is set when the run opens, and pressing the bar-plot button again keeps
    // it.
    EXPECT_EQ(status->text(), QStringLiteral("No group of this run has wells: no bar to plot."));
    control<QPushButton>(page, "cmd_plotbar")->click();
    EXPECT_EQ(status->text(), QStringLiteral("No group of this run has wells: no bar to plot."));

    // Opening a run that has a group clears the status line.
    p.doubleClick(1);
    EXPECT_EQ(control<QListWidget>(page, "combogrup")->count(), 1);
    EXPECT_TRUE(status->text().isEmpty()) << status->text().toStdString();
}

} // namespace
