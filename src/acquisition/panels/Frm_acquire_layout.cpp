// The main window's controls at window level and in its main area, and the layout
// rule applied to them on every resize.
#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/layout/MainWindowLayout.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/MainWindowLayoutApply.h"
#include "acquisition/panels/PlatePicturePanel.h"
#include "acquisition/panels/frm_confirmacq.h"
#include "calibration/panels/frameblank.h"
#include "calibration/panels/frm_calibrate.h"
#include "calibration/panels/frmtempcal.h"
#include "flash/panels/frame_flash.h"
#include "plate/panels/Frame_select.h"
#include "projects/panels/Frame_project.h"
#include "projects/panels/frame_group.h"
#include "projects/panels/frame_offline.h"
#include "reporting/panels/Frm_report.h"
#include "ui/DesignedPlaces.h"
#include "ui/PanelKeys.h"
#include "ui/ProgramColours.h"
#include "ui/PictureBox.h"
#include "ui/ScrolledPage.h"
#include "ui/ShapeControl.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// Designed sizes (twips) the rule leaves alone.
constexpr double kStripLabelHeight = 285;
constexpr double kTimeBoxHeight = 405;
constexpr double kStatusHeight = 315;
constexpr double kCommunicationWidth = 1815;
constexpr double kCommunicationHeight = 1095;
constexpr double kPageBorder = 4; // pixels, as the page rectangle's border width
// The plate picture's size (pixels) until the rule sizes it.
constexpr int kPicactWidth = 480;
constexpr int kPicactHeight = 640;

PictureBox* pictureBox(const char* name, QWidget* parent)
{
    auto* box = new PictureBox(parent, 1, 1);
    box->setObjectName(QLatin1String(name));
    box->setSizedByLayout();
    return box;
}

template <typename W>
W* hiddenControl(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    widget->hide();
    return widget;
}

} // namespace

QWidget* Frm_acquire::buildWindowLevel()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Frm_acquire_client"));

    Shape5 = makeWindowPage(*central, kPageBorder);
    Line5 = makePageLine(*central, 4);

    lbl_myserial = designed(new QLabel(QStringLiteral("SN10"), central), "lbl_myserial", 0, 0, 0, kStripLabelHeight);
    lbl_myserial->hide(); // start-up shows "SN" and the number, or "Offline"
    lbl_status = designed(new QLabel(QStringLiteral("Status:"), central), "lbl_status", 0, 0, 0, kStripLabelHeight);
    txt_status = designed(new QLineEdit(central), "txt_status", 0, 0, 0, kStatusHeight);
    txt_status->setReadOnly(true);
    lbl_status->setBuddy(txt_status);
    txt_timepass = designed(new QLineEdit(QStringLiteral("00:00"), central), "txt_timepass", 0, 0, 0, kTimeBoxHeight);
    setPointSize(txt_timepass, 12);
    txt_timepass->setReadOnly(true);
    txt_timepass->setAccessibleName(QStringLiteral("Elapsed time"));
    lblrx = hiddenControl(new QLabel(QStringLiteral("Rx"), central), "lblrx");

    // Shown and hidden by "Show Communication values".
    lbl_lenrx = hiddenControl(new QLabel(QStringLiteral("Len(Rx) = 0"), central), "lbl_lenrx");
    lbl_lenrx->resize(twipsToPixels(kCommunicationWidth), twipsToPixels(kStripLabelHeight));
    txt_in = hiddenControl(new QPlainTextEdit(central), "txt_in");
    txt_in->setReadOnly(true);
    txt_in->setAccessibleName(QStringLiteral("Communication values"));
    txt_in->resize(txt_in->width(), twipsToPixels(kCommunicationHeight));
    return central;
}

void Frm_acquire::buildMainArea(QWidget* parent)
{
    frame_main = new QWidget(parent);
    frame_main->setObjectName(QStringLiteral("frame_main"));
    Picturehide = hiddenControl(new PictureBox(frame_main, twipsToPixels(2295), twipsToPixels(855)), "Picturehide");
    new frame_offline(frame_main); // the saved-data page's list; this window never shows it
    Picrealtime = pictureBox("Picrealtime", frame_main);
    Picrealtime->setBorder(true);
    // In place of the group column from the run confirmation until the run ends.
    Picact2 = pictureBox("Picact2", frame_main);
    Picact2->hide();
    Picact = new PictureBox(frame_main, kPicactWidth, kPicactHeight);
    Picact->setObjectName(QStringLiteral("Picact"));
    Picact->setSizedByLayout();
    platePicture = new PlatePicturePanel(state, runPhase(), ctx_.globals.groups, *Picact, *this);
    buildGroupPanel(frame_main);
}

