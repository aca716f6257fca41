// The saved-data page's two views of an opened run in Picreal: the heat map
// (sum and scan by scan, with its exports) and the group bar plot.
#include "analysis/panels/Frrm_offline.h"

#include "analysis/AnalysisFileErrors.h"
#include "analysis/barplot/GroupBarPlot.h"
#include "analysis/heatmap/ActivityAreaFile.h"
#include "analysis/heatmap/HeatMapDrawing.h"
#include "core/FreeSpace.h"
#include "ui/OpeningKeys.h"
#include "ui/PictureBox.h"
#include "ui/ProgramAccessibility.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace {

const QString kAreaFileError = QStringLiteral("error generating report file");
const QString kNoScanToStepThrough =
    QStringLiteral("The run has one finished scan, which the sum map shows: there is no scan to step through.");

} // namespace

void Frrm_offline::buildHeatMapViews()
{
    connect(cmd_plotheatsum, &QPushButton::clicked, this, [this] { cmd_plotheatsum_Click(); });
    connect(cmd_plotheatkin, &QPushButton::clicked, this, [this] { cmd_plotheatkin_Click(); });
    // A hand-moved scroll bar; the page's own steps call the handler themselves.
    connect(HScroll_time, &QScrollBar::valueChanged, this, [this] { HScroll_time_Change(); });
    connect(cmd_plotbar, &QPushButton::clicked, this, [this] { cmd_plotbar_Click(); });
    connect(combogrup, &QListWidget::itemDoubleClicked, this, [this] { combogrup_DblClick(); });
    openOnReturn(*combogrup, [this] { combogrup_DblClick(); });
    connect(Picreal, &PictureBox::mousePressed, this, [this](Qt::MouseButton b, double, double) { Picreal_MouseDown(b); });
    popUpOnMenuKeys(*Picreal, [this](const QPoint& at) { mn_exporta->popup(at); });
    connect(bmpexporta, &QAction::triggered, this, [this] { bmpexporta_Click(); });
    connect(bmpexporta_seq, &QAction::triggered, this, [this] { bmpexporta_seq_Click(); });
    connect(bmpexporta_csvseq, &QAction::triggered, this, [this] { bmpexporta_csvseq_Click(); });
}

void Frrm_offline::drawHeatMapView(int mode, int scan)
{
    state.plotView = 2;
    PictureCanvas& canvas = Picreal->canvas();
    setHeatMapScale(canvas, state.grid);
    HeatMapOptions options;
    for (int i = 0; i < 3; ++i)
        if (opt_hetmap_color[size_t(i)]->isChecked())
            options.colour = HeatMapColour(i);
    options.areaExportActive = state.areaExportActive;
    options.pauseAfterDrawing = !sequenceExportRunning_;
    options.highlight = wellHighlight;
    const HeatMapDrawn drawn =
        ::DrawHeatMap(canvas, heatMap, state.grid, mode == 0 ? HeatMapMode::Sum : HeatMapMode::Scan, scan, options,
                      [this] { return drawRunning == -1; }, ctx_.clock);
    // An export's thousands of scans are shown a few times a second, its last scan always.
    if (!sequenceExportRunning_ || exportShowsScan_) {
        Picreal->update();
        if (mode != 0) {
            // The bar's thumb is painted where the scan shown is, now: the
            // playback's steps come faster than the window's own repaints.
            HScroll_time->repaint();
            lbl_scan->setText(drawn.scanCaption);
            lbl_scan->repaint();
            setSpokenValue(*HScroll_time, drawn.scanCaption);
        }
    }
    if (drawn.damage.isDamaged()) {
        unloadDamagedMap(drawn.damage);
        return;
    }
    // The bar plot's word on groups belongs to the bar plot, not to the map drawn in its place.
    if (txt_status->text() == kNoGroupedWellsStatus)
        txt_status->clear();
    if (drawn.stopped || !state.areaExportActive)
        return;
    const QString path = QDir(state.pageRunFolder).filePath(kActivityAreaFile);
    if (!appendActivityAreaRow(path, drawn.minutes, drawn.areaPercent))
        areaRowFailed_ = true;
}

void Frrm_offline::unloadDamagedMap(const FileReadResult& damage)
{
    ctx_.prompts.message(damage.damageText() + QStringLiteral(" The heat map was unloaded."));
    mapDamaged_ = true;
    showRunWithoutMap();
}

void Frrm_offline::showRunWithoutMap()
{
    heatMap = HeatMapData{};
    drawRunning = 0;
    frame_heatmap->hide();
    showScanBar(false);
    txt_cframe->hide();
    cmd_plotheat->setText(QStringLiteral("Load HeatMAP"));
    setBold(cmd_plotbar, true);
    setBold(cmd_plotheat, false);
    setBold(cmd_plotheatkin, false);
    drawGroupBarPlotView();
}

