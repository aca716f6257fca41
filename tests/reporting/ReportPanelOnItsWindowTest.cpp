// The report panel as a window holds it: the run it reports comes from the
// window, a typed bin width is taken as typed, a report is written whole or not
// at all, and the user always learns where a written report is.
#include "ReportRunBuilder.h"
#include "reporting/JointTable.h"
#include "reporting/ReportFileWriter.h"
#include "reporting/ReportGenerator.h"
#include "reporting/ReportOpening.h"
#include "reporting/panels/Frm_report.h"
#include "support/Controls.h"
#include "support/FakeClock.h"
#include "support/FakeDesktopOpener.h"
#include "support/FileSizeLimit.h"
#include "support/FixtureFiles.h"
#include "support/HeldReportRun.h"
#include "support/RecordingMapPlot.h"
#include "support/ReportPanelTestAccess.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QDateTime kWhen(QDate(2025, 3, 14), QTime(10, 15, 30));

struct PanelOnWindow {
    explicit PanelOnWindow(ReportPanelPage page = ReportPanelPage::MainWindow)
        : panel(ReportServices{tmp.folder(), clock, prompts, opener, mapPlot, QLocale(QStringLiteral("en_US"))},
                window, page)
    {
        // Reports are written into this run folder under the temporary program folder.
        window.folder = tmp.path(QStringLiteral("reports/pj/20250314_101500"));
        QDir().mkpath(window.folder);
        // The quoted time text in this file is what the main window's blank check names in its
        // message.
        writeBytes(window.folder + QStringLiteral("/current_activity.txt"), "\"2025/03/14_10:15:00\" 3 1\r\n");
        panel.fillLists(QStringLiteral(","));
        // Opens the panel for a w6 plate with an empty group table, so every well prints "-".
        panel.cmdreport_Click(QStringLiteral("w6"), WellGroupTable{});
        // The plain report: Rows, no correction.
        control<QComboBox>(panel, "combo_intref")->setCurrentIndex(0);
        // chk_noise starts ticked, so one click unticks it.
        control<QCheckBox>(panel, "chk_noise")->click();
    }

    // Every well of a w6 plate reads 2 in each of four scans, ten minutes apart.
    void holdTenMinuteScans()
    {
        // Times are seconds: 0, 600, 1200 and 1800, which is 30 minutes in all.
        window.run = makeRun(6, {0, 600, 1200, 1800}, std::vector<std::vector<double>>(6, {2, 2, 2, 2}));
        // Until held is set, the window offers no run and Generate is refused.
        window.held = true;
    }

