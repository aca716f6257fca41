#include "analysis/panels/Frrm_offline.h"

#include "analysis/WellActivityLoader.h"
#include "projects/ProjectFolders.h"
#include "reporting/ReportPanelActions.h"
#include "reporting/panels/Frm_report.h"
#include "ui/DesignedPlaces.h"
#include "ui/NamedMenus.h"
#include "ui/OpeningKeys.h"
#include "ui/PanelKeys.h"
#include "ui/PictureBox.h"
#include "ui/ProgramAccessibility.h"
#include "ui/ProgramColours.h"
#include "ui/ScrolledPage.h"
#include "ui/ShapeControl.h"
#include "ui/ReadingOrder.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A control carries its member's name, so tests and tools find it by that name.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The page's places, designed in pixels, in window pixels at the desktop's text.
OfflinePlaces inWindowPixels(OfflinePlaces p, const DesktopText& text)
{
    const auto grow = [&text](int length) { return designedPixels(length, text); };
    p.margin = grow(p.margin);
    p.top = grow(p.top);
    p.column = grow(p.column);
    p.row = grow(p.row);
    for (QRect* r : {&p.Shape5, &p.lbl_status, &p.txt_status, &p.cmd_closeoffline, &p.Frm_report, &p.frame_offline,
                     &p.Listpj, &p.cmd_report, &p.Picreal, &p.HScroll_time, &p.lbl_scan, &p.cmd_plotbar, &p.cmd_plotheat,
                     &p.txt_cframe, &p.frame_heatmap, &p.cmd_plotheatsum, &p.cmd_plotheatkin, &p.opt_hetmap_color[0],
                     &p.opt_hetmap_color[1], &p.opt_hetmap_color[2], &p.Label_groupsname, &p.combogrup})
        *r = designedPlace(*r, text);
    p.Line5 = QLine(grow(p.Line5.x1()), grow(p.Line5.y1()), grow(p.Line5.x2()), grow(p.Line5.y2()));
    return p;
}
} // namespace

// The page reports the run it opened, from its files.
class Frrm_offline::ReportSide final : public ReportRunHolder {
public:
    explicit ReportSide(Frrm_offline& page) : page_(page) {}

    QString runFolder() const override { return page_.state.pageRunFolder; }
    bool holdsRun() const override { return !page_.state.pageRunFolder.isEmpty(); }
    // Read from its files when the page opened it.
    const RunResults* heldRun(LongWorkPacer&) override { return holdsRun() ? &page_.state.run : nullptr; }
    int serialNumber() const override { return page_.ctx_.globals.serialNumber; }
    LongWork& longWork() override { return page_.work_; }
    void showProgress(const QString& text) override { page_.txt_status->setText(text); }

private:
    Frrm_offline& page_;
};

Frrm_offline::Frrm_offline(OfflineContext context, QWidget* parent) : QWidget(parent), ctx_(std::move(context))
{
    setObjectName(QStringLiteral("Frrm_offline"));
    setWindowTitle(QStringLiteral("Saved Data Analysis"));
    setWindowFlag(Qt::Window); // a window of its own, for the desktop and a screen reader alike
    // The controls lie on a page that scrolls when the desktop's text makes
    // the layout larger than the window.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Frrm_offline_page"));
    scrolledPage_ = new ScrolledPage(page, this);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scrolledPage_);
    buildControls();
    buildHeatMapViews();
    writeOnPage(*this);
}

Frrm_offline::~Frrm_offline() = default;