void Frm_acquire::buildHiddenPanels(QWidget* parent)
{
    // Left from an older design; nothing shows it.
    Frame1 = hiddenControl(new QGroupBox(QStringLiteral("Frame1"), parent), "Frame1");
    designedSize(Frame1, 5175, 1695);
    auto* acquisitionMode = hiddenControl(new QComboBox(Frame1), "cmb_acqmode");
    auto* analysisMode = hiddenControl(new QComboBox(Frame1), "cmb_mode");
    designed(new QListWidget(Frame1), "lstwell", 120, 600, 2415, 975)->setAccessibleName(QStringLiteral("Wells"));
    designed(new QListWidget(Frame1), "lstchannel", 2640, 600, 2415, 975)->setAccessibleName(QStringLiteral("Channels"));
    hiddenControl(new QLabel(QStringLiteral("Acquisition:"), Frame1), "Label_acq")->setBuddy(acquisitionMode);
    hiddenControl(new QLabel(QStringLiteral("Analysis mode:"), Frame1), "Label_analysis")->setBuddy(analysisMode);

    // The overlays, over everything else, each hidden until its operation shows it.
    buildFlashPanel(parent);
    blankPanel = new frameblank(parent);
    autocalibrationPanel = new frm_calibrate(parent);
    autocalibrationPanel->hide();
    tempCalibrationPanel = new frmtempcal(parent);
    buildReportPanel(parent)->hide();
    confirmPanel = new frm_confirmacq(parent);
    for (QWidget* overlay : std::initializer_list<QWidget*>{flashPanel, blankPanel, autocalibrationPanel, tempCalibrationPanel,
                                                           reportPanel, confirmPanel, frameSelect}) {
        overlay->setAutoFillBackground(true); // opaque over the plate picture
        overlay->raise();
    }
    // A panel that closes with the focus on it hands the focus to what comes
    // next: the report's to Report, the others' to Start, which is STOP once
    // the run the panel started goes on. The blank, temperature calibration
    // and flash panels, opened amid any control (a menu, "Read Blank", the
    // blank's date), give it back to where the user was; Start when that is
    // gone, and the blank's run takes it to STOP as it starts.
    handFocusOnWhenHidden(*reportPanel, [this] { frameMenu->focusReport(); });
    for (QWidget* overlay : std::initializer_list<QWidget*>{confirmPanel, frameSelect})
        handFocusOnWhenHidden(*overlay, [this] { frameMenu->focusStart(); });
    for (QWidget* overlay : std::initializer_list<QWidget*>{blankPanel, tempCalibrationPanel, flashPanel})
        giveFocusBackWhenHidden(*overlay, [this] { frameMenu->focusStart(); });
}

void Frm_acquire::LayoutMainWindow()
{
    if (isMinimized())
        return;
    // The rule lays the window out in designed twips; at a larger desktop text
    // they are more pixels, and what no longer fits the window scrolls.
    const QSize outer = frameGeometry().size();
    const ScrolledArea area = scrolledArea(outer, outer - scrolledPage_->size(), scrolledPage_->scrollBarExtent(),
                                           desktopText());
    scrolledPage_->setLeastPageSize(area.page);
    const MainWindowLayout layout =
        ::LayoutMainWindow(area.designed.width() * kTwipsPerPixel, area.designed.height() * kTwipsPerPixel);
    applyMainWindowLayout(*scrolledPage_->page(), layout);
    if (layoutRedrawsPlate(runPhase().holdsWindow(), !autocalibrationPanel->isHidden(), !frameMenu->isHidden(),
                           !Picact->isHidden())) {
        Picact->fitCanvas();
        platePicture->DrawPlateLayout(resolvePlateFormat(state.plateFormat));
    }
}

void Frm_acquire::Form_Resize()
{
    LayoutMainWindow();
    if (!runPhase().holdsWindow())
        RedrawAllWells();
}

void Frm_acquire::RedrawAllWells()
{
    for (int well : redrawAllWellsOrder(state.plateRows, state.plateColumns))
        platePicture->DrawWellGroupOverlay(well);
}

void Frm_acquire::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Frm_acquire::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimising and restoring resize the window without a resize event.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}