    void typeBin(const QString& text)
    {
        // lineEdit() is null unless the combo box is editable.
        QLineEdit* edit = control<QComboBox>(panel, "Combo_reportbin")->lineEdit();
        ASSERT_NE(edit, nullptr) << "the bin list takes no typing";
        // Selecting first makes the typed text replace what the list held.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    void generate() { control<QPushButton>(panel, "cmd_generatereport")->click(); }

    // The name comes from the fixed clock to the second, inside the run folder.
    QString reportPath() const { return QDir(window.folder).filePath(QStringLiteral("20250314101530_report.csv")); }
    // Hidden files are listed too, so a leftover temporary file would fail the file checks.
    QStringList runFolderFiles() const { return QDir(window.folder).entryList(QDir::Files | QDir::Hidden); }

    TempProgramFolder tmp;
    FakeClock clock{kWhen};
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;
    RecordingMapPlot mapPlot;
    HeldReportRun window;
    // Constructed after every member above, whatever order the constructor's initializer list
    // suggests.
    Frm_report panel;
};

TEST(ReportPanelOnItsWindow, GenerateWithoutARunHeldIsRefusedAndWritesNothing)
{
    PanelOnWindow p;
    p.generate();
    EXPECT_EQ(p.prompts.messages, QStringList{kNoRunToReportMessage});
    EXPECT_TRUE(p.opener.opened.isEmpty());
    // Only the file the fixture wrote may be there.
    EXPECT_EQ(p.runFolderFiles(), QStringList{"current_activity.txt"});
    EXPECT_TRUE(p.panel.isVisible());
}

TEST(ReportPanelOnItsWindow, TheRunTheWindowHoldsIsReported)
{
    PanelOnWindow p;
    // Scans at 0, 60 and 120 seconds show as 0.0, 1.0 and 2.0 minutes.
    p.window.run = makeRun(6, {0, 60, 120}, {{1, 2, 3}, {4, 5, 6}, {0, 0, 0}, {7, 8, 9}, {1, 1, 1}, {2, 3, 4}});
    p.window.held = true;
    p.generate();
    // On failure the prompts are printed, joined by "|", to show why nothing was opened.
    ASSERT_EQ(p.opener.opened, QStringList{p.reportPath()}) << p.prompts.messages.join('|').toStdString();
    const QByteArray report = fileBytes(p.reportPath());
    EXPECT_TRUE(report.contains("\"Well\",\"Group/Time[m]\",0.0,1.0,2.0\r\"A1\",\"-\",1,2,3\r\"B1\",\"-\",4,5,6\r"
                                "\"A2\",\"-\",0,0,0\r\"B2\",\"-\",7,8,9\r\"A3\",\"-\",1,1,1\r\"B3\",\"-\",2,3,4\r\r\n"))
        << report.toStdString();
    // A report that opens closes the panel.
    EXPECT_FALSE(p.panel.isVisible());
}

TEST(ReportPanelOnItsWindow, ATypedBinWidthIsTakenAsTyped)
{
    // Four scans ten minutes apart, every well 2 a minute: 30 minutes reported.
    const struct {
        const char* typed;
        const char* shownAfter;
        QByteArray block; // the well block, or none when no bins are made
    } cases[] = {
        // Below 10 is taken as 10.
        {"5", "10", "\"Well\",\"Group/Time[m]\",10.0,20.0,30.0\r\"A1\",\"-\",20,20,20\r"},
        // A fractional width: bins end at 12.5 and 25 minutes (13 and 12 minutes summed).
        {"12.5", "12.5", "\"Well\",\"Group/Time[m]\",12.0,24.0\r\"A1\",\"-\",26,24\r"},
    };
    for (const auto& c : cases) {
        PanelOnWindow p;
        p.holdTenMinuteScans();
        p.typeBin(QString::fromLatin1(c.typed));
        p.generate();
        ASSERT_EQ(p.opener.opened, QStringList{p.reportPath()}) << c.typed;
        // Both widths prompt minuteBinWarningText, yet still write and open the report.
        EXPECT_EQ(p.prompts.messages, QStringList{minuteBinWarningText()}) << c.typed;
        const QByteArray report = fileBytes(p.reportPath());
        if (c.block.isEmpty())
            EXPECT_FALSE(report.contains("\"Well\"")) << c.typed << "\n" << report.toStdString();
        else
            EXPECT_TRUE(report.contains(c.block)) << c.typed << "\n" << report.toStdString();
        // Afterwards the box shows the width used, so "5" becomes "10".
        EXPECT_EQ(control<QComboBox>(p.panel, "Combo_reportbin")->currentText(), c.shownAfter);
    }
}

TEST(ReportPanelOnItsWindow, AJoiningTimeIsTypedIntoTheJointConfiguration)
{
    PanelOnWindow p;
    // A joint table of one w6 run read every 4 minutes, each well 1 a minute.
    writeBytes(jointTablePath(p.tmp.folder(), QStringLiteral("joint1.txt")),
               "\\pj\r\n\\20250314_101500 [w6]\r\nTime A1 B1 A2 B2 A3 B3\r\n0 1 1 1 1 1 1\r\n4 1 1 1 1 1 1\r\n"
               "8 1 1 1 1 1 1\r\n12 1 1 1 1 1 1\r\n\r\n");
    JointTableResult table;
    table.written = true;
    table.fileName = QStringLiteral("joint1.txt");
    table.runFolder = p.window.folder;
    // Handing over a written joint table switches the panel to the joint configuration, where the
    // bin box is read as the joining time.
    p.panel.takeJointTable(table);
    p.typeBin(QStringLiteral("10"));
    p.generate();
    ASSERT_EQ(p.opener.opened.size(), 1) << p.prompts.messages.join('|').toStdString();
    // A 10-minute join of readings of 1 a minute gives 10 for each of the six wells, after the
    // time column's 10.
    EXPECT_TRUE(fileBytes(p.opener.opened[0]).contains("\r\n10,10,10,10,10,10,10\r\n"))
        << fileBytes(p.opener.opened[0]).toStdString();
}

// "Binsize" or "Joining time:" that is no number of minutes above 0 once wrote
// a report without its activity, told as written. It is refused naming the
// text before anything is read or written (not even the run's factors, which
// "Update" rewrites), the panel stays open and the box keeps the text. MapPlot
// takes no bin and still opens.
TEST(ReportPanelOnItsWindow, ABinThatIsNoNumberOfMinutesIsRefusedByNameAndNothingIsWritten)
{
    // Builds the exact refusal for a caption, "Binsize" or "Joining time", and the text as typed.
    const auto refusal = [](const char* caption, const char* typed) {
        return QString::fromLatin1(caption) + " reads \"" + QString::fromLatin1(typed) +
               "\", which is neither ScanTime nor a number of minutes above 0: no report was written.";
    };
    for (const char* typed : {"abc", "0", "-5"}) {
        for (const char* layout : {"Option_output0", "Option_output1"}) {
            SCOPED_TRACE(std::string(typed) + " " + layout);
            PanelOnWindow p;
            p.holdTenMinuteScans();
            // Choosing Update means any write of the run's factors would show in the run folder
            // listing below.
            control<QComboBox>(p.panel, "combo_intref")->setCurrentIndex(2); // "Update"
            control<QRadioButton>(p.panel, layout)->click();
            p.typeBin(QString::fromLatin1(typed));
            p.generate();
            EXPECT_EQ(p.prompts.messages, QStringList{refusal("Binsize", typed)});
            EXPECT_TRUE(p.opener.opened.isEmpty());
            EXPECT_EQ(p.runFolderFiles(), QStringList{"current_activity.txt"});
            EXPECT_TRUE(p.panel.isVisible());
            // The refused text stays in the box, so the user can correct it.
            EXPECT_EQ(control<QComboBox>(p.panel, "Combo_reportbin")->currentText(), typed);
        }
        // This trace names only the typed text for the joint checks, which run once per text.
        SCOPED_TRACE(typed);
        // The joint configuration: its joining time likewise.
        PanelOnWindow joint;
        const QString table = jointTablePath(joint.tmp.folder(), QStringLiteral("joint1.txt"));
        writeBytes(table, "Time A1\r\n0 1\r\n4 1\r\n");
        JointTableResult held;
        held.written = true;
        held.fileName = QStringLiteral("joint1.txt");
        held.runFolder = joint.window.folder;
        joint.panel.takeJointTable(held);
        joint.typeBin(QString::fromLatin1(typed));
        joint.generate();
        EXPECT_EQ(joint.prompts.messages, QStringList{refusal("Joining time", typed)});
        EXPECT_TRUE(joint.opener.opened.isEmpty());
        EXPECT_EQ(joint.runFolderFiles(), QStringList{"current_activity.txt"});
        // The joint table's folder must hold just the table itself.
        EXPECT_EQ(QDir(QFileInfo(table).path()).entryList(QDir::Files), QStringList{"joint1.txt"});
        EXPECT_TRUE(joint.panel.isVisible());
    }
    // MapPlot reports scan by scan, whatever the box holds.
    PanelOnWindow p;
    p.holdTenMinuteScans();
    control<QRadioButton>(p.panel, "Option_output2")->click();
    p.typeBin(QStringLiteral("abc"));
    p.generate();
    EXPECT_TRUE(p.prompts.messages.isEmpty()) << p.prompts.messages.join('|').toStdString();
    // The map plot is handed the plate's format code instead of a file being written.
    EXPECT_EQ(p.mapPlot.handed, QStringList{"w6"});
}

TEST(ReportPanelOnItsWindow, AReportThatCannotBeWrittenWholeLeavesNoPartAndTheEarlierFile)
{
    PanelOnWindow p;
    p.holdTenMinuteScans();
    // A report already at the same path must survive a failed rewrite.
    writeBytes(p.reportPath(), "an earlier report\r\n");
    {
        // The size limit lasts only for this block, so the checks below read files without it.
        const FileSizeLimit full(8);
        p.generate();
    }
    ASSERT_EQ(p.prompts.messages.size(), 1);
    EXPECT_EQ(p.prompts.messages[0], "Report Error\r\n" + p.reportPath() +
                                         " could not be written: the disk is full.\r\nNo report file was written.");
    EXPECT_EQ(fileBytes(p.reportPath()), "an earlier report\r\n");
    // The earlier report and the fixture file are all there is: no partial or temporary file is
    // left.
    EXPECT_EQ(p.runFolderFiles(), (QStringList{"20250314101530_report.csv", "current_activity.txt"}));
    EXPECT_TRUE(p.opener.opened.isEmpty());
    EXPECT_TRUE(p.panel.isVisible());
}

TEST(ReportPanelOnItsWindow, AJointReportIsWholeOrNotThere)
{
    PanelOnWindow p;
    writeBytes(jointTablePath(p.tmp.folder(), QStringLiteral("joint1.txt")), "Time A1\r\n0 1\r\n4 1\r\n");
    JointTableResult table;
    table.written = true;
    table.fileName = QStringLiteral("joint1.txt");
    table.runFolder = p.window.folder;
    p.panel.takeJointTable(table);
    {
        // A joint report's name is not checked here, so the folder listing shows that nothing new
        // was left.
        const FileSizeLimit full(4);
        p.generate();
    }
    ASSERT_EQ(p.prompts.messages.size(), 1);
    EXPECT_TRUE(p.prompts.messages[0].startsWith("Report Error\r\n")) << p.prompts.messages[0].toStdString();
    EXPECT_EQ(p.runFolderFiles(), QStringList{"current_activity.txt"});
}

TEST(ReportPanelOnItsWindow, WhereNoProgramOpensTheReportTheUserIsToldWhereItIs)
{
    PanelOnWindow p;
    p.holdTenMinuteScans();
    // With opens false, the opener fails to open the file, and the panel must then say where the
    // report is.
    p.opener.opens = false;
    p.generate();
    EXPECT_EQ(p.prompts.messages, QStringList{reportWrittenText(p.reportPath())});
    EXPECT_TRUE(p.prompts.messages[0].endsWith(p.reportPath()));
    EXPECT_TRUE(QFileInfo(p.reportPath()).isFile());
}

TEST(ReportPanelOnItsWindow, OnlyTheMainWindowChecksATickedApplyBlank)
{
    const struct {
        ReportPanelPage page;
        QStringList messages;
        bool tickedAfter;
    } cases[] = {
        {ReportPanelPage::MainWindow, {"Not blank for this experiment dated 2025/03/14_10:15:00"}, false},
        {ReportPanelPage::SavedData, {}, true},
    };
    for (const auto& c : cases) {
        PanelOnWindow p(c.page);
        QCheckBox* blank = control<QCheckBox>(p.panel, "chk_blank");
        blank->click();
        EXPECT_EQ(p.prompts.messages, c.messages);
        EXPECT_EQ(blank->isChecked(), c.tickedAfter);
    }
}

} // namespace