void Frrm_offline::cmd_plotheatsum_Click()
{
    if (viewsBusy())
        return; // the export's rows come from the scan views alone
    setBold(cmd_plotheatsum, true);
    setBold(cmd_plotheatkin, false);
    setBold(cmd_plotbar, false);
    showScanBar(false);
    drawRunning = -1;
    Picreal->canvas().clear();
    drawHeatMapView(0, 1);
    drawRunning = 0;
    state.plotView = 2;
}

void Frrm_offline::HScroll_time_Change()
{
    drawRunning = -1;
    drawHeatMapView(1, HScroll_time->value());
}

bool Frrm_offline::stepThroughScans(const std::function<bool(int)>& each, const std::function<void(int)>& before)
{
    for (int k = 1; k <= HScroll_time->maximum(); ++k) {
        if (before)
            before(k);
        {
            const QSignalBlocker quiet(HScroll_time);
            HScroll_time->setValue(k);
        }
        HScroll_time_Change();
        if (mapDamaged_ || !each(k))
            return false;
    }
    return true;
}

void Frrm_offline::cmd_plotheatkin_Click()
{
    if (viewsBusy())
        return;
    // The scan views show the scans before the run's last finished one; with
    // none of them there is no scan to step through, play or export.
    if (heatMap.lastScan < 1) {
        ctx_.prompts.message(kNoScanToStepThrough);
        return;
    }
    showScanBar(true);
    // A second click (or the first after a hand-moved scroll bar) is a stop request.
    if (drawRunning == -1) {
        drawRunning = 0;
        return;
    }
    setBold(cmd_plotheatsum, false);
    setBold(cmd_plotheatkin, true);
    setBold(cmd_plotbar, false);
    drawRunning = -1;
    {
        // Scan views 1 to lastScan: no position of the bar reads as another's scan.
        const QSignalBlocker quiet(HScroll_time);
        HScroll_time->setRange(1, heatMap.lastScan);
    }
    lbl_scan->setText(QStringLiteral("Scan[1]"));
    Picreal->canvas().clear();
    cmd_plotheatkin->setText(QStringLiteral("[STOP]"));
    state.plotView = 2;
    stepThroughScans([this](int) {
        ctx_.clock.processEvents();
        return drawRunning != 0;
    });
    drawRunning = 0;
    cmd_plotheatkin->setText(QStringLiteral("[Kinetic]"));
}

void Frrm_offline::drawGroupBarPlotView()
{
    state.plotView = 1;
    GroupBarPlotInput input{state.groupList, combogrup->currentRow(), state.projectName, state.runStamp,
                            state.runAcquisitionName};
    ::DrawGroupBarPlot(Picreal->canvas(), state.run, state.groups.wellGroup, input);
    Picreal->update();
    if (state.groupList.isEmpty())
        txt_status->setText(kNoGroupedWellsStatus);
    else if (txt_status->text() == kNoGroupedWellsStatus)
        txt_status->clear();
}

void Frrm_offline::cmd_plotbar_Click()
{
    if (viewsBusy())
        return;
    frame_heatmap->hide();
    showScanBar(false);
    txt_cframe->hide();
    setBold(cmd_plotbar, true);
    setBold(cmd_plotheat, false);
    setBold(cmd_plotheatkin, false);
    drawGroupBarPlotView();
    state.plotView = 1;
}

void Frrm_offline::combogrup_DblClick()
{
    if (viewsBusy())
        return;
    const QListWidgetItem* item = combogrup->currentItem();
    if (!item)
        return;
    const int g = item->text().left(3).toInt();
    for (int w = 0; w < 24; ++w)
        wellHighlight[size_t(w)] = state.groups.wellGroup[size_t(w)] == g;
    if (state.plotView == 1) {
        setBold(cmd_plotheat, false);
        setBold(cmd_plotheatkin, false);
        setBold(cmd_plotbar, true);
        drawGroupBarPlotView();
    } else if (state.plotView == 2) {
        cmd_plotheatsum_Click();
    }
}

void Frrm_offline::Picreal_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        mn_exporta->popup(QCursor::pos());
}

void Frrm_offline::bmpexporta_Click()
{
    // The picture as shown, whatever it shows; opened with the desktop's image viewer.
    const QString path = QDir(ctx_.folder.root()).absoluteFilePath(QStringLiteral("image1.bmp"));
    if (!Picreal->canvas().saveBmp(path)) {
        ctx_.prompts.message(analysisWriteError(kAreaFileError, path));
        return;
    }
    ctx_.opener.open(path);
}