void Frrm_offline::buildControls()
{
    QWidget* page = scrolledPage_->page();
    // Shape5 first, so every other control lies above the white frame.
    Shape5 = makeWindowPage(*page, 4);
    Line5 = makePageLine(*page, 4);

    lbl_status = named(new QLabel(QStringLiteral("Status:"), page), "lbl_status");
    txt_status = named(new QLineEdit(page), "txt_status");
    txt_status->setReadOnly(true);
    connect(txt_status, &QLineEdit::textChanged, this, [this](const QString& text) { statusTrace_.shown(text); });
    lbl_status->setBuddy(txt_status);
    cmd_closeoffline = named(new QPushButton(QStringLiteral("<< Back"), page), "cmd_closeoffline");

    frame_offline = named(new QFrame(page), "frame_offline");
    frame_offline->setFrameShape(QFrame::NoFrame);
    lblback = named(new QPushButton(QStringLiteral("> Hide subfolders"), frame_offline), "lblback");
    lblback->setFlat(true);
    lblback->setGeometry(designedPlace(QRect(8, 4, 140, 22), desktopText()));
    Listpj = named(new QListWidget(frame_offline), "Listpj");
    Listpj->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(9.75);
    Listpj->setFont(fixed);
    Listpj->viewport()->installEventFilter(this);
    Listpj->setAccessibleName(QStringLiteral("Projects"));
    cmd_report = named(new QPushButton(QStringLiteral("Report..."), frame_offline), "cmd_report");

    // The panel reports the run last opened here; a joint table it is handed
    // keeps its own folder.
    reportSide_ = std::make_unique<ReportSide>(*this);
    reportPanel = new Frm_report({ctx_.folder, ctx_.clock, ctx_.prompts, ctx_.opener, ctx_.mapPlot}, *reportSide_,
                                 ReportPanelPage::SavedData, page);
    // Closed, the panel gives the focus back to what opened it: the run's
    // report button, or the list a joint report was asked from.
    handFocusOnWhenHidden(*reportPanel, [this] {
        QWidget* opener = reportOpener_ && reportOpener_->isVisible() ? reportOpener_.data() : Listpj;
        opener->setFocus(Qt::TabFocusReason);
    });

    Picreal = named(new PictureBox(page, 400, 300), "Picreal");
    Picreal->canvas().clear();
    Picreal->installEventFilter(this);
    // A tab stop for its export menu; the border shows it has the focus.
    Picreal->setFocusPolicy(Qt::StrongFocus);
    Picreal->setAccessibleName(QStringLiteral("Heat map and bar plot"));

    cmd_plotbar = named(new QPushButton(QStringLiteral("BarPLOT"), page), "cmd_plotbar");
    cmd_plotheat = named(new QPushButton(QStringLiteral("Load HeatMAP"), page), "cmd_plotheat");
    frame_heatmap = named(new QFrame(page), "frame_heatmap");
    frame_heatmap->setFrameShape(QFrame::Box);
    cmd_plotheatsum = named(new QPushButton(QStringLiteral("[SUM]"), frame_heatmap), "cmd_plotheatsum");
    cmd_plotheatkin = named(new QPushButton(QStringLiteral("[KINETICS]"), frame_heatmap), "cmd_plotheatkin");
    const QStringList colours{QStringLiteral("B&&W"), QStringLiteral("Grey"), QStringLiteral("Colour")};
    const char* const colourNames[] = {"opt_hetmap_color0", "opt_hetmap_color1", "opt_hetmap_color2"};
    // Made in the order they stand on screen, top down, which is the order a
    // screen reader lists them in.
    for (const int i : {2, 0, 1})
        opt_hetmap_color[static_cast<std::size_t>(i)] = named(new QRadioButton(colours[i], frame_heatmap), colourNames[i]);
    opt_hetmap_color[2]->setChecked(true);

    HScroll_time = named(new QScrollBar(Qt::Horizontal, page), "HScroll_time");
    lbl_scan = named(new QLabel(QStringLiteral("Scan[0]: 0m"), page), "lbl_scan");
    // Heard as the time beside it; said before anything reads the bar.
    setSpokenValue(*HScroll_time, lbl_scan->text());
    txt_cframe = named(new QLabel(QStringLiteral("00"), page), "txt_cframe");
    Label_groupsname = named(new QLabel(QStringLiteral("Group Names:"), page), "Label_groupsname");
    combogrup = named(new QListWidget(page), "combogrup");
    combogrup->setToolTip(QStringLiteral("Dblclick to Select"));
    combogrup->setAccessibleName(Label_groupsname->text()); // a list reads no buddy
    HScroll_time->setAccessibleName(QStringLiteral("Scan"));
    HScroll_time->setFocusPolicy(Qt::StrongFocus); // the arrow keys step the scans
    HScroll_time->installEventFilter(this);
    readWith(*Picreal, *HScroll_time); // the scan bar under the plot is read with it

    mnrightclickmenu = popUpMenu(Listpj, "mnrightclickmenu", QStringLiteral("rightclickmenu"));
    mnexplore_folder = namedItem(mnrightclickmenu, "mnexplore_folder", QStringLiteral("Explore Folder"));
    mnjointrep = namedItem(mnrightclickmenu, "mnjointrep", QStringLiteral("Joint Report"));
    mn_exporta = named(new QMenu(this), "mn_exporta");
    bmpexporta = namedItem(mn_exporta, "bmpexporta", QStringLiteral("Export .BMP"));
    bmpexporta_seq = namedItem(mn_exporta, "bmpexporta_seq", QStringLiteral("Export .BMP sequence"));
    bmpexporta_csvseq = namedItem(mn_exporta, "bmpexporta_csvseq", QStringLiteral("Export %ACTIVITY AREA .csv "));

    connect(cmd_closeoffline, &QPushButton::clicked, this, [this] { cmd_closeoffline_Click(); });
    connect(lblback, &QPushButton::clicked, this, [this] { lblback_Click(); });
    connect(Listpj, &QListWidget::itemDoubleClicked, this, [this] { Listpj_DblClick(); });
    openOnReturn(*Listpj, [this] { Listpj_DblClick(); });
    popUpOnMenuKeys(*Listpj, [this](const QPoint& at) { Listpj_MouseUp(Qt::RightButton, at); });
    connect(cmd_report, &QPushButton::clicked, this, [this] { cmd_report_Click(); });
    connect(mnexplore_folder, &QAction::triggered, this, [this] { mnexplore_folder_Click(); });
    connect(mnjointrep, &QAction::triggered, this, [this] { mnjointrep_Click(); });
    connect(cmd_plotheat, &QPushButton::clicked, this, [this] { cmd_plotheat_Click(); });
}

