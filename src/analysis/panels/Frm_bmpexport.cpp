/*
 * Builds and drives the image-sequence page: one well's frame images, played or stepped through,
 * its chemotaxis index plot, and the processing that writes them. The constructor lays the
 * controls on a page of fixed size, then Form_Load fills them for the run folder. showForFormat
 * shows the page and starts Timer1, whose timeout refills the well list from the format code. Play
 * and processing run inside their click handlers; playActive and processBusy let a second click,
 * or closing the page, end them at their next check, and closeEvent marks the page unloaded for
 * its opener.
 */
#include "analysis/panels/Frm_bmpexport.h"

#include "analysis/AnalysisFileErrors.h"
#include "analysis/chemotaxis/ChemotaxisProcessing.h"
#include "analysis/panels/SequencePicture.h"
#include "analysis/sequence/ChemotaxisPictures.h"
#include "analysis/sequence/RawExport.h"
#include "analysis/sequence/SequenceImages.h"
#include "analysis/sequence/SequenceWells.h"
#include "core/Clock.h"
#include "core/DesktopOpener.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "ui/ComboBoxes.h"
#include "ui/DesignedPlaces.h"
#include "ui/ElidedLabel.h"
#include "ui/ReadingOrder.h"
#include "ui/ScrolledPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Where both analysis frames are placed, in twips, converted by PlaceAnalysisFrames.
constexpr int kFrameLeftTwips = 3360;
constexpr int kFrameTopTwips = 5040;
// The designed page and option-frame sizes, grown with the desktop's text before use.
constexpr QSize kPageSize{464, 600};
constexpr QSize kOptionFrameSize{232, 72};

// A box's number: text that is not a number counts as 0.
qint32 boxValue(const QLineEdit* box)
{
    // Values beyond int's range are held at its ends, so "99999999999" reads as 2147483647.
    const double v = textValue(box->text());
    return v >= 2147483647.0 ? 2147483647 : (v <= -2147483648.0 ? qint32(-2147483647 - 1) : qint32(v));
}

QFrame* line(QWidget* parent, QFrame::Shape shape, QRect where)
{
    // A plain frame drawn as a line; its parent owns it.
    auto* l = new QFrame(parent);
    l->setFrameShape(shape);
    l->setGeometry(where);
    return l;
}

} // namespace

Frm_bmpexport::Frm_bmpexport(BmpExportContext context, QWidget* parent) : QWidget(parent), ctx_(std::move(context))
{
    // fitScreenArea sizes the window from this area, so the page stops here without one.
    if (!ctx_.screenArea.isValid())
        qFatal("Frm_bmpexport: the screen's area is required");
    // The controls must exist before Form_Load, which reads and fills them.
    buildControls();
    Form_Load();
}

Frm_bmpexport::~Frm_bmpexport() = default;

