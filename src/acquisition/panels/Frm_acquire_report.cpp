// The report panel's place on the main window, kept apart from the layout.
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/run/RunController.h"
#include "reporting/panels/Frm_report.h"

#include <QComboBox>

QWidget* Frm_acquire::buildReportPanel(QWidget* parent)
{
    // The panel reports the run the run controller recorded.
    reportPanel = new Frm_report({ctx_.folder, ctx_.clock, ctx_.prompts, ctx_.opener, ctx_.mapPlot}, runs_->reportHolder(),
                                 ReportPanelPage::MainWindow, parent);
    reportPanel->fillLists();
    return reportPanel;
}

QString Frm_acquire::reportFileChoice() const
{
    return reportPanel->fileChoice();
}

QString Frm_acquire::reportDividerChoice() const
{
    return reportPanel->dividerChoice();
}

void Frm_acquire::cmdreport_Click()
{
    reportPanel->cmdreport_Click(frameMenu->plateFormatText(), ctx_.globals.groups);
}