void Frrm_offline::bmpexporta_seq_Click()
{
    if (HScroll_time->isHidden() || state.pageRunFolder.isEmpty())
        return;
    const QString folder = QDir(state.pageRunFolder).absoluteFilePath(QStringLiteral("bmpseq"));
    // One image per scan: a run of days does not fill the disk half way.
    const qint64 images = HScroll_time->maximum();
    const SystemFreeSpace system;
    const QString tooBig =
        analysisImageRoomError(ctx_.freeSpace ? *ctx_.freeSpace : system, kAreaFileError, folder, images,
                               images * Picreal->canvas().bmpBytes().size());
    if (!tooBig.isEmpty()) {
        ctx_.prompts.message(tooBig);
        return;
    }
    if (!QDir().mkpath(folder)) {
        ctx_.prompts.message(analysisWriteError(kAreaFileError, folder));
        return;
    }
    QString unsaved;
    bool done = false;
    {
        const SequenceExportScope exporting(*this);
        const auto save = [this, &folder, &unsaved](int k) {
            const QString path = QDir(folder).filePath(QString::number(k) + QStringLiteral(".bmp"));
            if (!Picreal->canvas().saveBmp(path))
                unsaved = path;
            return unsaved.isEmpty();
        };
        done = stepThroughScans(save, [this](int k) { showExportProgress(k); });
    }
    drawRunning = 0;
    if (!unsaved.isEmpty())
        ctx_.prompts.message(analysisWriteError(kAreaFileError, unsaved));
    if (done)
        ctx_.opener.open(folder);
}

void Frrm_offline::bmpexporta_csvseq_Click()
{
    if (HScroll_time->isHidden() || state.pageRunFolder.isEmpty())
        return;
    const QString path = QDir(state.pageRunFolder).absoluteFilePath(kActivityAreaFile);
    const SystemFreeSpace system;
    const QString tooBig = analysisFileRoomError(ctx_.freeSpace ? *ctx_.freeSpace : system, kAreaFileError, path,
                                                 activityAreaFileBytes(HScroll_time->maximum()));
    if (!tooBig.isEmpty()) {
        ctx_.prompts.message(tooBig);
        return;
    }
    QFile::remove(path);
    const ActivityAreaHeader header{state.pageRunFolder, ctx_.clock.now(), state.projectName, state.runAcquisitionName,
                                    state.grid};
    if (!writeActivityAreaHeader(path, header)) {
        ctx_.prompts.message(kAreaFileError);
        return;
    }
    state.areaExportActive = true;
    areaRowFailed_ = false;
    {
        const SequenceExportScope exporting(*this);
        stepThroughScans([this](int) { return !areaRowFailed_; }, [this](int k) { showExportProgress(k); });
    }
    state.areaExportActive = false;
    drawRunning = 0;
    if (mapDamaged_) {
        // The rows of a damaged run are no export of it.
        QFile::remove(path);
        return;
    }
    if (areaRowFailed_) {
        ctx_.prompts.message(kAreaFileError);
        return;
    }
    ctx_.opener.open(path);
}

// Upper bound of percent_activity.csv: its header (the folder's path, names)
// and `rows` rows of minutes and one "100" per well.
qint64 Frrm_offline::activityAreaFileBytes(int rows) const
{
    constexpr qint64 kFixedHeaderBytes = 160;
    constexpr qint64 kMinutesBytes = 12;
    const qint64 wells = std::max(state.grid.wells(), 0);
    const qint64 header = kFixedHeaderBytes + 2 * (state.pageRunFolder.size() + state.projectName.size() +
                                                   state.runAcquisitionName.size()) + 4 * wells;
    return header + qint64(std::max(rows, 0)) * (kMinutesBytes + 4 * wells + 2);
}

void Frrm_offline::showExportProgress(int scan)
{
    constexpr qint64 kShowEveryMs = 50;
    const qint64 now = ctx_.clock.elapsedMs();
    exportShowsScan_ = scan == 1 || scan >= HScroll_time->maximum() || now - exportShownMs_ >= kShowEveryMs;
    // The scroll bar follows the scans shown; repainting the page for every one cost the most.
    HScroll_time->setUpdatesEnabled(exportShowsScan_);
    if (!exportShowsScan_)
        return;
    exportShownMs_ = now;
    txt_status->setText(QStringLiteral("scan %1 of %2").arg(scan).arg(HScroll_time->maximum()));
}

// While a sequence export steps through the scans nothing else may draw into
// the picture it saves or measures: the view controls are disabled.
Frrm_offline::SequenceExportScope::SequenceExportScope(Frrm_offline& page) : page_(page)
{
    page_.sequenceExportRunning_ = true;
    for (QWidget* w : page_.viewControls())
        w->setEnabled(false);
}

Frrm_offline::SequenceExportScope::~SequenceExportScope()
{
    for (QWidget* w : page_.viewControls())
        w->setEnabled(true);
    page_.HScroll_time->setUpdatesEnabled(true);
    page_.sequenceExportRunning_ = false;
}

std::vector<QWidget*> Frrm_offline::viewControls() const
{
    return {cmd_plotheat,   cmd_plotheatsum, cmd_plotheatkin, cmd_plotbar, HScroll_time, combogrup, Listpj,
            opt_hetmap_color[0], opt_hetmap_color[1], opt_hetmap_color[2], lblback, cmd_report};
}
