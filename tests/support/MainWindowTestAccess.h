#pragma once

#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/run/RunController.h"
#include "calibration/TemperatureCalibrationController.h"
#include "core/Globals.h"
#include "reporting/ReportPanelActions.h"

#include <functional>

class RunLoop;
class TemperatureControl;

// What a test reads of the main window to check it: its panels (whose
// controls it finds by object name, Controls.h) and its inner state, never
// to change them. A test acts through the controls, as a user does.
struct MainWindowTestAccess {
    // The panels the window builds.
    static const Frame_menu& frameMenu(const Frm_acquire& w) { return *w.frameMenu; }
    static const frame_group& frameGroup(const Frm_acquire& w) { return *w.frameGroup; }
    static const Frame_project& frameProject(const Frm_acquire& w) { return *w.frameProject; }
    static const Frame_calibration& frameCalibration(const Frm_acquire& w) { return *w.frameCalibration; }
    static const Frame_select& frameSelect(const Frm_acquire& w) { return *w.frameSelect; }
    static const frame_flash& flashPanel(const Frm_acquire& w) { return *w.flashPanel; }
    static const Frm_report& reportPanel(const Frm_acquire& w) { return *w.reportPanel; }
    static const frm_confirmacq& confirmPanel(const Frm_acquire& w) { return *w.confirmPanel; }
    static const frameblank& blankPanel(const Frm_acquire& w) { return *w.blankPanel; }

    // The state the panels share, and what the run and blank measurement hold.
    static const AcquireState& state(const Frm_acquire& w) { return w.state; }
    static const RunPhase& phase(const Frm_acquire& w) { return w.runs_->phase(); }
    static bool blankRun(const Frm_acquire& w) { return w.runs_->blankRun(); }
    static const LongWork& work(const Frm_acquire& w) { return w.runs_->work(); }
    static const RunRecord& run(const Frm_acquire& w) { return w.runs_->run(); }
    static const BlankRecord& runBlank(const Frm_acquire& w) { return w.runs_->run().blank; }
    static const RunLoop* runLoop(const Frm_acquire& w) { return w.runs_->runLoop(); }
    // The folder the window's report panel reports: its last run's, the program folder before any.
    static QString runFolder(const Frm_acquire& w) { return w.runs_->reportHolder().runFolder(); }
    static int colourScaleMax(const Frm_acquire& w) { return w.runs_->colourScaleMax(); }
    static const LinkState& linkState(const Frm_acquire& w) { return w.linkState; }
    static const CameraBoxes& cameraBoxes(const Frm_acquire& w) { return w.cameraBoxes; }
    static const ConfigTxtBoxes& configBoxes(const Frm_acquire& w) { return w.configBoxes; }
    static const FormatControls& formatControls(const Frm_acquire& w) { return w.formatControls; }
    // The temperature factors in force, which only start-up and the calibration set.
    static double formTempOffset(const Frm_acquire& w) { return w.ctx_.globals.tempCalibration.offset; }
    static double formTempSlope(const Frm_acquire& w) { return w.ctx_.globals.tempCalibration.slope; }
    static const TemperatureControl& temperature(const Frm_acquire& w)
    {
        return const_cast<Frm_acquire&>(w).temperature(); // the window hands it out only to itself
    }

    // A camera frame of known pixels in the window's frame buffer, drawn on the
    // plate picture as a frame read draws it: the pixel-set tests need frames
    // whose pixels they choose, which no instrument gives.
    static void showCameraFrame(Frm_acquire& w, const std::function<int(int x, int y)>& pixel)
    {
        for (int x = 1; x <= 183; ++x)
            for (int y = 0; y < 144; ++y)
                w.frameImage.set(0, x, y, pixel(x, y));
        w.framePicture->showFrame(0, 183, 144);
    }
    // A camera number no camera has in the camera set-up box `txt_cam`: the
    // window keeps that box's text without a control a test could type into.
    static void putCameraNumber(Frm_acquire& w, const QString& camera) { w.cameraBoxes.txt_cam = camera; }
    // The boxes config.txt records at closing that the window keeps without a
    // control on it: the port in use, the lapse and the camera set-up as the
    // last run and the service page left them.
    static void putClosingBoxes(Frm_acquire& w, const std::function<void(ConfigTxtBoxes&, CameraBoxes&)>& edit)
    {
        edit(w.configBoxes, w.cameraBoxes);
    }
    // The command column hidden as the well calibration hides it, without the
    // camera frame the calibration draws: the layout test compares the plate
    // picture before and after a resize, which that frame would change.
    static void hideCommandColumn(Frm_acquire& w) { w.findChild<QWidget*>(QStringLiteral("Frame_menu"))->hide(); }
};