void Frrm_offline::showPage()
{
    Form_Load();
    // The page takes the main window's place, maximised when it is.
    QWidget& main = ctx_.host.window();
    setGeometry(main.geometry());
    setWindowState(main.windowState() & ~Qt::WindowMinimized);
    main.hide();
    show();
    Form_Resize();
}

void Frrm_offline::Form_Load()
{
    state = OfflinePageState{};
    heatMap = HeatMapData{};
    loadRunning = 0;
    drawRunning = 0;
    reportPanel->fillLists(GetListSeparator());
    hideViewControls();
    mn_exporta->menuAction()->setVisible(false);
    state.projectListMode = 0;
    state.projectExpanded.clear();
    ListProjects();
    // No scan bar before a map's scans are shown, and no progress before a load.
    showScanBar(false);
    txt_cframe->hide();
}

void Frrm_offline::showScanBar(bool shown)
{
    HScroll_time->setVisible(shown);
    lbl_scan->setVisible(shown);
    bmpexporta_seq->setVisible(shown);
    bmpexporta_csvseq->setVisible(shown);
}

void Frrm_offline::hideViewControls()
{
    cmd_report->hide();
    cmd_plotbar->hide();
    cmd_plotheat->hide();
    cmd_plotheatkin->hide();
    frame_heatmap->hide();
    txt_cframe->hide();
}

