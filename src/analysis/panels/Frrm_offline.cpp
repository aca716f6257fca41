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

namespace {
// A control carries its member's name, so tests and tools find it by that name.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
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
    buildControls();
    buildHeatMapViews();
    writeOnPage(*this);
}

Frrm_offline::~Frrm_offline() = default;

void Frrm_offline::buildControls()
{
    // Shape5 first, so every other control lies above the white frame.
    Shape5 = makeWindowPage(*this, 4);
    Line5 = makePageLine(*this, 4);

    lbl_status = named(new QLabel(QStringLiteral("Status:"), this), "lbl_status");
    txt_status = named(new QLineEdit(this), "txt_status");
    txt_status->setReadOnly(true);
    connect(txt_status, &QLineEdit::textChanged, this, [this](const QString& text) { statusTrace_.shown(text); });
    lbl_status->setBuddy(txt_status);
    cmd_closeoffline = named(new QPushButton(QStringLiteral("<< Back"), this), "cmd_closeoffline");

    frame_offline = named(new QFrame(this), "frame_offline");
    frame_offline->setFrameShape(QFrame::NoFrame);
    lblback = named(new QPushButton(QStringLiteral("> Hide subfolders"), frame_offline), "lblback");
    lblback->setFlat(true);
    lblback->setGeometry(8, 4, 140, 22);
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
                                 ReportPanelPage::SavedData, this);
    // Closed, the panel gives the focus back to what opened it: the run's
    // report button, or the list a joint report was asked from.
    handFocusOnWhenHidden(*reportPanel, [this] {
        QWidget* opener = reportOpener_ && reportOpener_->isVisible() ? reportOpener_.data() : Listpj;
        opener->setFocus(Qt::TabFocusReason);
    });

    Picreal = named(new PictureBox(this, 400, 300), "Picreal");
    Picreal->canvas().clear();
    Picreal->installEventFilter(this);
    // A tab stop for its export menu; the border shows it has the focus.
    Picreal->setFocusPolicy(Qt::StrongFocus);
    Picreal->setAccessibleName(QStringLiteral("Heat map and bar plot"));

    cmd_plotbar = named(new QPushButton(QStringLiteral("BarPLOT"), this), "cmd_plotbar");
    cmd_plotheat = named(new QPushButton(QStringLiteral("Load HeatMAP"), this), "cmd_plotheat");
    frame_heatmap = named(new QFrame(this), "frame_heatmap");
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

    HScroll_time = named(new QScrollBar(Qt::Horizontal, this), "HScroll_time");
    lbl_scan = named(new QLabel(QStringLiteral("Scan[0]: 0m"), this), "lbl_scan");
    // Heard as the time beside it; said before anything reads the bar.
    setSpokenValue(*HScroll_time, lbl_scan->text());
    txt_cframe = named(new QLabel(QStringLiteral("00"), this), "txt_cframe");
    Label_groupsname = named(new QLabel(QStringLiteral("Group Names:"), this), "Label_groupsname");
    combogrup = named(new QListWidget(this), "combogrup");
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
    bmpexporta_csvseq->setVisible(false);
    bmpexporta_seq->setVisible(false);
}

void Frrm_offline::hideViewControls()
{
    cmd_report->hide();
    cmd_plotbar->hide();
    cmd_plotheat->hide();
    cmd_plotheatkin->hide();
    frame_heatmap->hide();
}

void Frrm_offline::Form_Resize()
{
    const QWidget& main = ctx_.host.window();
    MainWindowFrame frame;
    frame.outerSize = main.frameGeometry().size();
    frame.minimized = main.isMinimized();
    if (const std::optional<OfflinePlaces> places = ArrangeOfflineControls(frame))
        applyPlaces(*places);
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
    work_.clearStop();
    const LongWork::Scope loading(work_);
    loadRunning = -1;
    cmd_plotheat->setText(QStringLiteral("Stop"));
    frame_heatmap->hide();
    setBold(cmd_plotheat, true);
    setBold(cmd_plotheatsum, true);
    setBold(cmd_plotheatkin, false);
    setBold(cmd_plotbar, false);
    HScroll_time->hide();
    lbl_scan->hide();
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
    txt_cframe->hide();

    if (loadRunning != -1)
        return;
    if (loaded == WellActivityLoad::Damaged) {
        // It was named; nothing of it is drawn.
        cmd_plotheat->setText(QStringLiteral("Load Heatmap"));
        loadRunning = 0;
        drawRunning = 0;
        return;
    }
    cmd_plotheat->setText(QStringLiteral("Load Heatmap"));
    drawRunning = -1;
    Picreal->canvas().clear();
    drawHeatMapView(0, 1);
    frame_heatmap->show();
    state.plotView = 2;
    loadRunning = 0;
    drawRunning = 0;
}

bool Frrm_offline::focusNextPrevChild(bool next) { return focusNextInReadingOrder(*this, next); }
