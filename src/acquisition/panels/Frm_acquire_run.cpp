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

// Carries out the run controller's display requests by forwarding each one to the panel or picture
// of the window that shows it.
class Frm_acquire::RunSide final : public RunControllerView {
public:
    explicit RunSide(Frm_acquire& w) : w_(w) {}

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
        // Shows the phase first and then puts back the Start caption.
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
    // With the temperature off, the caption falls back to the plain word "Temperature" and the
    // lamp is set to kLampOff.
    void showTemperatureOff() override { w_.frameMenu->showTemperature(QStringLiteral("Temperature"), kLampOff); }
    void showTemperature(const TemperatureView& view, bool setPointChanged) override
    {
        Frame_menu& menu = *w_.frameMenu;
        menu.showTemperature(view.caption, view.lamp);
        menu.setTemperatureTicked(view.boxTicked);
        // The box is rewritten only when the set point changed and the text differs. Otherwise
        // whatever is in the box is left untouched.
        if (setPointChanged && menu.setPointText() != view.setPointText)
            menu.setSetPointText(view.setPointText);
        w_.frameTcycle->showView(view);
        // The cycle panel is visible only while the cycle menu item is ticked.
        w_.frameTcycle->setVisible(view.cycleMenuChecked);
    }
    void showReadouts(const QString& sensorText, const QString& currentText) override
    {
        w_.tempCalibrationPanel->showReadings(sensorText, currentText);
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

    // Drawing requests go to the canvas of the picture box that box() picks.
    PictureCanvas& canvas(RunPicture picture) override { return box(picture).canvas(); }
    void refresh(RunPicture picture) override { box(picture).update(); }
    // Each picture is fitted to its box before it is cleared, then repainted.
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
    void showWellValues(const std::vector<WellValueShown>& values) override
    {
        w_.platePicture->showWellValues(values);
    }
    void redrawAllWells() override { w_.RedrawAllWells(); }
    FrameView& framePicture() override { return shownFrames_; }

private:
    PictureBox& box(RunPicture picture) const
    {
        // Plate, and any value not listed, resolves to Picact.
        switch (picture) {
        case RunPicture::Live:
            return *w_.Picact2;
        case RunPicture::Realtime:
            return *w_.Picrealtime;
        case RunPicture::Plate:
            break;
        }
        return *w_.Picact;
    }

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
    // Declared after w_, so w_ is already set when shownFrames_ is built from it, because members
    // are initialised in declaration order.
    ShownFrames shownFrames_{w_};
};

// The confirmation panel as the run shows it.
class Frm_acquire::ConfirmationSide final : public RunConfirmationView {
public:
    // Forwards each request about the confirmation panel to confirmPanel.
    explicit ConfirmationSide(Frm_acquire& w) : w_(w) {}

    void setNames(const QString& project, const QString& acquisition) override
    {
        w_.confirmPanel->setNames(project, acquisition);
    }
    void setAcquisitionName(const QString& acquisition) override { w_.confirmPanel->setAcquisitionName(acquisition); }
    void lockNames(bool locked) override { w_.confirmPanel->lockNames(locked); }
    void setReferenceTicked(bool ticked) override { w_.confirmPanel->setReferenceTicked(ticked); }
    void offerReference(bool offered) override { w_.confirmPanel->offerReference(offered); }
    void lockReferenceChoice(bool locked) override { w_.confirmPanel->lockReferenceChoice(locked); }
    void show() override
    {
        w_.confirmPanel->show();
        // raise keeps the panel above its sibling widgets once shown.
        w_.confirmPanel->raise();
    }
    void focusAcquisitionName() override { w_.confirmPanel->focusAcquisitionName(); }
    void hide() override { w_.confirmPanel->hide(); }

private:
    Frm_acquire& w_;
};

void Frm_acquire::buildRunController()
{
    // Both sides are built before the controller, which is handed them as arguments. runs_ must
    // exist before buildMenus, buildRunControls and buildReportPanel, since each of them
    // dereferences it.
    runSide_ = std::make_unique<RunSide>(*this);
    confirmationSide_ = std::make_unique<ConfirmationSide>(*this);
    runs_ = std::make_unique<RunController>(RunControllerContext{ctx_.globals, ctx_.folder,
                                                                 RunInstrument{link(), linkState, *stageOwner_,
                                                                               ctx_.comm, ctx_.clock, prompts_,
                                                                               *console_},
                                                                 RunPlateTables{state, geometry, cameraBoxes, frameImage,
                                                                                formatControls, colourTable}},
                                            *runSide_, *confirmationSide_, this);
}

void Frm_acquire::buildRunControls()
{
    RunController& runs = *runs_;
    // Each click hands over the boxes as typed; the run reads none of them itself.
    connect(frameMenu, &Frame_menu::cmdPlayClicked, &runs,
            [this, &runs] { runs.cmdPlay_Click(frameMenu->lapseText(), frameMenu->plateFormatText()); });
    connect(frameMenu, &Frame_menu::lapseChanged, &runs,
            [this, &runs] { runs.txtlapse_Change(frameMenu->lapseText()); });
    // Play reads the run settings and the three confirmation boxes at the moment of the click.
    connect(confirmPanel, &frm_confirmacq::playClicked, &runs, [this, &runs] {
        runs.cmd_playacq_Click(readRunSettings(), ConfirmationBoxes{confirmPanel->projectName(),
                                                                    confirmPanel->acquisitionName(),
                                                                    confirmPanel->referenceTicked()});
    });
    connect(confirmPanel, &frm_confirmacq::cancelClicked, &runs, &RunController::cmd_cancelacq_Click);
    connect(confirmPanel, &frm_confirmacq::internalReferenceClicked, &runs,
            [this, &runs] { runs.chk_internalref_Click(confirmPanel->referenceTicked()); });
    connect(frameCalibration, &Frame_calibration::plateBoxTextChanged, &runs,
            &RunController::calibrationPlateBoxChanged);
    // The signal covers later edits. This call hands over the text already in the box.
    runs.calibrationPlateBoxChanged(frameCalibration->plateBoxText());
}

RunSettings Frm_acquire::readRunSettings() const
{
    // Builds the settings from the lapse, plate format and set point texts and the temperature
    // tick.
    return RunSettings::fromBoxes(frameMenu->lapseText(), frameMenu->plateFormatText(), frameMenu->setPointText(),
                                  frameMenu->temperatureTicked());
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
    // The background light calibration is left entirely to the run controller.
    runs_->calibrateBackgroundLight();
}
