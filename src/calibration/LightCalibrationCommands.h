#pragma once

#include "calibration/LedCalibrationSteps.h"
#include "core/StopToken.h"

#include <QString>

#include <functional>

class Prompts;

inline const QString kLightAlignmentTitle = QStringLiteral("Light Alignment Calibration");
inline const QString kRemoveMicroplate = QStringLiteral("Remove Microplate and press OK");
inline const QString kCalibrationFinished = QStringLiteral("Calibration Finished");
// The status line after a light calibration was stopped.
inline const QString kCalibrationStopped = QStringLiteral("Calibration stopped");
inline constexpr int kBackgroundLightColourScale = 6000;

// What "Background light" changes on its window besides the boxes. Both steps
// are required, checked at construction.
struct BackgroundLightWindow {
    BackgroundLightWindow(int& scaleMax, std::function<void()> startedStep, std::function<void()> finishedStep);

    int& colourScaleMax;            // 6000 at the end
    std::function<void()> started;  // the main window's Start button reads "STOP Setup"
    std::function<void()> finished; // the main window's plate redrawn, the button "Play" again
};

// How "Background light" ended: refused offline, finished (every camera
// mapped, or Cancel at the question), stopped (`stop` was asked meanwhile,
// its port cut among them), or its ledxy.dat refused by the disk (told).
enum class BackgroundLightEnd { Refused, Finished, Stopped, WriteFailed };

// mncalibralightback_Click of either window: the question, then the mapping
// of cameras 0 to 5 one after the other ("Testing Camera #") until a stop,
// after which no later camera is shown nor taken up. Refused offline
// without dummy mode. `mapCamera` maps the camera in txt_cam. The end is told
// by the caller once the calibration has let go of the link: "Calibration
// Finished" in a box when finished, so that no box holds the link.
BackgroundLightEnd runBackgroundLight(LinkContext& ctx, CameraBoxes& boxes, BackgroundLightWindow& window,
                                      const StopToken& stop, const std::function<void()>& mapCamera);

// "Background light" of either window over the LED mapping of each camera
// in turn (`beforeCamera` first): ledxy.dat is written once, whole, when
// every camera was mapped, so a stop or a cut port leaves it as it was.
BackgroundLightEnd mapBackgroundLightCameras(LedCalibrationRun& r, BackgroundLightWindow& window,
                                             const std::function<void()>& beforeCamera);

// The advanced page's "1.LED Factory Setup" and "2.LED Basal Calib.": the
// question, then the procedure unless it was cancelled.
void runRemovedPlateLedStep(Prompts& prompts, const std::function<void()>& procedure);

// "3.LED InPlate Calib.": the question, then the calibration with the gain box
// at the default gain; the gain and exposure the boxes held go back into them
// and are sent with the camera settings.
void runInPlateLedStep(LedCalibrationRun& r, Prompts& prompts);
