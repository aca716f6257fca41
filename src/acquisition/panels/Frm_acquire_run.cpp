// The main window's run controls: "Start" / "STOP" / "Play" / "New", the
// confirmation panel and the pictures a run draws, connected to the run
// controller, which decides what they show.
#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/panels/Frame_light.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frame_tcycle.h"
#include "acquisition/panels/PlatePicturePanel.h"
#include "acquisition/panels/frm_confirmacq.h"
#include "acquisition/run/RunController.h"
#include "calibration/panels/Frame_calibration.h"
#include "calibration/panels/frm_calibrate.h"
#include "calibration/panels/frmtempcal.h"
#include "projects/panels/Frame_project.h"
#include "projects/panels/frame_group.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

class Frm_acquire::RunSide final : public RunControllerView {
public:
    explicit RunSide(Frm_acquire& w) : w_(w) {}

    QString lapseText() const override { return w_.frameMenu->lapseText(); }
    QString plateFormatText() const override { return w_.frameMenu->plateFormatText(); }
    QString setPointText() const override { return w_.frameMenu->setPointText(); }
    bool temperatureTicked() const override { return w_.frameMenu->temperatureTicked(); }
    bool saveRawData() const override { return w_.chk_saveraw && w_.chk_saveraw->isChecked(); }
    QString calibrationPlateFormat() const override { return w_.frameCalibration->plateBoxText(); }
    LightBoxes lightBoxes() const override { return w_.lightBoxes(); }
    void showLightIndicator(const LightIndicator& indicator) override { w_.frameLight->showLightIndicator(indicator); }

    void setLapseText(const QString& text) override
    {
        w_.frameMenu->setLapseText(text);
        w_.configBoxes.txtlapse = text; // the box config.txt and the next format choice keep
    }
    void focusLapse() override { w_.frameMenu->focusLapse(); }
    void focusPlateFormat() override { w_.frameMenu->focusPlateFormat(); }
    void enableReport() override { w_.frameMenu->enableReport(); }
    void showStartButton(RunPhase::Phase phase) override
    {
        w_.frameMenu->showRunPhase(phase);
        w_.frameMenu->showStartCaption();
    }
    void showRunPhase(RunPhase::Phase phase) override
    {
        w_.frameMenu->showRunPhase(phase);
        // The group column while idle; the live picture in its place from the
        // confirmation on, and still after a run's end until "New".
        if (phase == RunPhase::Phase::Idle) {
            w_.frameGroup->show();
            w_.Picact2->hide();
        } else if (phase == RunPhase::Phase::Confirming || phase == RunPhase::Phase::Running) {
            w_.frameGroup->hide();
            w_.Picact2->show();
        }
    }
    void showTemperatureOff() override { w_.frameMenu->showTemperature(QStringLiteral("Temperature"), kLampOff); }
    void showTemperature(const TemperatureView& view, bool setPointChanged) override
    {
        Frame_menu& menu = *w_.frameMenu;
        menu.showTemperature(view.caption, view.lamp);
        menu.setTemperatureTicked(view.boxTicked);
        if (setPointChanged && menu.setPointText() != view.setPointText)
            menu.setSetPointText(view.setPointText);
        w_.frameTcycle->showView(view);
        w_.tempCalibrationPanel->showReadings(view.sensorText, view.currentText);
        w_.frameTcycle->setVisible(view.cycleMenuChecked);
    }
    void unlockPulseInputs() override { w_.frameLight->unlockPulseBoxes(); }
    void hideAutocalibration() override { w_.autocalibrationPanel->hide(); }
    void setAutocalibrationCaption(const QString& text) override { w_.autocalibrationPanel->setCaption(text); }
    void refreshProjectList() override { w_.frameProject->cmb_project_Click(); }
    void focusMainWindow() override { w_.activateWindow(); }
    void showElapsedTime(const QString& text) override { w_.txt_timepass->setText(text); }
    void showCameraButtons(int grey) override { w_.showCameraButtons(grey); }
    void whitenCameraButton(int button) override { w_.frameCalibration->whitenCameraButton(button); }
    void reportRun() override { w_.cmdreport_Click(); }

