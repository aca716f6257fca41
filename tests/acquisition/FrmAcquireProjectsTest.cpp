/*
 * Drives the main window's project and group panel offline on a temporary program folder, with a
 * fixed clock. Start-up reads pj_sn0.dat for the last project, then that project's pjsetup.dat for
 * format, lapse and temperature, and its chgroup.dat for groups. Closing writes the project in use
 * back to pj_sn0.dat. The second test runs the panel's commands in turn on one window:
 * auto-arrange, renaming a group, New, Rename and CLEAR LIST. Each step starts from the state the
 * step before left.
 */
#include "NoInstrument.h"
#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/panels/Frame_menu.h"
#include "calibration/panels/Frame_calibration.h"
#include "projects/panels/Frame_project.h"
#include "projects/panels/frame_group.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowParts.h"
#include "support/MainWindowTestAccess.h"
#include "support/Shots.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

// Projects and groups from the main window, offline, on a temporary program folder.
namespace {

struct ProjectWindow : ::testing::Test, MainWindowParts {
    // The fixed clock sets the date prefix that New gives project names, so the expected folder
    // names can be written out in full.
    ProjectWindow() : MainWindowParts(QDateTime(QDate(2024, 1, 15), QTime(9, 0, 0))) {}

    std::unique_ptr<Frm_acquire> window;

    // Each test writes its fixture files before calling this, because loading the window reads
    // them.
    void start()
    {
        window = std::make_unique<Frm_acquire>(context());
        loadOffline(*window, prompts);
    }
    const Frame_project& panel() { return MainWindowTestAccess::frameProject(*window); }
    QListWidget* groupList() { return control<QListWidget>(panel(), "combogrup"); }
    QComboBox* projectBox() { return control<QComboBox>(panel(), "cmb_project"); }
    // The block shapes' items mnopciongrup0 to 23, in their order.
    QList<QAction*> groupOptions()
    {
        QList<QAction*> items;
        // Only actions whose object name has the block-shape prefix are kept, which leaves out the
        // panel's other actions.
        for (QAction* item : panel().findChildren<QAction*>())
            if (item->objectName().startsWith(QLatin1String("mnopciongrup")))
                items << item;
        return items;
    }
    QStringList groupEntries()
    {
        QStringList entries;
        for (int i = 0; i < groupList()->count(); ++i)
            entries << groupList()->item(i)->text();
        return entries;
    }
    QStringList projectEntries()
    {
        QStringList entries;
        for (int i = 0; i < projectBox()->count(); ++i)
            entries << projectBox()->itemText(i);
        return entries;
    }
};

} // namespace

TEST_F(ProjectWindow, StartUpAppliesTheLastProjectWithItsFormatAndGroups)
{
    // pjsetup.dat holds key=value lines. chgroup.dat has a header, then "well,group,name" lines.
    // pj_sn0.dat names the last project's folder under reports.
    ASSERT_TRUE(writeBytes(folder.path("reports/p20240110_mice/pjsetup.dat"), "acq_time=90\r\nplate_format=w24\r\ntemperature=37\r\n"));
    ASSERT_TRUE(writeBytes(folder.path("reports/p20240110_mice/chgroup.dat"), "#Well, Group, name\r\n0,1,\"Alpha\"\r\n"));
    ASSERT_TRUE(writeBytes(folder.path("reports/pj_sn0.dat"), "p20240110_mice\r\n"));
    start();

    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(projectEntries(), (QStringList{"default_project", "p20240110_mice"}));
    EXPECT_EQ(projectBox()->currentText(), "p20240110_mice");
    EXPECT_EQ(projectBox()->toolTip(), "p20240110_mice");
    EXPECT_EQ(MainWindowTestAccess::state(*window).projectName, "p20240110_mice");
    EXPECT_EQ(MainWindowTestAccess::state(*window).plateFormat, "w24");
    EXPECT_EQ(control<QComboBox>(*window, "cmb_well")->currentText(), "w24");
    EXPECT_EQ(control<QComboBox>(MainWindowTestAccess::frameCalibration(*window), "cmb_formatplate")->currentText(),
              "w24");
    EXPECT_EQ(control<QLabel>(*window, "label_blank")->text(), "Using blank [w24]:");
    EXPECT_EQ(MainWindowTestAccess::configBoxes(*window).txtlapse, "90");
    EXPECT_EQ(control<QLineEdit>(*window, "txtlapse")->text(), "90");
    EXPECT_EQ(control<QComboBox>(*window, "txttemp")->currentText(), "37");
    // Only group 1 is named in the file. Entry 000 and the next slot, 002, come out as Free.
    EXPECT_EQ(groupEntries(), (QStringList{"000_Free", "001_Alpha", "002_Free"}));
    // w24: 12 block shapes offered.
    int shown = 0;
    // All 24 shape items exist, but only the 12 that fit w24 are visible.
    ASSERT_EQ(groupOptions().size(), 24);
    for (QAction* item : groupOptions())
        shown += item->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(groupOptions()[0]->text(), "01x01 [RowsxColumn]");

    // Closing remembers the project in use.
    window->close();
    // The file is rewritten with a CRLF line end, as the fixtures use.
    EXPECT_EQ(fileBytes(folder.path("reports/pj_sn0.dat")), "p20240110_mice\r\n");
}

