// The main window's "Background light": the LED positions of every camera mapped
// with the plate removed, "STOP Setup" on the Start button while it runs.
#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/PlatePicturePanel.h"
#include "calibration/LedPositionMapping.h"
#include "calibration/LightCalibrationCommands.h"
#include "calibration/panels/Frame_calibration.h"

#include <QComboBox>
#include <QPushButton>

void Frm_acquire::mncalibralightback_Click()
{
    // Never under a running acquisition: the run would stop without being closed.
    if (!state.phase.allows(RunPhase::Event::BeginCalibration))
        return;
    work_.clearStop();
    const LongWork::Scope calibrating(work_);
    LedTable leds;
    MainWindowLedSteps steps(link(), ctx_.folder, frameWindow());
    // The mapping stops with the calibrating phase: STOP, or a calibration taking the window.
    LedCalibrationRun mapping{link(), cameraBoxes, frameImage, state.phase.token(), leds, steps};
    BackgroundLightWindow window{colourScaleMax,
                                 [this] {
                                     state.phase.apply(RunPhase::Event::BeginCalibration);
                                     showRunPhase();
                                 },
                                 [this] {
                                     state.plateFormat = frameCalibration->plateBoxText();
                                     platePicture->DrawPlateLayout(resolvePlateFormat(state.plateFormat));
                                     state.phase.apply(RunPhase::Event::EndCalibration);
                                     showRunPhase();
                                 }};
    runBackgroundLight(link(), cameraBoxes, window, [&mapping] { mapLedPositions(mapping); });
}
