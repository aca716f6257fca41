// The main window's side of the well-position calibration: its menu item, the
// "Close" button and the calibration column, connected to the calibration's
// controller, and what the calibration draws around its column.
#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/PlatePicturePanel.h"
#include "acquisition/run/RunController.h"
#include "calibration/WellCalibrationController.h"
#include "calibration/WellGridOverlay.h"
#include "calibration/panels/Frame_calibration.h"
#include "picture/CameraFrameDrawing.h"
#include "plate/geometry/PlateFormat.h"
#include "ui/PanelKeys.h"
#include "ui/PictureBox.h"

#include <QMenu>
#include <QPushButton>

// Gives the well calibration controller reach into the main window through one reference. That
// covers the plate format box, the menu and calibration columns, the plate picture and the camera
// boxes.
class Frm_acquire::WellCalibrationSide final : public WellCalibrationControllerView {
public:
    explicit WellCalibrationSide(Frm_acquire& w) : w_(w) {}

    QString mainFormat() const override { return w_.formatControls.cmb_well; }
    // Opening swaps the menu column for the calibration column and shows "Close"; closing reverses
    // all three. The menu and the calibration column are therefore never shown together.
    void showCalibrationColumn(bool open) override
    {
        w_.frameMenu->setVisible(!open);
        w_.frameCalibration->setVisible(open);
        w_.cmd_menu->setVisible(open);
    }
    void showWellCalibration(const WellCalibrationView& view) override { w_.frameCalibration->showView(view); }
    void clearPlatePicture() override { w_.Picact->canvas().clear(); }
    // The layout for the named format is drawn first, then every well is redrawn over the fresh
    // layout.
    void drawPlate(const QString& format) override
    {
        w_.platePicture->DrawPlateLayout(resolvePlateFormat(format));
        w_.RedrawAllWells();
    }
    // Writes the format into the window's stored controls, then refreshes them so the shown box
    // matches.
    void setMainFormat(const QString& format) override
    {
        w_.formatControls.cmb_well = format;
        w_.showFormatControls();
    }
    void focusMainFormat() override { w_.frameMenu->focusPlateFormat(); }
    void drawWellOverlay(int camera) override
    {
        DrawWellGridOverlay(w_.Picact->canvas(), w_.geometry, camera, int(w_.cameraBoxes.txt_lines.toDouble()),
                            int(w_.cameraBoxes.txt_pix.toDouble()));
        w_.Picact->update();
    }
    void redrawFrameAndOverlay(int camera) override
    {
        // The camera frame is drawn first so that the well overlay lands on top of it.
        DrawCameraFrame(w_.Picact->canvas(), w_.cameraBoxes, w_.frameImage, 2);
        drawWellOverlay(camera);
        w_.Picact->update();
    }

private:
    Frm_acquire& w_;
};

void Frm_acquire::buildWellCalibrationColumn(QWidget* parent)
{
    // Created hidden; showCalibrationColumn shows it only while the calibration column is open.
    cmd_menu = new QPushButton(QStringLiteral("Close"), parent);
    cmd_menu->setObjectName(QStringLiteral("cmd_menu"));
    cmd_menu->hide();
    frameCalibration = new Frame_calibration(parent);
    frameCalibration->hide();
    // The column takes the focus as it opens; "Close" leaves it on Start, back in its column.
    takeFocusWhenOpened(*frameCalibration);
    // Hiding either the column or "Close" sends the focus back to Start, so it does not stay on a
    // widget that has just gone.
    for (QWidget* closing : std::initializer_list<QWidget*>{frameCalibration, cmd_menu})
        handFocusOnWhenHidden(*closing, [this] { frameMenu->focusStart(); });
}

void Frm_acquire::buildWellCalibration()
{
    // This must run after buildWellCalibrationColumn, because it binds the column and connects
    // "Close" to the new controller.
    wellCalibrationSide_ = std::make_unique<WellCalibrationSide>(*this);
    wellCalibrationController_ = std::make_unique<WellCalibrationController>(
        WellCalibrationContext{link(), ctx_.folder, frameWindow(), geometry, state.plateFormat, runs_->work()}, *runs_,
        *wellCalibrationSide_, this);
    frameCalibration->bind(wellCalibrationController_->calibration());
    connect(cmd_menu, &QPushButton::clicked, wellCalibrationController_.get(),
            &WellCalibrationController::cmd_menu_Click);
}

// This needs buildWellCalibration to have run, because the action is connected to the controller
// pointer, which is null before then.
void Frm_acquire::buildWellCalibrationMenu(QMenu* advanced)
{
    QMenu* wellCal = advanced->addMenu(QStringLiteral("Well Format Calibration"));
    wellCal->setObjectName(QStringLiteral("mnwellcal"));
    QAction* calibrate = wellCal->addAction(QStringLiteral("Calibrate position"));
    calibrate->setObjectName(QStringLiteral("mncalibratewell"));
    connect(calibrate, &QAction::triggered, wellCalibrationController_.get(),
            &WellCalibrationController::mncalibratewell_Click);
}
