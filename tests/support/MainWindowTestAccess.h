#pragma once

#include "acquisition/panels/Frm_acquire.h"

#include <QTimer>

// The main window's panels and inner state, for tests: the window keeps them
// private, and a test reaches them only through here (controls by object name,
// see Controls.h).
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

    // The state the panels share and the run.
    static AcquireState& state(Frm_acquire& w) { return w.state; }
    static RunRecord& run(Frm_acquire& w) { return w.run; }
    static BlankRecord& runBlank(Frm_acquire& w) { return w.runBlank; }
    static PlateGeometry& geometry(Frm_acquire& w) { return w.geometry; }
    static CameraBoxes& cameraBoxes(Frm_acquire& w) { return w.cameraBoxes; }
    static LinkState& linkState(Frm_acquire& w) { return w.linkState; }
    static FormatControls& formatControls(Frm_acquire& w) { return w.formatControls; }
    static ConfigTxtBoxes& configBoxes(Frm_acquire& w) { return w.configBoxes; }
    static double formTempOffset(const Frm_acquire& w) { return w.formTempOffset; }
    static double formTempSlope(const Frm_acquire& w) { return w.formTempSlope; }
    static FrameImage& frameImage(Frm_acquire& w) { return w.frameImage; }
    static FramePicture* framePicture(Frm_acquire& w) { return w.framePicture.get(); }

    // The window's timers: the run loop's tick, the temperature cycle's, the calibration repaint.
    static QTimer& runTimer(Frm_acquire& w) { return *w.Timer2; }
    static QTimer& temperatureTimer(Frm_acquire& w) { return *w.Timer3; }
    static QTimer& repaintTimer(Frm_acquire& w) { return *w.Timer5; }
};
