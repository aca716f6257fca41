#include "advanced/panels/Frm_advance.h"

#include "advanced/AdvancedConsoleController.h"
#include "advanced/AdvancedLedCalibrationController.h"
#include "advanced/AdvancedLedPowerController.h"
#include "advanced/AdvancedPageControls.h"
#include "advanced/AdvancedPageFrames.h"
#include "advanced/AdvancedPageHost.h"
#include "advanced/AdvancedPageLayout.h"
#include "advanced/AdvancedPageWork.h"
#include "advanced/AdvancedPixelSets.h"
#include "advanced/AdvancedPortController.h"
#include "advanced/AdvancedStageController.h"
#include "advanced/AdvancedVideoController.h"
#include "advanced/panels/PageWidgets.h"
#include "advanced/panels/SelectionIndicator.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/ToldTrace.h"
#include "link/port/ModCOMM.h"
#include "plate/panels/Frame_select.h"
#include "ui/DesktopText.h"
#include "ui/PictureBox.h"
#include "ui/PanelKeys.h"
#include "ui/ProgramColours.h"
#include "ui/ScrolledPage.h"
#include "ui/ShapeControl.h"
#include "ui/WheelNeedsFocus.h"
#include "ui/ReadingOrder.h"
#include "ui/WidgetConsole.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using pagewidgets::named;

// The page's text is never smaller than at the smallest arrangement.
constexpr int kSmallestFontPixels = 9;

void place(QWidget* widget, const PagePlace& p)
{
    const int width = p.width < 0 ? widget->width() : p.width;
    const int height = p.height < 0 ? widget->sizeHint().height() : p.height;
    // The page sizes its controls itself, pictures included.
    widget->setMinimumSize(0, 0);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget->setGeometry(p.left, p.top, width, height);
}

// A place in designed pixels as window pixels at the desktop's text.
PagePlace inWindowPixels(const PagePlace& designed, const DesktopText& text)
{
    const QRect at = designedPlace(QRect(designed.left, designed.top, designed.width, designed.height), text);
    return PagePlace{at.x(), at.y(), at.width(), at.height()};
}

} // namespace

Frm_advance::Frm_advance(AdvanceContext context, QWidget* parent) : QWidget(parent), ctx_(std::move(context))
{
    setObjectName(QStringLiteral("Frm_advance"));
    setWindowTitle(QStringLiteral("Acquisition Page"));
    setWindowFlag(Qt::Window); // a window of its own, for the desktop and a screen reader alike
    setAutoFillBackground(true);
    // The controls, the menu bar among them, lie on a page that scrolls when
    // the desktop's text makes the layout larger than the window.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Frm_advance_page"));
    scrolledPage_ = new ScrolledPage(page, this);

    Shape5 = makeWindowPage(*page, 4);
    makePageLine(*page, 4);

    auto* statusLabel = named<QLabel>(page, "lbl_status", QStringLiteral("Status:"));
    auto* status = named<QLineEdit>(page, "txt_status");
    status->setReadOnly(true);
    statusLabel->setBuddy(status);
    named<QLineEdit>(page, "txt_timepass", QStringLiteral("00:00"))->setAccessibleName(QStringLiteral("Elapsed time"));
    txt_in = named<QPlainTextEdit>(page, "txt_in");
    txt_in->setReadOnly(true);
    txt_in->setAccessibleName(QStringLiteral("Communication values"));
    auto* lengthLabel = named<QLabel>(page, "lbl_lenrx", QStringLiteral("Len(Rx) = 0"));
    named<QLabel>(page, "lblrx", QStringLiteral("Rx"))->hide();
    // Its status texts are left in the trace as they are shown.
    console_ = std::make_unique<TracedConsole>(std::make_unique<WidgetConsole>(status, txt_in, lengthLabel),
                                               objectName());
    work_ = std::make_unique<AdvancedPageWork>(
        LinkContext{ctx_.globals, ctx_.comm, ctx_.clock, *console_, ctx_.prompts}, this);

    auto* mainFrame = named<QFrame>(page, "frame_main");
    Picact2 = named<PictureBox>(mainFrame, "Picact2");
    Picact = named<PictureBox>(mainFrame, "Picact");
    Picrealtime = named<PictureBox>(mainFrame, "Picrealtime");
    Picrealtime->setStyleSheet(QStringLiteral("#Picrealtime { border: 1px solid black; }"));
    frames_ = std::make_unique<AdvancedPageFrames>(Picact->canvas());
    // The page shows what its controllers decide through its own views.
    AdvancedFrameView& frameView = *this;
    AdvancedVideoView& videoView = *this;
    AdvancedLedPowerView& ledPowerView = *this;
    AdvancedCalibrationView& calibrationView = *this;
    AdvancedStageView& stageView = *this;
    stage_ = std::make_unique<AdvancedStageController>(*work_, ctx_.stage, stageView, this);
    AdvancedPortView& portView = *this;
    port_ = std::make_unique<AdvancedPortController>(*work_, ctx_.stage, portControls, portView, this);
    video_ = std::make_unique<AdvancedVideoController>(*work_, *frames_, ctx_.folder, frameView, videoView);
    transmitter_ = std::make_unique<AdvancedConsoleController>(*work_, *frames_, frameView);
    ledPower_ = std::make_unique<AdvancedLedPowerController>(*work_, ledPowerView);
    ledCalibrations_ = std::make_unique<AdvancedLedCalibrationController>(
        *work_, *frames_, ctx_.folder,
        AdvancedLedCalibrationController::Views{frameView, ledPowerView, calibrationView});
    // The rectangle mode of the pixel sets takes a press and a release on the picture.
    connect(Picact, &PictureBox::mousePressed, this, [this](Qt::MouseButton, double x, double y) {
        dragStart_ = QPointF(x, y);
    });
    connect(Picact, &PictureBox::mouseReleased, this, [this](Qt::MouseButton, double x, double y) {
        if (dragStart_ && frameSelect)
            advanced::takePixelSetDrag(frameSelect->selection, *dragStart_, QPointF(x, y));
        dragStart_.reset();
    });

    cmd_menu = pagewidgets::button(page, "cmd_menu", QStringLiteral("Close"));
    connect(cmd_menu, &QPushButton::clicked, this, [this] { cmd_menu_Click(); });

    frame_advanced = named<QGroupBox>(page, "frame_advanced", QStringLiteral("Advanced parameters"));
    auto* scroll = new QScrollArea(frame_advanced);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The port box names the port in use, so that a disconnect and a connect
    // open the same port again.
    portControls.txtcom = advancedPortBoxText(ctx_.comm);
    scroll->setWidget(buildDeviceControls());
    auto* frameLayout = new QVBoxLayout(frame_advanced);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->addWidget(scroll);
    // Where the panel must scroll (the smallest arrangements), turning the
    // wheel over "led power:" scrolls it and leaves the power as it was.
    wheelNeedsFocusWithin(frame_advanced);
    // Opened again by its menu item, the panel takes the focus; closed, it leaves it on "Close".
    takeFocusWhenOpened(*frame_advanced);
    handFocusOnWhenHidden(*frame_advanced, [this] { cmd_menu->setFocus(Qt::TabFocusReason); });

    buildMenus();
    Form_Load();
    resize(1280, 800);

    // The button shows the port as it is: closed by the main window's closing, or lost.
    showPortCaption();
    portWatch_ = ctx_.comm.watchPortInUse([this](PortInUseChange) { showPortCaption(); });
    writeOnPage(*this);
}

