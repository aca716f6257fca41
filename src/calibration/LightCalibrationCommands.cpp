/*
 * Runs the "Background light" calibration and the advanced page's LED steps around their
 * questions. runBackgroundLight checks the link, marks the window started, asks the question, and
 * maps cameras 0 to 5 by setting txt_cam and calling mapCamera; then it sets the colour scale and
 * marks the window finished. mapBackgroundLightCameras wraps the steps in LedXyWrittenAtTheEnd so
 * each camera's mapping only holds its table, and it writes that table once, only when the run
 * finished. The other two functions run their procedure only when the question is not cancelled.
 */
#include "calibration/LightCalibrationCommands.h"

#include "calibration/CalibrationLog.h"
#include "calibration/CalibrationMessages.h"
#include "calibration/InPlateLedCalibration.h"
#include "calibration/LedPositionMapping.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "link/port/ModCOMM.h"

BackgroundLightWindow::BackgroundLightWindow(int& scaleMax, std::function<void()> startedStep,
                                             std::function<void()> finishedStep)
    : colourScaleMax(scaleMax), started(std::move(startedStep)), finished(std::move(finishedStep))
{
    // qFatal aborts the program, so callers never see a window without both steps.
    if (!started || !finished)
        qFatal("BackgroundLightWindow: the started and finished steps are required");
}

BackgroundLightEnd runBackgroundLight(LinkContext& ctx, CameraBoxes& boxes, BackgroundLightWindow& window,
                                      const StopToken& stop, const std::function<void()>& mapCamera)
{
    // Dummy mode runs without an open port.
    if (!ctx.comm.dummyMode() && !ctx.comm.portOpen()) {
        ctx.prompts.message(kOfflineRefusal);
        return BackgroundLightEnd::Refused;
    }
    // started runs before the question, so finished pairs with it on every path past the refusal,
    // Cancel included.
    window.started();
    const PromptAnswer answer = ctx.prompts.question(kRemoveMicroplate, PromptButtons::OkCancel, kLightAlignmentTitle);
    if (answer == PromptAnswer::Ok) {
        // A stop ends the camera being mapped and the loop with it: no later
        // camera is shown as tested once the user has stopped.
        for (int camera = 0; camera < 6 && !stop.stopRequested(); ++camera) {
            ctx.console.setStatus(QStringLiteral("Testing Camera #") + QString::number(camera));
            boxes.txt_cam = QString::number(camera);
            mapCamera();
        }
    }
    // Asked before the window's end, which lets the stop go.
    const bool stopped = stop.stopRequested();
    window.colourScaleMax = kBackgroundLightColourScale;
    window.finished();
    return stopped ? BackgroundLightEnd::Stopped : BackgroundLightEnd::Finished;
}

BackgroundLightEnd mapBackgroundLightCameras(LedCalibrationRun& r, BackgroundLightWindow& window,
                                             const std::function<void()>& beforeCamera)
{
    // The run is copied with held as its steps, so each mapping's write goes to memory and its
    // load starts from the cameras already mapped.
    LedXyWrittenAtTheEnd held(r.steps);
    LedCalibrationRun camera{r.ctx, r.boxes, r.image, r.stop, r.leds, held};
    const BackgroundLightEnd end = runBackgroundLight(r.ctx, r.boxes, window, r.stop, [&] {
        beforeCamera();
        // The mapping's end is ignored: a camera that ends NotKept or FrameFailed holds nothing
        // new and the loop goes on.
        mapLedPositions(camera);
    });
    // Finished only when no stop came: each mapping wrote its table only when kept.
    if (end != BackgroundLightEnd::Finished)
        return end;
    // After Cancel nothing is held, so writeHeld reports success and the end stays Finished.
    if (const FileWriteResult written = held.writeHeld(); !written) {
        qCDebug(veldoCalibrationLog).noquote() << "not written:" << written.failureText();
        r.ctx.prompts.message(written.failureText());
        return BackgroundLightEnd::WriteFailed;
    }
    return end;
}

void runRemovedPlateLedStep(Prompts& prompts, const std::function<void()>& procedure)
{
    // Any answer except Cancel runs the procedure.
    if (prompts.question(QStringLiteral("please Remove micropate for this test"), PromptButtons::OkCancel) !=
        PromptAnswer::Cancel)
        procedure();
}

void runInPlateLedStep(LedCalibrationRun& r, Prompts& prompts)
{
    if (prompts.question(QStringLiteral("please INSERT micropate for this test using culture condition"),
                         PromptButtons::OkCancel) == PromptAnswer::Cancel)
        return;
    // Only the integer parts of the box values are kept, so 12.5 comes back as 12.
    const QString gain = QString::number(int(textValue(r.boxes.txt_gain)));
    const QString exposure = QString::number(int(textValue(r.boxes.txt_exposure)));
    r.boxes.txt_gain = QString::number(r.ctx.globals.defaultGain);
    AutocalibrateAndSaveCameraLeds(r, prompts);
    r.boxes.txt_gain = gain;
    r.boxes.txt_exposure = exposure;
    // The restored boxes are sent so the camera returns to its earlier gain and exposure.
    r.steps.applyCameraSettings();
}