void Frm_bmpexport::buildControls()
{
    setObjectName(QStringLiteral("Frm_bmpexport"));
    setWindowTitle(QStringLiteral("BMP_export"));
    setWindowFlag(Qt::Window); // a window of its own, for the desktop and a screen reader alike
    // The controls lie on a page of the designed size, grown with the desktop's
    // text; the window is as large as the page where the screen holds it, and
    // scrolls beyond.
    const DesktopText text = desktopText();
    // Each place is given in designed units and grown by the same desktop text as the page.
    const auto at = [&text](int left, int top, int width, int height) {
        return designedPlace(QRect(left, top, width, height), text);
    };
    const auto point = [&text](int left, int top) {
        return QPoint(designedPixels(left, text), designedPixels(top, text));
    };
    const auto grown = [&text](QSize designed) {
        return QSize(designedPixels(designed.width(), text), designedPixels(designed.height(), text));
    };
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Frm_bmpexport_page"));
    page->setFixedSize(grown(kPageSize));
    // The page is owned by the scroller; the window then takes the page's size, bounded by the
    // screen.
    scrolledPage_ = new ScrolledPage(page, this);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scrolledPage_);
    fitScreenArea();

    Label3 = new QLabel(QStringLiteral("WELL:"), page);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(at(8, 10, 40, 20));
    cmb_well = new QComboBox(page);
    cmb_well->setObjectName(QStringLiteral("cmb_well"));
    // The well box is editable; what is typed is checked in cmb_well_Typed.
    keepWhatIsTyped(cmb_well);
    cmb_well->setEditText(QStringLiteral("A1"));
    cmb_well->setGeometry(at(50, 8, 64, 24));
    Label3->setBuddy(cmb_well);
    cmd_loop = new QPushButton(QStringLiteral("Play"), page);
    cmd_loop->setObjectName(QStringLiteral("cmd_loop"));
    cmd_loop->setGeometry(at(120, 8, 56, 24));
    cmd_menos = new QPushButton(QStringLiteral("<<"), page);
    cmd_menos->setObjectName(QStringLiteral("cmd_menos"));
    cmd_menos->setGeometry(at(180, 8, 32, 24));
    txt_cframe = new QLineEdit(QStringLiteral("1"), page);
    txt_cframe->setObjectName(QStringLiteral("txt_cframe"));
    txt_cframe->setGeometry(at(216, 8, 52, 24));
    txt_cframe->setAccessibleName(QStringLiteral("Frame"));
    Label6 = new QLabel(QStringLiteral("/"), page);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setGeometry(at(268, 8, 12, 24));
    txt_frame = new QLineEdit(QStringLiteral("10"), page);
    txt_frame->setObjectName(QStringLiteral("txt_frame"));
    txt_frame->setGeometry(at(280, 8, 52, 24));
    txt_frame->setAccessibleName(QStringLiteral("Last frame"));
    cmd_mas = new QPushButton(QStringLiteral(">>"), page);
    cmd_mas->setObjectName(QStringLiteral("cmd_mas"));
    cmd_mas->setGeometry(at(336, 8, 32, 24));
    txt_formatowell = new QLineEdit(QStringLiteral("w96f"), page);
    txt_formatowell->setObjectName(QStringLiteral("txt_formatowell"));
    txt_formatowell->setGeometry(at(376, 8, 48, 24));
    // Hidden but kept: showForFormat writes the format code here, and Timer1 and processing read
    // it.
    txt_formatowell->hide();
    txt_formatowell->setAccessibleName(QStringLiteral("Plate format"));

    wellpicture = new SequencePicture(page, kWellPictureSize);
    wellpicture->setObjectName(QStringLiteral("wellpicture"));
    wellpicture->move(point(8, 40));

    cmd_process = new QPushButton(QStringLiteral("Process Files"), page);
    cmd_process->setObjectName(QStringLiteral("cmd_process"));
    cmd_process->setGeometry(at(224, 40, 128, 28));
    chk_3point = new QCheckBox(QStringLiteral("3 point Moving Avrg"), page);
    chk_3point->setObjectName(QStringLiteral("chk_3point"));
    chk_3point->setGeometry(at(224, 76, 232, 20));
    chk_grey = new QCheckBox(QStringLiteral("grey_back"), page);
    chk_grey->setObjectName(QStringLiteral("chk_grey"));
    chk_grey->setChecked(true);
    chk_grey->setGeometry(at(224, 100, 232, 20));
    chk_redcross = new QCheckBox(QStringLiteral("red_cross"), page);
    chk_redcross->setObjectName(QStringLiteral("chk_redcross"));
    chk_redcross->setChecked(true);
    chk_redcross->setGeometry(at(224, 124, 232, 20));
    Label5 = new QLabel(
        QStringLiteral("CI = A - B / (A + B) where A is spot location. CI positive=atractant, CI negative= repelent"),
        page);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5->setGeometry(at(224, 156, 232, 96));

    Label2 = new QLabel(QStringLiteral("Chemotaxis Index"), page);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(at(224, 304, 112, 24));
    cmb_analysis = new QComboBox(page);
    cmb_analysis->setObjectName(QStringLiteral("cmb_analysis"));
    cmb_analysis->setGeometry(at(336, 304, 120, 24));
    Label2->setBuddy(cmb_analysis);

    frame_2sides = new QFrame(page);
    frame_2sides->setObjectName(QStringLiteral("frame_2sides"));
    frame_2sides->setFrameShape(QFrame::Box);
    frame_2sides->resize(grown(kOptionFrameSize));
    frame_4sides = new QFrame(page);
    frame_4sides->setObjectName(QStringLiteral("frame_4sides"));
    frame_4sides->setFrameShape(QFrame::Box);
    frame_4sides->resize(grown(kOptionFrameSize));
    // Options 1 to 4 form the sides group and 5 to 6 the quadrants group, each with its option
    // number as id; entry 0 of the arrays is unused.
    sidesGroup = new QButtonGroup(this);
    sidesGroup->setObjectName(QStringLiteral("sidesGroup"));
    quadrantsGroup = new QButtonGroup(this);
    quadrantsGroup->setObjectName(QStringLiteral("quadrantsGroup"));
    const std::array<QString, 7> captions{QString(),           QStringLiteral("X.Right"), QStringLiteral("X.Left"),
                                          QStringLiteral("Y.Top"), QStringLiteral("Y.Bottom"), QStringLiteral("QLeft"),
                                          QStringLiteral("Qright")};
    const std::array<QPoint, 7> places{QPoint(), QPoint(8, 10), QPoint(120, 10), QPoint(8, 40), QPoint(120, 40),
                                       QPoint(8, 40), QPoint(8, 10)};
    for (int i = 1; i <= 6; ++i) {
        QFrame* panel = i <= 4 ? frame_2sides : frame_4sides;
        auto* option = new QRadioButton(captions[size_t(i)], panel);
        option->setObjectName(QStringLiteral("option_axis%1").arg(i));
        option->move(point(places[size_t(i)].x(), places[size_t(i)].y()));
        (i <= 4 ? sidesGroup : quadrantsGroup)->addButton(option, i);
        option_axis[size_t(i)] = option;
        connect(option, &QRadioButton::clicked, this, [this, i] { option_axis_Click(i); });
    }
    // Option 1, X.Right, is the starting choice of the 2 Sides panel.
    option_axis[1]->setChecked(true);
    // The quadrants drawn beside their options.
    auto* well = new QFrame(frame_4sides);
    well->setFrameShape(QFrame::Box);
    well->setGeometry(at(150, 8, 56, 56));
    line(frame_4sides, QFrame::HLine, at(150, 35, 56, 2));
    line(frame_4sides, QFrame::VLine, at(177, 8, 2, 56));
    frame_4sides->hide();

    Picture_progress = new SequencePicture(page, kProgressPictureSize);
    Picture_progress->setObjectName(QStringLiteral("Picture_progress"));
    Picture_progress->move(point(8, 416));
    // The second progress picture lies on the first, hidden, and is drawn by processing through
    // its canvas.
    Picture_progress2 = new SequencePicture(page, kProgressPictureSize);
    Picture_progress2->setObjectName(QStringLiteral("Picture_progress2"));
    Picture_progress2->move(point(8, 416));
    Picture_progress2->hide();

    // The run folder's end names the run: a long path loses its start, never its end.
    lbl_name = new ElidedLabel(QStringLiteral("Project"), Qt::ElideLeft, page);
    lbl_name->setObjectName(QStringLiteral("lbl_name"));
    lbl_name->setGeometry(at(8, 572, 448, 20));

    // Single shot: each showForFormat restarts it, so the well list is refilled 500 ms after the
    // latest call.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    mn_advanced = menuBar->addMenu(QStringLiteral("Advanced"));
    mn_advanced->setObjectName(QStringLiteral("mn_advanced"));
    mn_export_rawbmp = mn_advanced->addAction(QStringLiteral("Export Raw files"));
    mn_export_rawbmp->setObjectName(QStringLiteral("mn_export_rawbmp"));
    // The Advanced menu and its raw-export action exist only for their slot; neither is shown.
    mn_advanced->menuAction()->setVisible(false);
    menuBar->hide(); // no menu of the page is shown

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(cmb_well, &QComboBox::activated, this, [this] { cmb_well_Click(); });
    // A typed well is taken when editing ends, not on each key.
    connect(cmb_well->lineEdit(), &QLineEdit::editingFinished, this, [this] { cmb_well_Typed(); });
    connect(cmb_analysis, &QComboBox::activated, this, [this] { cmb_analysis_Click(); });
    connect(chk_3point, &QCheckBox::clicked, this, [this] { chk_3point_Click(); });
    connect(cmd_loop, &QPushButton::clicked, this, [this] { cmd_loop_Click(); });
    connect(cmd_mas, &QPushButton::clicked, this, [this] { cmd_mas_Click(); });
    connect(cmd_menos, &QPushButton::clicked, this, [this] { cmd_menos_Click(); });
    connect(cmd_process, &QPushButton::clicked, this, [this] { cmd_process_Click(); });
    connect(mn_export_rawbmp, &QAction::triggered, this, [this] { mn_export_rawbmp_Click(); });
}

