#pragma once

#include "acquisition/blank/BlankController.h"
#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/run/RunController.h"
#include "calibration/TemperatureCalibrationController.h"

class RunLoop;
class TemperatureControl;

// The main window's panels and inner state, for tests: the window keeps them
// private, and a test reaches them only through here; its controls a test
// finds by object name (Controls.h).
struct MainWindowTestAccess {
    // The panels the window builds.
    static Frame_menu& frameMenu(Frm_acquire& w) { return *w.frameMenu; }
    static frame_group& frameGroup(Frm_acquire& w) { return *w.frameGroup; }
    static Frame_project& frameProject(Frm_acquire& w) { return *w.frameProject; }
    static PlatePicturePanel& platePicture(Frm_acquire& w) { return *w.platePicture; }
    static Frame_calibration& frameCalibration(Frm_acquire& w) { return *w.frameCalibration; }
    static Frame_select& frameSelect(Frm_acquire& w) { return *w.frameSelect; }
    static frame_flash& flashPanel(Frm_acquire& w) { return *w.flashPanel; }
    static Frm_report& reportPanel(Frm_acquire& w) { return *w.reportPanel; }
    static frm_confirmacq& confirmPanel(Frm_acquire& w) { return *w.confirmPanel; }
    static frameblank& blankPanel(Frm_acquire& w) { return *w.blankPanel; }
    static Frame_light& frameLight(Frm_acquire& w) { return *w.frameLight; }
    static Frame_tcycle& frameTcycle(Frm_acquire& w) { return *w.frameTcycle; }
    static frm_calibrate& autocalibrationPanel(Frm_acquire& w) { return *w.autocalibrationPanel; }
    static frmtempcal& tempCalibrationPanel(Frm_acquire& w) { return *w.tempCalibrationPanel; }

    // The state the panels share, and the run and blank measurement the window's controllers own.
    static AcquireState& state(Frm_acquire& w) { return w.state; }
    static RunController& runs(Frm_acquire& w) { return *w.runs_; }
    static BlankController& blanks(Frm_acquire& w) { return *w.blanks_; }
    static TemperatureCalibrationController& temperatureCalibration(Frm_acquire& w)
    {
        return *w.tempCalibrationController_;
    }
    static RunPhase& phase(Frm_acquire& w) { return w.runs_->phase_; }
    static bool& blankRun(Frm_acquire& w) { return w.runs_->blankRun_; }
    static LongWork& work(Frm_acquire& w) { return w.runs_->work(); }
    static const RunRecord& run(const Frm_acquire& w) { return w.runs_->run(); }
    static BlankRecord& runBlank(Frm_acquire& w) { return w.runs_->runBlank(); }
    static PlateGeometry& geometry(Frm_acquire& w) { return w.geometry; }
    static CameraBoxes& cameraBoxes(Frm_acquire& w) { return w.cameraBoxes; }
    static LinkState& linkState(Frm_acquire& w) { return w.linkState; }
    static FormatControls& formatControls(Frm_acquire& w) { return w.formatControls; }
    static ConfigTxtBoxes& configBoxes(Frm_acquire& w) { return w.configBoxes; }
    // The temperature factors in force, which only start-up and the calibration set.
    static double formTempOffset(const Frm_acquire& w) { return w.tempCalibrationController_->factorsInForce().offset; }
    static double formTempSlope(const Frm_acquire& w) { return w.tempCalibrationController_->factorsInForce().slope; }
    static FrameImage& frameImage(Frm_acquire& w) { return w.frameImage; }
    static FramePicture* framePicture(Frm_acquire& w) { return w.framePicture.get(); }
    static int colourScaleMax(const Frm_acquire& w) { return w.runs_->colourScaleMax(); }
    static const RunLoop* runLoop(const Frm_acquire& w) { return w.runs_->runLoop(); }
    static TemperatureControl& temperature(Frm_acquire& w) { return w.temperature(); }
    static LightBoxes lightBoxes(const Frm_acquire& w) { return w.lightBoxes(); }

    // What a timer's tick or a resize would start; tests drive them on the fake clock.
    static void Timer2_Timer(Frm_acquire& w) { w.runs_->Timer2_Timer(); }
    static void Timer3_Timer(Frm_acquire& w) { w.runs_->stage().Timer3_Timer(); }
    static void LayoutMainWindow(Frm_acquire& w) { w.LayoutMainWindow(); }
    static void Form_Resize(Frm_acquire& w) { w.Form_Resize(); }

    // The window's own steps a test takes on its own: the panels shown from the
    // format controls, the camera menu's ticks, a stop, the default camera window.
    static void showFormatControls(Frm_acquire& w) { w.showFormatControls(); }
    static void showCameraFlags(Frm_acquire& w) { w.showCameraFlags(); }
    static void StopAcquisition(Frm_acquire& w) { w.runs_->StopAcquisition(); }
    static void cmd_default_Click(Frm_acquire& w) { w.cmd_default_Click(); }
};