    QString confirmedProjectName() const override { return w_.confirmPanel->projectName(); }
    QString confirmedAcquisitionName() const override { return w_.confirmPanel->acquisitionName(); }
    void setConfirmationNames(const QString& project, const QString& acquisition) override
    {
        w_.confirmPanel->setNames(project, acquisition);
    }
    void setConfirmationAcquisitionName(const QString& acquisition) override
    {
        w_.confirmPanel->setAcquisitionName(acquisition);
    }
    void lockConfirmationNames(bool locked) override { w_.confirmPanel->lockNames(locked); }
    bool referenceTicked() const override { return w_.confirmPanel->referenceTicked(); }
    void setReferenceTicked(bool ticked) override { w_.confirmPanel->setReferenceTicked(ticked); }
    void offerReference(bool offered) override { w_.confirmPanel->offerReference(offered); }
    void lockReferenceChoice(bool locked) override { w_.confirmPanel->lockReferenceChoice(locked); }
    void showConfirmation() override
    {
        w_.confirmPanel->show();
        w_.confirmPanel->raise();
    }
    void focusAcquisitionName() override { w_.confirmPanel->focusAcquisitionName(); }
    void hideConfirmation() override { w_.confirmPanel->hide(); }

    PictureCanvas& plateCanvas() override { return w_.Picact->canvas(); }
    PictureCanvas& liveCanvas() override { return w_.Picact2->canvas(); }
    PictureCanvas& realtimeCanvas() override { return w_.Picrealtime->canvas(); }
    void refreshPlate() override { w_.Picact->update(); }
    void refreshLive() override { w_.Picact2->update(); }
    void refreshRealtime() override { w_.Picrealtime->update(); }
    void clearLivePictures() override
    {
        for (PictureBox* picture : {w_.Picact2, w_.Picrealtime}) {
            picture->fitCanvas();
            picture->canvas().clear();
            picture->update();
        }
    }
    void drawPlateLayout(const QString& format) override
    {
        w_.platePicture->DrawPlateLayout(resolvePlateFormat(format));
    }
    void redrawAllWells() override { w_.RedrawAllWells(); }
    FrameView& framePicture() override { return shownFrames_; }

private:
    // Each frame drawn on the plate picture is shown as it comes, not at the next repaint.
    struct ShownFrames final : FrameView {
        explicit ShownFrames(Frm_acquire& w) : w_(w) {}
        void showFrame(int camera, int lines, int pixels) override
        {
            w_.framePicture->showFrame(camera, lines, pixels);
            w_.Picact->update();
        }
        Frm_acquire& w_;
    };

    Frm_acquire& w_;
    ShownFrames shownFrames_{w_};
};

void Frm_acquire::buildRunController()
{
    runSide_ = std::make_unique<RunSide>(*this);
    runs_ = std::make_unique<RunController>(RunControllerContext{ctx_.globals, ctx_.folder, ctx_.clock, prompts_,
                                                                 ctx_.comm, link(), linkState, *console_, state,
                                                                 geometry, cameraBoxes, frameImage, formatControls,
                                                                 colourTable},
                                            *runSide_, this);
}

void Frm_acquire::buildRunControls()
{
    RunController& runs = *runs_;
    connect(frameMenu, &Frame_menu::cmdPlayClicked, &runs, &RunController::cmdPlay_Click);
    connect(frameMenu, &Frame_menu::lapseChanged, &runs, &RunController::txtlapse_Change);
    connect(confirmPanel, &frm_confirmacq::playClicked, &runs, &RunController::cmd_playacq_Click);
    connect(confirmPanel, &frm_confirmacq::cancelClicked, &runs, &RunController::cmd_cancelacq_Click);
    connect(confirmPanel, &frm_confirmacq::internalReferenceClicked, &runs, &RunController::chk_internalref_Click);
}

const RunPhase& Frm_acquire::runPhase() const
{
    return runs_->phase();
}

void Frm_acquire::showCameraButtons(int grey)
{
    frameCalibration->showCameraButtons(grey);
}

void Frm_acquire::mncalibralightback_Click()
{
    runs_->calibrateBackgroundLight();
}