// Example: a 464 by 600 page on an area 500 high scrolls upward and downward, so the window gains
// a scroll bar's width, then is cut to 500 high.
void Frm_bmpexport::fitScreenArea()
{
    // As large as the page where the screen holds it; a side it cannot hold
    // scrolls, and the scroll bar across it takes room beside the page.
    const QSize page = scrolledPage_->page()->size();
    const QSize area = ctx_.screenArea.size();
    QSize window = page;
    if (page.height() > area.height())
        window.rwidth() += scrolledPage_->scrollBarExtent();
    // Growing the width can itself make the window too wide, which adds a horizontal bar's height.
    if (window.width() > area.width())
        window.rheight() += scrolledPage_->scrollBarExtent();
    setFixedSize(window.boundedTo(area));
}

void Frm_bmpexport::Form_Load()
{
    // All folders the page reads come from this copy of the run folder.
    pageRunFolder_ = ctx_.runFolder;
    playActive = false;
    cmd_loop->setText(QStringLiteral("Play"));
    cmb_well->setEditText(QStringLiteral("A1"));

    // Unticked at load: the 1-scan folder is the one listed.
    txt_frame->setText(QString::number(lastFrameNumber(imagesFolder(), QStringLiteral("A1"))));

    PlaceAnalysisFrames();
    cmb_analysis->clear();
    cmb_analysis->addItems({QStringLiteral("2 Sides"), QStringLiteral("Quadrant")});
    cmb_analysis->setCurrentIndex(0);
    // Shows the 2 Sides panel and checks option 1, loading its index plot.
    cmb_analysis_Click();

    processBusy = 0;
    cmd_process->setText(QStringLiteral("Process Files"));
    // Loads frame 1 of A1 and its index plot, and records A1 as the shown well.
    cmb_well_Click();

    lbl_name->setText(pageRunFolder_);
    // Repainted at once so the folder shows before any long work that follows.
    lbl_name->repaint();
}