Frm_advance::~Frm_advance()
{
    ctx_.comm.unwatchPortInUse(portWatch_);
}

void Frm_advance::showPortCaption()
{
    portControls.cmdopen = advancedPortCaption(ctx_.comm.portOpen());
    cmdopen->setText(portControls.cmdopen);
}

void Frm_advance::Form_Load()
{
    txt_led->clear();
    txt_led->addItems(advancedLedListItems());
    txt_led->setCurrentText(kAdvancedLedDefault);
    frame_advanced->show();
    frames_->boxes.txt_speed = advancedCameraSpeed(ctx_.globals.hardwareGeneration);
    showBoxes();
    chkdummy->setChecked(ctx_.comm.dummyMode());
    // The page starts in plain selection; Frame8 switches to the ray search.
    frameSelect->selection.selectionMode = 0;
    frameSelect->show();
    Shape_circle_selection->setFill(selectionIndicatorFill(frameSelect->selection.selectionMode));
}

void Frm_advance::LayoutAdvancedPage()
{
    // The rule lays the page out in designed pixels; at a larger desktop text
    // they are more pixels, and what no longer fits the window scrolls.
    scrolledPage_->setGeometry(rect());
    const DesktopText text = desktopText();
    const ScrolledArea area = scrolledArea(size(), size() - scrolledPage_->size(), scrolledPage_->scrollBarExtent(), text);
    scrolledPage_->setLeastPageSize(area.page);
    const QSize designed = area.designed.toSize();
    const PageUnits units = advancedPageUnits(designed);
    const std::map<QString, PagePlace> places = ::LayoutAdvancedPage(designed);
    followPageFont(designedPixels(advancedPageFontPixels(units), text));
    // The menu bar sits above the laid-out area.
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, std::max({width(), area.page.width(), units.width}), menuHeight);
    QWidget* page = scrolledPage_->page();
    for (const auto& [name, p] : places) {
        QWidget* widget = findChild<QWidget*>(name);
        if (!widget)
            continue;
        PagePlace at = inWindowPixels(p, text);
        if (widget->parentWidget() == page)
            at.top += menuHeight;
        if (name == QLatin1String("Line5"))
            at.height = 4;
        place(widget, at);
    }
    Shape5->lower();
    // The pictures' images follow their boxes; the frame drawn last is drawn again.
    for (PictureBox* picture : {Picact, Picact2, Picrealtime})
        picture->canvas().resize(picture->width(), picture->height());
    fitDeviceControls();
    keepLegible();
    frames_->picture.ResetFramePicture();
}