void Frrm_offline::Form_Resize()
{
    // The grid comes from the main window's outer size in designed pixels; at a
    // larger desktop text they are more pixels, and what no longer fits scrolls.
    const QWidget& main = ctx_.host.window();
    const QSize outer = main.frameGeometry().size();
    const DesktopText text = desktopText();
    const ScrolledArea area = scrolledArea(outer, outer - scrolledPage_->size(), scrolledPage_->scrollBarExtent(), text);
    scrolledPage_->setLeastPageSize(area.page);
    MainWindowFrame frame;
    frame.outerSize = area.designed.toSize();
    frame.minimized = main.isMinimized();
    if (const std::optional<OfflinePlaces> places = ArrangeOfflineControls(frame))
        applyPlaces(inWindowPixels(*places, text));
}

namespace {
// A place whose width or height is -1 keeps the control's own.
void place(QWidget* w, const QRect& r)
{
    w->setGeometry(r.x(), r.y(), r.width() < 0 ? w->width() : r.width(), r.height() < 0 ? w->height() : r.height());
}
} // namespace

void Frrm_offline::applyPlaces(const OfflinePlaces& p)
{
    place(Shape5, p.Shape5);
    Line5->setGeometry(p.Line5.x1(), p.Line5.y1() - 2, p.Line5.x2() - p.Line5.x1(), 4);
    place(lbl_status, p.lbl_status);
    place(txt_status, p.txt_status);
    place(cmd_closeoffline, p.cmd_closeoffline);
    reportPanel->adjustSize();
    place(reportPanel, p.Frm_report);
    place(frame_offline, p.frame_offline);
    place(Listpj, p.Listpj);
    // The grid's halves rounded apart may take the list a pixel past its panel.
    Listpj->setGeometry(Listpj->geometry().intersected(QRect(QPoint(0, 0), p.frame_offline.size())));
    place(cmd_report, p.cmd_report);
    // The picture box keeps a fixed size: its canvas follows the place.
    Picreal->setFixedSize(p.Picreal.size());
    Picreal->move(p.Picreal.topLeft());
    if (Picreal->canvas().widthPx() != p.Picreal.width() || Picreal->canvas().heightPx() != p.Picreal.height())
        Picreal->canvas().resize(p.Picreal.width(), p.Picreal.height());
    place(HScroll_time, p.HScroll_time);
    place(lbl_scan, p.lbl_scan);
    // A long run's last scan captions wider than the grid's 0.6c; nothing stands to its right.
    const int widestScan = lbl_scan->fontMetrics().horizontalAdvance(QStringLiteral("Scan(320000) 32000m")) +
                           2 * lbl_scan->margin() + 2 * lbl_scan->frameWidth();
    if (lbl_scan->width() < widestScan)
        lbl_scan->resize(widestScan, lbl_scan->height());
    place(cmd_plotbar, p.cmd_plotbar);
    place(cmd_plotheat, p.cmd_plotheat);
    place(txt_cframe, p.txt_cframe);
    place(frame_heatmap, p.frame_heatmap);
    place(cmd_plotheatsum, p.cmd_plotheatsum);
    place(cmd_plotheatkin, p.cmd_plotheatkin);
    // On a narrow grid the view buttons take the width their captions need.
    for (QPushButton* view : {cmd_plotbar, cmd_plotheat, cmd_plotheatsum, cmd_plotheatkin})
        growToCaption(view);
    // The load's progress stays beside its button once done: right of it
    // however wide the button grew, and as wide as its last words.
    QRect progress = txt_cframe->geometry();
    progress.moveLeft(std::max(progress.left(), cmd_plotheat->geometry().right() + 1 + p.row / 4));
    progress.setWidth(std::max(progress.width(), txt_cframe->fontMetrics().horizontalAdvance(QStringLiteral("100% OK")) +
                                                     2 * txt_cframe->margin() + 2 * txt_cframe->frameWidth() + 2));
    txt_cframe->setGeometry(progress);
    // The options stand half a row apart: each is as high as that, never over the next.
    for (std::size_t i = 0; i < opt_hetmap_color.size(); ++i) {
        QRect option = p.opt_hetmap_color[i];
        option.setHeight(p.row / 2);
        place(opt_hetmap_color[i], option);
    }
    place(Label_groupsname, p.Label_groupsname);
    place(combogrup, p.combogrup);
    reportPanel->raise();
}