void Frm_bmpexport::showForFormat(const QString& formatCode)
{
    txt_formatowell->setText(formatCode);
    show();
    raise();
    activateWindow();
    // The format code is in place before the timer refills the well list from it.
    Timer1->start();
}

void Frm_bmpexport::PlaceAnalysisFrames()
{
    // Both frames share one place; only one of them is visible at a time.
    const QPoint at(twipsToPixels(kFrameLeftTwips), twipsToPixels(kFrameTopTwips));
    frame_2sides->move(at);
    frame_4sides->move(at);
}

QString Frm_bmpexport::imagesFolder() const
{
    // The ticked box selects the folder of moving-averaged images.
    return sequenceImagesFolder(pageRunFolder_, chk_3point->isChecked());
}

OptionSelection Frm_bmpexport::optionSelection() const
{
    // Value-initialized, so entry 0, which no option sets, stays false.
    OptionSelection selected{};
    for (int i = 1; i <= 6; ++i)
        selected[size_t(i)] = option_axis[size_t(i)]->isChecked();
    return selected;
}

QString Frm_bmpexport::selectedIndexName() const
{
    return chemotaxisIndexName(cmb_analysis->currentIndex(), optionSelection());
}

bool Frm_bmpexport::showFrame(qint32 frame)
{
    // A missing image gives an empty path, and the picture is not loaded.
    const QString path = existingImage(imagesFolder(), frameImageName(cmb_well->currentText(), frame));
    return !path.isEmpty() && wellpicture->load(path);
}

bool Frm_bmpexport::showIndexPlot(const QString& indexName)
{
    const QString path = existingImage(imagesFolder(), indexPlotName(indexName, cmb_well->currentText()));
    return !path.isEmpty() && Picture_progress->load(path);
}

