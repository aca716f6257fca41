/*
 * Checks that the main window's report button opens the report panel with the plate format and
 * well groups of the last project. The test writes that project's files, loads the window offline,
 * clicks the button, and then closes the panel again.
 */
#include "NoInstrument.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "reporting/panels/Frm_report.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowParts.h"
#include "support/MainWindowTestAccess.h"
#include "support/ReportPanelTestAccess.h"
#include "support/Controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A main window without an instrument.
struct FrmAcquireReport : ::testing::Test, MainWindowParts {};

TEST_F(FrmAcquireReport, ReportOpensThePanelForTheFormatInUse)
{
    // The last project, w6 with well 4 in group 1.
    ASSERT_TRUE(writeBytes(folder.path("reports/default_project/pjsetup.dat"),
                           "acq_time=30\r\nplate_format=w6\r\ntemperature=20\r\n"));
    // This row puts well index 3 in group 1, which the panel's wellGroup[3] reads back once the
    // panel is open.
    ASSERT_TRUE(writeBytes(folder.path("reports/default_project/chgroup.dat"), "#Well, Group, name\r\n3,1,\"Alpha\"\r\n"));
    // This file names default_project as the last project, so loading the window picks up the
    // files written above.
    ASSERT_TRUE(writeBytes(folder.path("reports/pj_sn0.dat"), "default_project\r\n"));
    Frm_acquire window(context());
    loadOffline(window, prompts);
    ASSERT_EQ(control<QComboBox>(window, "cmb_well")->currentText(), "w6");
    const Frm_report& panel = MainWindowTestAccess::reportPanel(window);
    EXPECT_FALSE(panel.isVisible());
    // The bin list already holds 8 entries while the panel is hidden, so it is filled before the
    // button is clicked.
    EXPECT_EQ(control<QComboBox>(panel, "Combo_reportbin")->count(), 8);

    control<QPushButton>(window, "cmdreport")->click();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(control<QLineEdit>(panel, "txt_welltype")->text(), QStringLiteral("w6"));
    EXPECT_EQ(ReportPanelTestAccess::reportGroups(panel).wellGroup[3], 1);
    control<QPushButton>(panel, "Cmd_closereport")->click();
    EXPECT_FALSE(panel.isVisible());
}

} // namespace
