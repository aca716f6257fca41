#include "NoInstrument.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "reporting/panels/Frm_report.h"
#include "support/CountingPages.h"
#include "support/MainWindowTestAccess.h"
#include "support/RecordingMapPlot.h"
#include "support/ReportPanelTestAccess.h"
#include "support/Controls.h"
#include "support/FakeClock.h"
#include "support/FakeDesktopOpener.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(FrmAcquireReport, ReportOpensThePanelForTheFormatInUse)
{
    TempProgramFolder tmp;
    Globals globals;
    globals.groups.wellGroup[3] = 1;
    FakeClock clock;
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;
    CountingPages pages;
    RecordingMapPlot mapPlot;
    ModCOMM comm = portlessComm(tmp.folder());
    Frm_acquire window(AppContext{globals, tmp.folder(), clock, prompts, opener, comm, pages, mapPlot});
    MainWindowTestAccess::state(window).plateFormat = QStringLiteral("w6");
    fillFormatLists(MainWindowTestAccess::formatControls(window), MainWindowTestAccess::state(window).plateFormat);
    MainWindowTestAccess::showFormatControls(window);
    window.show();
    Frm_report& panel = MainWindowTestAccess::reportPanel(window);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(control<QComboBox>(panel, "Combo_reportbin")->count(), 8);

    control<QPushButton>(window, "cmdreport")->click();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(control<QLineEdit>(panel, "txt_welltype")->text(), QStringLiteral("w6"));
    EXPECT_EQ(ReportPanelTestAccess::reportGroups(panel).wellGroup[3], 1);
    panel.Cmd_closereport_Click();
    EXPECT_FALSE(panel.isVisible());
}