void Frm_bmpexport::Timer1_Timer()
{
    Timer1->stop();
    // Refills the list and resets the text to A1 without loading its pictures; the well shown
    // stays until a pick.
    const QStringList wells = sequenceWellList(txt_formatowell->text());
    cmb_well->clear();
    cmb_well->addItems(wells);
    cmb_well->setEditText(QStringLiteral("A1"));
    cmb_well->repaint();
}

void Frm_bmpexport::cmb_well_Click()
{
    // Remembered so that cmb_well_Typed can tell a new well from the one already shown.
    shownWell_ = cmb_well->currentText();
    wellpicture->clearAll();
    Picture_progress->clearAll();
    txt_cframe->setText(QStringLiteral("1"));
    // A well without frame images shows no index plot either.
    const QString indexName = showFrame(1) ? selectedIndexName() : QString();
    showIndexPlot(indexName);
}

void Frm_bmpexport::cmb_well_Typed()
{
    const QString typed = cmb_well->currentText();
    // Return both picks an entry and ends editing, so the second call finds the well already
    // shown.
    if (typed == shownWell_)
        return; // nothing new, or the pick that Return made has run
    // Exact, case-sensitive match: "a1" is not taken for "A1".
    const int entry = cmb_well->findText(typed);
    if (entry >= 0) {
        cmb_well->setCurrentIndex(entry);
        cmb_well_Click();
        return;
    }
    // The box names the well shown again before it says why.
    cmb_well->setEditText(shownWell_);
    // An empty entry is reset quietly, without a message.
    if (!typed.trimmed().isEmpty())
        ctx_.prompts.message(QStringLiteral("The well ") + typed + QStringLiteral(" is not in the list: the page stays on ") +
                             shownWell_ + QLatin1Char('.'));
}

void Frm_bmpexport::cmb_analysis_Click()
{
    const bool sides = cmb_analysis->currentIndex() == 0;
    frame_2sides->setVisible(sides);
    frame_4sides->setVisible(!sides);
    // Option 1 (X.Right) for 2 Sides, option 5 (QLeft) for Quadrant, so the new panel always has a
    // choice.
    const int option = sides ? 1 : 5;
    option_axis[size_t(option)]->setChecked(true);
    option_axis_Click(option);
}

void Frm_bmpexport::option_axis_Click(int)
{
    // Each option only changes which index plot is shown; the frame stays.
    showIndexPlot(selectedIndexName()); // a missing plot leaves the picture as it is
}

void Frm_bmpexport::chk_3point_Click()
{
    // A message only when ticking; unticking says nothing.
    if (chk_3point->isChecked())
        ctx_.prompts.message(QStringLiteral("It is reccomended > 3h acquisition to use this setup"));
}

void Frm_bmpexport::cmd_loop_Click()
{
    // A second click only clears the flag; the loop below ends and resets the caption.
    if (playActive) {
        playActive = false; // the running loop ends at its next check
        return;
    }
    wellpicture->clearAll();
    qint32 n = 0;
    playActive = true;
    cmd_loop->setText(QStringLiteral("Stop"));
    // The last frame is read again each pass, so changing txt_frame during play moves the end.
    // Play starts at frame 0, while a well pick starts at 1.
    while (playActive && n <= boxValue(txt_frame)) {
        txt_cframe->setText(QString::number(n));
        // The pause and event handling come only after a frame that shows; missing frames are
        // passed at once. processEvents is what lets the Stop click and close reach playActive.
        if (showFrame(n)) {
            ctx_.clock.processEvents();
            ctx_.clock.sleepMs(100);
        }
        // Stops at int's largest value instead of stepping past it.
        if (n == 2147483647)
            break;
        ++n;
    }
    playActive = false;
    cmd_loop->setText(QStringLiteral("Play"));
}

void Frm_bmpexport::cmd_mas_Click()
{
    const qint32 current = boxValue(txt_cframe);
    // Example: at frame 10 of 10 nothing happens; at 9 frame 10 is shown.
    if (boxValue(txt_frame) <= current)
        return;
    wellpicture->clearAll();
    txt_cframe->setText(QString::number(current + 1));
    showFrame(current + 1);
}

