#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/PlatePicturePanel.h"
#include "acquisition/blank/BlankController.h"
#include "acquisition/run/RunController.h"
#include "calibration/CameraWindowButton.h"
#include "calibration/TemperatureCalibrationController.h"
#include "calibration/WellCalibrationController.h"
#include "calibration/panels/Frame_calibration.h"
#include "core/Console.h"
#include "core/ToldTrace.h"
#include "flash/PixelMaskUpload.h"
#include "link/commands/StageOwner.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/LinkContext.h"
#include "plate/geometry/CameraLayout.h"
#include "plate/panels/Frame_select.h"
#include "plate/pixelsets/PixelSetSelection.h"
#include "projects/panels/Frame_project.h"
#include "reporting/ReportPanelActions.h"
#include "ui/PictureBox.h"
#include "ui/ProgramColours.h"
#include "ui/ProgramScreen.h"
#include "ui/WidgetConsole.h"
#include "ui/ReadingOrder.h"
#include "ui/ScrolledPage.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The window's first size, before start-up or the user changes it: 12000 x 9000 twips.
constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 600;

} // namespace

Frm_acquire::Frm_acquire(AppContext context, QWidget* parent)
    : QMainWindow(parent), ctx_(std::move(context))
{
    setObjectName(QStringLiteral("Frm_acquire"));
    setWindowTitle(QStringLiteral("Acquisition Page"));
    // Every control without a size of its own is drawn at 8.25 pt sans-serif.
    setFont(programSansFont());

    // No layout manager: the layout rule places every control by name.
    QWidget* central = buildWindowLevel();
    // Its status texts are left in the trace as they are shown.
    console_ = std::make_unique<TracedConsole>(std::make_unique<WidgetConsole>(txt_status, txt_in, lbl_lenrx),
                                               objectName());
    stageOwner_ = std::make_unique<StageOwner>(link(), linkState);
    // Before the panels: the plate picture reads the run's phase.
    buildRunController();
    buildMainArea(central);

    // Command column, and the well calibration column with "Close" in its place.
    frameMenu = new Frame_menu(formatControls, *this, central);
    buildWellCalibrationColumn(central);
    connect(frameMenu, &Frame_menu::cmdreportClicked, this, &Frm_acquire::cmdreport_Click);
    // The boxes config.txt and pjsetup.dat keep are the ones on screen.
    connect(frameMenu, &Frame_menu::lapseEdited, this, [this](const QString& text) { configBoxes.txtlapse = text; });
    connect(frameMenu, &Frame_menu::setPointTextChanged, this,
            [this](const QString& text) { configBoxes.txttemp = text; });

    connect(platePicture, &PlatePicturePanel::plateSizeDrawn, frameCalibration, &Frame_calibration::showPlateSize);
    connect(platePicture, &PlatePicturePanel::groupListChanged, this, [this](const GroupComboList& list) {
        formatControls.combogrup = list;
        frameProject->showGroupList(list);
    });

    fillFormatLists(formatControls, state.plateFormat);
    showFormatControls();

    framePicture = std::make_unique<FramePicture>(Picact->canvas(), cameraBoxes, frameImage);
    // The masks live as long as the window; nothing changes the files behind its back.
    LoadFlashPixelMasks(cameraPixelMask, ctx_.folder);
    frameSelect = new Frame_select(FrameSelectContext{ctx_.folder, ctx_.prompts, *console_, frameImage,
                                                      cameraBoxes.txt_cam, Picact,
                                                      [this](PixelMask& mask) { sendAppliedMask(mask); },
                                                      ctx_.comm.guard().flashWork(),
                                                      [this] { return framePicture->showsFrame(); }},
                                   central);
    frameSelect->hide();

    lbl_lenrx->raise();
    txt_in->raise();
    buildHiddenPanels(central);
    buildRunControls();
    buildTemperatureControls(central);
    buildTemperatureCalibration();
    buildWellCalibration();
    scrolledPage_ = new ScrolledPage(central, this);
    setCentralWidget(scrolledPage_);
    buildMenus();
    resize(kDesignWidth, kDesignHeight);
    LayoutMainWindow();
    buildBlankControls();
    writeOnPage(*central);
}

Frm_acquire::~Frm_acquire()
{
    ctx_.comm.setPortLostHandler({}); // it shows in this window's status line
}

LinkContext& Frm_acquire::link()
{
    if (!link_)
        link_ = std::make_unique<LinkContext>(LinkContext{ctx_.globals, ctx_.comm, ctx_.clock, *console_, prompts_});
    return *link_;
}

void Frm_acquire::closeEvent(QCloseEvent* event)
{
    const auto closeLater = [this] { QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection); };
    if (runs_->closeAfterWork(closeLater, frameMenu->plateFormatText())) {
        event->ignore();
        return;
    }
    // A page's loop or procedure may hold the link between its exchanges: it
    // stops at its next step, and the window closes after its end with the
    // port still its own, so no closing step goes between the loop's commands.
    if (waitsForProcedures_
        || ctx_.comm.guard().endProceduresBesides(*runs_, [this, closeLater] {
               waitsForProcedures_ = false;
               closeLater();
           })) {
        waitsForProcedures_ = true;
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

FormatChoiceContext Frm_acquire::formatChoiceContext()
{
    // The calibration column's plate box is read at the moment of the choice.
    formatControls.cmb_formatplate = frameCalibration->plateBoxText();
    return FormatChoiceContext{ctx_.globals, ctx_.folder, ctx_.prompts, state, geometry, *platePicture};
}

void Frm_acquire::showFormatControls()
{
    frameMenu->showFormatControls();
    frameMenu->setLapseText(configBoxes.txtlapse);
    frameMenu->setSetPointText(configBoxes.txttemp);
    frameCalibration->showFormatBox(formatControls.cmb_formatplate_items, formatControls.cmb_formatplate);
    frameProject->showGroupList(formatControls.combogrup);
    frameProject->showGroupMenu(formatControls.mnopciongrup);
}

FrameWindow Frm_acquire::frameWindow()
{
    return runs_->frameWindow();
}

void Frm_acquire::sendAppliedMask(PixelMask& mask)
{
    uploadPixelMask(link(), ctx_.folder, mask, kAppliedPixelMask);
}

bool Frm_acquire::focusNextPrevChild(bool next) { return focusNextInReadingOrder(*this, next); }