TEST_F(ProjectWindow, NewProjectAutoArrangeRenameAndClearFromThePanel)
{
    ASSERT_TRUE(writeBytes(folder.path("reports/pj_sn0.dat"), "../config\r\n")); // never followed outside reports
    start();
    // The message shows the reports folder with native separators, so the expected text is built
    // the same way.
    EXPECT_EQ(prompts.messages, QStringList{"Last project folder Not found!. setting default...\nThe last project "
                                            "\"../config\" is no folder in " +
                                            QDir::toNativeSeparators(folder.path("reports")) + "."});
    EXPECT_EQ(MainWindowTestAccess::state(*window).projectName, "default_project");
    EXPECT_EQ(MainWindowTestAccess::state(*window).plateFormat, "w6");

    // Auto-arrange 01x03 on w6: two groups, the rows.
    QAction* rows = groupOptions().value(2);
    ASSERT_NE(rows, nullptr);
    // Item index 2 is the 01x03 shape.
    ASSERT_EQ(rows->text(), "01x03 [RowsxColumn]");
    rows->trigger();
    EXPECT_TRUE(rows->isChecked());
    EXPECT_EQ(groupEntries(), (QStringList{"000_Group0", "001_Group1", "002_Free"}));
    // On w6, wells are numbered column by column, two to a column. Index 2 is A2 and index 3 is
    // B2, so row A became group 0 and row B group 1.
    EXPECT_EQ(globals.groups.wellGroup[2], 0); // A2
    EXPECT_EQ(globals.groups.wellGroup[3], 1); // B2

    // Rename group 1 with Enter on the list.
    groupList()->setCurrentRow(1);
    prompts.inputs = {"Treated"};
    // Enter on the selected row asks for a name. The answer "Treated" is shown behind the group's
    // number, as 001_Treated.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(groupList(), &enter);
    EXPECT_EQ(groupEntries().at(1), "001_Treated");

    // "New" saves the groups in use into the new project and selects it.
    prompts.inputs = {"Night Run"};
    control<QPushButton>(panel(), "cmd_loadpj")->click();
    // "Night Run" becomes lower case with an underscore for the space, behind "p" and the date
    // prefix.
    EXPECT_EQ(projectBox()->currentText(), "p20240115_night_run");
    EXPECT_EQ(MainWindowTestAccess::state(*window).projectName, "p20240115_night_run");
    // The renamed group is saved as well 1, group 1, with its quoted name.
    EXPECT_TRUE(fileBytes(folder.path("reports/p20240115_night_run/chgroup.dat")).contains("\r\n1,1,\"Treated\"\r\n"));
    EXPECT_EQ(groupEntries(), (QStringList{"000_Group0", "001_Treated", "002_Free"}));

    // "Rename" keeps the date prefix.
    prompts.inputs = {"Day Run"};
    // Only the part after the prefix changes: "Day Run" gives p20240115_day_run.
    control<QPushButton>(panel(), "cmd_renpj")->click();
    EXPECT_EQ(projectBox()->currentText(), "p20240115_day_run");
    EXPECT_EQ(MainWindowTestAccess::state(*window).projectName, "p20240115_day_run");

    // "CLEAR LIST" on Yes.
    prompts.answers = {PromptAnswer::Yes};
    // The Yes answer confirms the clearing, which leaves the single Free entry.
    control<QPushButton>(panel(), "Cmd_clear")->click();
    EXPECT_EQ(groupEntries(), QStringList{"000_Free"});

    // The window is sized and shown before the pictures so that they show it laid out.
    window->resize(1000, 700);
    window->show();
    groupList()->setCurrentRow(0);
    keepShot(*control<QWidget>(*window, "frame_group"), QStringLiteral("frm_acquire_projects_panel.png"));
    keepShot(*window, QStringLiteral("frm_acquire_projects.png"));
}