void Frm_bmpexport::cmd_menos_Click()
{
    const qint32 current = boxValue(txt_cframe);
    // Frame 0 is the lowest reachable, as in Play.
    if (current < 1)
        return;
    wellpicture->clearAll();
    txt_cframe->setText(QString::number(current - 1));
    showFrame(current - 1);
}

void Frm_bmpexport::mn_export_rawbmp_Click()
{
    const RawExport exported = exportRawSamples(pageRunFolder_);
    // A failed write names 1.csv in the export folder as the file that could not be written.
    if (exported == RawExportResult::WriteFailed)
        ctx_.prompts.message(analysisWriteError(QStringLiteral("error file"),
                                                QDir(rawExportFolder(pageRunFolder_)).filePath(QStringLiteral("1.csv"))));
    if (exported == RawExportResult::Damaged)
        ctx_.prompts.message(exported.source.damageText() + QStringLiteral(" Nothing was exported."));
    // Any result other than Written ends here, after at most one message.
    if (exported.result != RawExportResult::Written)
        return;
    ctx_.prompts.message(QStringLiteral("done"));
    // The trailing slash opens the folder itself.
    ctx_.opener.open(rawExportFolder(pageRunFolder_) + QLatin1Char('/'));
}

void Frm_bmpexport::closeEvent(QCloseEvent* event)
{
    // Loops running inside a click end at their next check.
    playActive = false;
    // Zero tells the running processing, through ProcessingProgress::running, to stop.
    processBusy = 0;
    Timer1->stop();
    // Read by BmpExportOpener, which discards this page and builds a new one on the next call.
    unloaded_ = true;
    QWidget::closeEvent(event);
}

// Lets processing poll the stop flag and show its well, scans and pictures on this page while it
// runs.
class Frm_bmpexport::ProcessingProgress final : public ChemotaxisProgress {
public:
    explicit ProcessingProgress(Frm_bmpexport& page) : page_(page) {}
    // -1 is the running state set by cmd_process_Click; any other value means stop.
    bool running() const override { return page_.processBusy == -1; }
    void showWell(const QString& well) override { page_.cmb_well->setEditText(well); }
    void showLastScan(qint32 scan) override { page_.txt_frame->setText(QString::number(scan)); }
    void showScan(qint32 scan) override { page_.txt_cframe->setText(QString::number(scan)); }
    void refresh() override
    {
        page_.wellpicture->refresh();
        page_.Picture_progress->refresh();
        page_.Picture_progress2->refresh();
    }

private:
    Frm_bmpexport& page_;
};

void Frm_bmpexport::cmd_process_Click()
{
    // A click while busy is a stop request for the processing still running below on the stack.
    if (processBusy != 0) {
        processBusy = 0; // the running processing stops at its next check
        cmd_process->setText(QStringLiteral("Process Files"));
        return;
    }
    processBusy = -1;
    cmd_process->setText(QStringLiteral("Stop processing"));
    Picture_progress->clearAll();
    wellpicture->clearAll();
    wellpicture->repaint();

    ChemotaxisSettings settings;
    settings.runFolder = pageRunFolder_;
    settings.formatCode = txt_formatowell->text();
    settings.fileType = ctx_.reportChoices.fileType();
    settings.divider = ctx_.reportChoices.divider();
    settings.threePoint = chk_3point->isChecked();
    settings.analysisIndex = cmb_analysis->currentIndex();
    settings.options = optionSelection();
    settings.grey = chk_grey->isChecked();
    settings.redCross = chk_redcross->isChecked();
    settings.decimalSeparator = systemDecimalSeparator();
    settings.locale = QLocale();

    // Lives only for this call; processChemotaxis reports through it until it returns.
    ProcessingProgress shown(*this);
    ChemotaxisView view{wellpicture->canvas(), Picture_progress->canvas(), Picture_progress2->canvas(), shown};
    ChemotaxisServices services{ctx_.clock, ctx_.prompts, ctx_.opener, ctx_.freeSpace};
    processChemotaxis(settings, view, services);

    // Reset after processing returns, whether it finished or was stopped.
    cmd_process->setText(QStringLiteral("Process Files"));
    processBusy = 0;
}

// Tab moves through the controls in reading order, not in the order they were created.
bool Frm_bmpexport::focusNextPrevChild(bool next) { return focusNextInReadingOrder(*this, next); }