void Frrm_offline::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Frrm_offline::cmd_closeoffline_Click()
{
    ctx_.host.window().show();
    close();
}

void Frrm_offline::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    ctx_.host.window().setVisible(true);
}

void Frrm_offline::closeEvent(QCloseEvent* event)
{
    if (work_.running()) {
        event->ignore();
        if (work_.deferClose([this] { QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection); })) {
            work_.requestStop();
            if (loadRunning == -1)
                cmd_plotheat_Click(); // as its Stop button stops the load
        }
        return;
    }
    Form_Unload();
    event->accept();
}

void Frrm_offline::mnexplore_folder_Click()
{
    // Before any folder was listed or opened there is nothing to show.
    if (!state.openRunFolder.isEmpty())
        ctx_.opener.open(state.openRunFolder);
}

void Frrm_offline::cmd_report_Click()
{
    reportOpener_ = cmd_report;
    reportPanel->showPanel();
}

void Frrm_offline::setBold(QWidget* w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

void Frrm_offline::cmd_plotheat_Click()
{
    if (loadRunning == -1) {
        cmd_plotheat->setText(QStringLiteral("Load Heatmap"));
        drawRunning = 0;
        loadRunning = 0;
        return;
    }
    if (viewsBusy())
        return;
    // A format the map does not draw is refused before anything changes: the
    // page keeps what it shows, and no map is there to draw or export.
    if (const QString refusal = heatMapFormatRefusal(reportPanel->plateFormat()); !refusal.isEmpty()) {
        ctx_.prompts.message(refusal);
        return;
    }
    work_.clearStop();
    const LongWork::Scope loading(work_);
    loadRunning = -1;
    cmd_plotheat->setText(QStringLiteral("Stop"));
    frame_heatmap->hide();
    setBold(cmd_plotheat, true);
    setBold(cmd_plotheatsum, true);
    setBold(cmd_plotheatkin, false);
    setBold(cmd_plotbar, false);
    // The last map's scans go with its scan bar, and so do their exports.
    showScanBar(false);
    txt_cframe->clear(); // what this load has done, nothing before it
    txt_cframe->show();

    heatMap = HeatMapData{};
    mapDamaged_ = false;
    drawRunning = -1;
    Picreal->canvas().clear();
    Picreal->update();
    const WellActivityLoadView view{[this](const QString& text) {
                                        txt_cframe->setText(text);
                                        txt_cframe->repaint();
                                    },
                                    [this] { ctx_.clock.processEvents(); }, [this] { return drawRunning != -1; }};
    const WellActivityLoad loaded =
        LoadWellActivityFiles(state.pageRunFolder, reportPanel->plateFormat(), heatMap, view, ctx_.prompts);
    ctx_.clock.sleepMs(100);

    if (loadRunning != -1) {
        // Stopped by its button or a close: nothing of it is kept or offered.
        txt_cframe->hide();
        heatMap = HeatMapData{};
        drawRunning = 0;
        return;
    }
    loadRunning = 0;
    if (loaded != WellActivityLoad::Loaded) {
        // Named by the load: the run's page as before it, nothing of the load drawn or exported.
        showRunWithoutMap();
        return;
    }
    // "100% OK" stays beside the map it loaded, where it can be seen and read.
    cmd_plotheat->setText(QStringLiteral("Load Heatmap"));
    drawRunning = -1;
    Picreal->canvas().clear();
    drawHeatMapView(0, 1);
    frame_heatmap->show();
    state.plotView = 2;
    drawRunning = 0;
}

bool Frrm_offline::focusNextPrevChild(bool next) { return focusNextInReadingOrder(*this, next); }
