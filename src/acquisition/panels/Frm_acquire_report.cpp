// The report panel's place on the main window, kept apart from the layout.
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "projects/RecordedRun.h"
#include "reporting/panels/Frm_report.h"

#include <QComboBox>

// The window reports the run it recorded, as its files would give it back.
class Frm_acquire::ReportSide final : public ReportRunHolder {
public:
    explicit ReportSide(Frm_acquire& w) : w_(w) {}

    QString& runFolder() override
    {
        // The shared folder may name a run the saved-data page opened since;
        // the report, its blank check and a map plot's page are this run's.
        if (!w_.run.folder.isEmpty())
            w_.ctx_.globals.runFolder = w_.run.folder;
        return w_.ctx_.globals.runFolder;
    }
    const RunResults* heldRun() override
    {
        if (w_.run.folder.isEmpty())
            return nullptr;
        reported_ = runAsRecorded(w_.run.results);
        return &reported_;
    }
    int serialNumber() const override { return w_.ctx_.globals.serialNumber; }
    LongWork& longWork() override { return w_.work_; }

private:
    Frm_acquire& w_;
    RunResults reported_;
};

QWidget* Frm_acquire::buildReportPanel(QWidget* parent)
{
    reportSide_ = std::make_unique<ReportSide>(*this);
    reportPanel = new Frm_report({ctx_.folder, ctx_.clock, ctx_.prompts, ctx_.opener, ctx_.mapPlot}, *reportSide_,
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
