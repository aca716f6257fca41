// The saved-data page's project and run list: filling, folding, opening a
// run, the pop-up menu and the joint report of the selected runs.
#include "analysis/panels/Frrm_offline.h"

#include "analysis/barplot/GroupBarPlot.h"
#include "core/LongWorkPacer.h"
#include "projects/RecordedRun.h"
#include "reporting/JointReport.h"
#include "reporting/panels/Frm_report.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

// How far the joint table has come, in the page's status line.
class StatusJointProgress final : public JointTableProgress {
public:
    explicit StatusJointProgress(QLineEdit& status) : status_(status) {}
    void showJointRun(int run, int runs) override
    {
        used = true;
        status_.setText(QStringLiteral("Joint table: run %1 of %2").arg(run).arg(runs));
    }
    bool used = false;

private:
    QLineEdit& status_;
};

} // namespace

void Frrm_offline::ListProjects()
{
    RunListing listing = ::ListProjects(ctx_.folder, state.projectExpanded);
    if (!listing.lastListedProjectFolder.isEmpty())
        state.openRunFolder = listing.lastListedProjectFolder;
    listLines_ = std::move(listing.lines);
    Listpj->clear();
    for (const RunListLine& line : listLines_)
        Listpj->addItem(line.text);
}

void Frrm_offline::lblback_Click()
{
    state.projectExpanded.clear();
    ListProjects();
    if (Listpj->count() > 0)
        makeCurrent(0);
}

void Frrm_offline::makeCurrent(int row)
{
    if (row < 0 || row >= Listpj->count())
        return;
    Listpj->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

int Frrm_offline::projectLineAbove(int row) const
{
    while (row > 0 && listLines_[static_cast<std::size_t>(row)].kind != RunListLine::Kind::Project)
        --row;
    return row;
}

void Frrm_offline::Listpj_DblClick()
{
    // The opened run's tables are being read, drawn or reported.
    if (viewsBusy())
        return;
    state.jointReportMode = false;
    const int clicked = Listpj->currentRow();
    if (clicked < 0 || clicked >= static_cast<int>(listLines_.size()) || Listpj->item(clicked)->text().isEmpty())
        return;
    const RunListLine line = listLines_[static_cast<std::size_t>(clicked)];

    if (line.kind == RunListLine::Kind::Project) {
        state.projectName = line.projectName;
        toggleProjectFold(line.projectName, state);
        ListProjects();
        hideViewControls();
        makeCurrent(clicked);
        return;
    }

    work_.clearStop();
    const LongWork::Scope opening(work_);
    LongWorkPacer pacer(ctx_.clock, work_);
    const RunOpeningResult result =
        openRecordedRun(ctx_.folder, line, ctx_.host.runRecording(), ctx_.prompts, state, pacer);
    switch (result) {
    case RunOpeningResult::RunActive:
    case RunOpeningResult::Stopped:
        return;
    case RunOpeningResult::NotFound:
    case RunOpeningResult::Damaged:
        makeCurrent(projectLineAbove(clicked));
        return;
    case RunOpeningResult::TimeRefused:
        txt_status->setText(kTimeRefusedStatus);
        makeCurrent(projectLineAbove(clicked));
        return;
    case RunOpeningResult::FormatRefused:
        txt_status->setText(kFormatRefusedStatus);
        makeCurrent(projectLineAbove(clicked));
        return;
    case RunOpeningResult::NoActivity:
        reportPanel->showPlateFormat(state.plateFormat);
        break;
    case RunOpeningResult::Opened:
        reportPanel->showPlateFormat(state.plateFormat);
        showOpenedRun();
        break;
    }
    makeCurrent(clicked);
}

void Frrm_offline::showOpenedRun()
{
    // The panel reports this run alone.
    const QString title = QStringLiteral("Report [") + state.runStamp + QLatin1Char(']');
    reportPanel->reportRecordedRun(title, state.groups);
    cmd_report->setText(title);

    combogrup->clear();
    combogrup->addItems(state.groupList);

    cmd_report->show();
    cmd_plotbar->show();
    cmd_plotheat->show();
    cmd_plotheatkin->show();
    // No map until this run's is loaded: the last run's scans are neither
    // played on, shown nor exported into this run's folder.
    showRunWithoutMap();
}

bool Frrm_offline::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Listpj->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Listpj_MouseUp(mouse->button(), mouse->globalPosition().toPoint());
    }
    // The bar plot shortens long group names: the bar's tool tip holds the whole one.
    if (watched == Picreal && event->type() == QEvent::ToolTip) {
        const QPointF at = Picreal->logical(static_cast<QHelpEvent*>(event)->pos());
        const int entry = state.plotView == 1 ? groupBarAt(state.groupList, at.x()) : -1;
        Picreal->setToolTip(entry < 0 ? QString() : state.groupList[entry]);
    }
    if (watched == Picreal && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        Picreal->setBorder(event->type() == QEvent::FocusIn);
    // A scroll bar's own Left and Right run backwards (they mirror its Up and
    // Down): Right steps to the later scan.
    if (watched == HScroll_time && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            HScroll_time->triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                             : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Frrm_offline::Listpj_MouseUp(Qt::MouseButton button, const QPoint& globalPos)
{
    if (button != Qt::RightButton || Listpj->selectedItems().isEmpty())
        return;
    mnrightclickmenu->popup(globalPos);
}

void Frrm_offline::mnjointrep_Click()
{
    // The joint table points the report panel elsewhere.
    if (viewsBusy())
        return;
    // While a run records, it stays the run the report panels look at.
    if (ctx_.host.runRecording()) {
        ctx_.prompts.message(kRunActiveMessage);
        return;
    }
    std::vector<JointListEntry> entries;
    for (int i = 0; i < Listpj->count(); ++i)
        entries.push_back({Listpj->item(i)->text(), Listpj->item(i)->isSelected()});
    work_.clearStop();
    const LongWork::Scope joining(work_);
    LongWorkPacer pacer(ctx_.clock, work_);
    StatusJointProgress shown(*txt_status);
    const JointTableResult table =
        prepareJointReport(ctx_.folder, entries, ctx_.prompts, ctx_.clock, {pacer, shown});
    if (shown.used)
        txt_status->clear();
    if (!table.written)
        return;
    reportOpener_ = Listpj;
    reportPanel->takeJointTable(table);
    state.jointReportMode = true;
}
