#pragma once

#include "core/ProgramFolder.h"
#include "plate/files/LedTables.h"

#include <functional>

class AdvancedCalibrationView;
class AdvancedFrameView;
class AdvancedLedPowerView;
class AdvancedPageFrames;
class AdvancedPageWork;
struct LedCalibrationRun;

// The page's LED set-up: factory setup (LED positions), basal power, in-plate
// power and the background light, each a loop of the page's on the page's
// own boxes, frames and LED files; and "Default", the window they start from.
class AdvancedLedCalibrationController {
public:
    struct Views {
        AdvancedFrameView& frames;
        AdvancedLedPowerView& ledPower;
        AdvancedCalibrationView& page;
    };
    AdvancedLedCalibrationController(AdvancedPageWork& work, AdvancedPageFrames& frames, ProgramFolder folder,
                                     Views views);

    // Cmd_ledfactory's procedure.
    void ledFactorySetup();
    // Cmd_ledcal's procedure.
    void ledBasalCalibration();
    // Cmd_ledinplate's procedure.
    void ledInPlateCalibration();
    // mncalibralightback's procedure.
    void backgroundLight();
    // cmd_default's procedure.
    void setDefaultWindow();

private:
    class PageSteps;
    // One LED set-up command against the page's link, no other exchange meanwhile.
    // `name`: what a procedure it keeps from the link is told.
    void runLedCalibration(const QString& name, const std::function<void(LedCalibrationRun&)>& procedure);

    AdvancedPageWork& work_;
    AdvancedPageFrames& frames_;
    ProgramFolder folder_;
    Views views_;
    LedTable leds_;
    int colourScaleMax_ = 0; // the live plate map's scale top
};