void Frm_advance::fitDeviceControls()
{
    // The device controls fill their panel without scrolling: the page's text
    // gets smaller, down to its smallest size, until every row fits.
    auto* scroll = frame_advanced->findChild<QScrollArea*>();
    QWidget* controls = scroll ? scroll->widget() : nullptr;
    if (!controls)
        return;
    const int smallest = designedPixels(kSmallestFontPixels, desktopText());
    for (int pixels = font().pixelSize(); pixels > smallest; --pixels) {
        frame_advanced->layout()->activate();
        const QSize room = scroll->maximumViewportSize();
        const QSize needed = controls->minimumSizeHint();
        if (needed.height() <= room.height() && needed.width() <= room.width())
            return;
        followPageFont(pixels - 1);
    }
}

void Frm_advance::followPageFont(int pixels)
{
    QFont pageFont = font();
    if (pageFont.pixelSize() == pixels)
        return;
    pageFont.setPixelSize(pixels);
    setFont(pageFont);
    // A button filled by a style sheet keeps the font it had when filled and
    // no longer follows the page's, so it would draw its caption too large
    // for its row: it is given the page's font.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (!b->styleSheet().isEmpty())
            b->setFont(pageFont);
    }
    // A button may be as narrow as its caption, so a row fits the narrow panel;
    // a row is as high as its text needs, so every row fits the panel's height.
    for (QPushButton* b : frame_advanced->findChildren<QPushButton*>())
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 10);
    const int rowHeight = QFontMetrics(pageFont).height() + 6;
    for (QWidget* w : frame_advanced->findChildren<QWidget*>()) {
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->setMaximumHeight(rowHeight);
    }
}

void Frm_advance::keepLegible()
{
    // "Close" gets the height its caption needs; the panel below gives way.
    const int closeHeight = cmd_menu->fontMetrics().height() + 4;
    if (cmd_menu->height() < closeHeight) {
        const QRect close = cmd_menu->geometry();
        cmd_menu->setGeometry(close.x(), close.y(), close.width(), closeHeight);
        const QRect panel = frame_advanced->geometry();
        const int below = close.y() + closeHeight + 1;
        if (panel.y() < below)
            frame_advanced->setGeometry(panel.x(), below, panel.width(), panel.height() - (below - panel.y()));
    }
    // The reply box ends inside the page's frame, one text line at least.
    const int frameInside = Shape5->y() + Shape5->height() - 4;
    txt_in->setFixedHeight(std::max(txt_in->fontMetrics().height() + 6, frameInside - txt_in->y() - 2));
}

void Frm_advance::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutAdvancedPage();
}

void Frm_advance::showPage()
{
    work_->reopen();
    frame_advanced->show();
    cmd_menu->show();
    show();
    raise();
    activateWindow();
}

void Frm_advance::cmd_menu_Click()
{
    frame_advanced->hide();
    // The page's work is its own: its loop stops at its next step, as when the
    // page closes, and the stage it drives goes off after it. The main window
    // comes forward now, and again over what the work's end brought forward.
    stage_->stop(QStringLiteral("the service page's Close"));
    if (work_->running())
        ctx_.mainWindow.showMainWindow();
    work_->stopWork([this] { ctx_.mainWindow.showMainWindow(); });
}

void Frm_advance::Form_Unload()
{
    ctx_.mainWindow.showMainWindow();
}

void Frm_advance::closeEvent(QCloseEvent* event)
{
    // Nothing of the page may run once it is gone: its timer stops now, a
    // running loop ends at its next step, and the page closes after it.
    stage_->stop(QStringLiteral("the service page closed"));
    if (work_->closeAfterWork([this] { close(); })) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void Frm_advance::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        stage_->stop(QStringLiteral("the service page hidden"));
}

bool Frm_advance::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Frame8 && event->type() == QEvent::MouseButtonPress) {
        Frame8_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool Frm_advance::exchangeRunning() const { return work_->running(); }

FullFrameChoices Frm_advance::frameChoices() const
{
    return FullFrameChoices{chk_halfpixel->isChecked(), chk_cross->isChecked(), chk_exportbmp->isChecked()};
}

void Frm_advance::showBoxes()
{
    for (auto& [box, text] : bound_) {
        if (box->text() != *text)
            box->setText(*text);
    }
}

void Frm_advance::showPicture() { Picact->update(); }

void Frm_advance::showFrame()
{
    showBoxes();
    showPicture();
}

bool Frm_advance::videoTicked() const { return chk_video->isChecked(); }

void Frm_advance::showFullFrameCaption(const QString& caption) { Command_fullframe->setText(caption); }

QString Frm_advance::ledPowerText() const { return txt_led->currentText(); }

void Frm_advance::showLedPower(const QString& power) { txt_led->setCurrentText(power); }

void Frm_advance::focusPage() { activateWindow(); }

bool Frm_advance::focusNextPrevChild(bool next) { return focusNextInReadingOrder(*this, next); }
