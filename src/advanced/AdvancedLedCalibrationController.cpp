/*
 * Runs the page's four LED set-up commands through the shared LED calibration procedures.
 * PageSteps turns each step the procedures ask for into the page's own actions: its boxes, camera,
 * LED power box, full frame and the unit folder's LED files. runLedCalibration holds the sequence
 * together. It takes the link and refuses to run when the LED layout is missing. It joins the
 * page's stop token with a port cut and runs the procedure inside a page loop. After the loop is
 * released, it reports a cut or a stop.
 */
#include "advanced/AdvancedLedCalibrationController.h"

#include "advanced/AdvancedFrameReaders.h"
#include "advanced/AdvancedFullFrame.h"
#include "advanced/AdvancedIdentityCommands.h"
#include "advanced/AdvancedLedPower.h"
#include "advanced/AdvancedLedTables.h"
#include "advanced/AdvancedLog.h"
#include "advanced/AdvancedPageFrames.h"
#include "advanced/AdvancedPageViews.h"
#include "advanced/AdvancedPageWork.h"
#include "advanced/AdvancedSensorControls.h"
#include "calibration/CalibrationCut.h"
#include "calibration/CameraWindowButton.h"
#include "calibration/InPlateLedCalibration.h"
#include "calibration/LedBasalPower.h"
#include "calibration/LedCalibrationSteps.h"
#include "calibration/LedPositionMapping.h"
#include "calibration/LightCalibrationCommands.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/Prompts.h"
#include "link/frames/FrameAcquisition.h"
#include "link/port/ModCOMM.h"

#include <optional>

// The LED calibrations' steps the page's own way: its boxes, its full frame,
// its copies of the LED senders, the unit folder's LED files.
class AdvancedLedCalibrationController::PageSteps final : public LedCalibrationSteps {
public:
    PageSteps(AdvancedLedCalibrationController& owner, LinkContext& ctx) : owner_(owner), ctx_(ctx) {}

    // Tables are loaded from the unit folder under the current serial number.
    void loadTables(LedTable& leds) override { loadLedSetupAdvanced(leds, owner_.folder_, ctx_.globals.serialNumber); }
    void selectCamera() override { advanced::selectCamera(ctx_, owner_.frames_.boxes.txt_cam); }
    // The level is shown in the power box first, and after the pause the box's text is what gets
    // sent, not `level` itself.
    void setAllLeds(int level, int pauseMs) override
    {
        AdvancedLedPowerView& power = owner_.views_.ledPower;
        power.showLedPower(QString::number(level));
        ctx_.clock.sleepMs(pauseMs);
        sendAllLedsPowerFromBox(ctx_, power.ledPowerText());
    }
    void setDefaultWindow() override { owner_.setDefaultWindow(); }
    // Sends the camera settings as they stand in the boxes, then redraws the boxes.
    void applyCameraSettings() override
    {
        advanced::setCameraFromBoxes(ctx_, owner_.frames_.boxes);
        owner_.views_.frames.showBoxes();
    }
    bool takeFrame() override
    {
        AdvancedPageFrames& frames = owner_.frames_;
        // The frame is taken with whatever size, cross and export choices are currently ticked on
        // the page.
        const FullFrameShot shot = takeFullFrame(ctx_, frames.framePage(), frames.Picact, owner_.folder_,
                                                 owner_.views_.frames.frameChoices(), frames.random);
        owner_.views_.frames.showFrame();
        // A frame that was taken but failed its check still counts as not measured.
        return shot.measured;
    }
    bool takeAutoCalibrationFrame() override
    {
        const FrameRead read = AcquireAutoCalibrationFrameAdvanced(ctx_, owner_.frames_.framePage());
        owner_.views_.frames.showPicture();
        return frameMeasured(ctx_, read);
    }
    void setLed(int led, int power) override
    {
        // The power box text is passed in and may be rewritten by the send, so it is shown again
        // afterwards.
        QString text = owner_.views_.ledPower.ledPowerText();
        SendOneLedPowerAdvanced(ctx_, text, led, power);
        owner_.views_.ledPower.showLedPower(text);
    }
    FileWriteResult writeLedXy(const LedTable& leds) override
    {
        // Both LED files are named by the current serial number.
        return WriteLedXyFile(owner_.folder_, ctx_.globals.serialNumber, leds);
    }
    FileWriteResult writeLedPower(const LedTable& leds) override
    {
        return WriteLedPowerFile(owner_.folder_, ctx_.globals.serialNumber, leds);
    }
    void focusWindow() override { owner_.views_.page.focusPage(); }

private:
    AdvancedLedCalibrationController& owner_;
    LinkContext& ctx_;
};

// The folder is kept by value; the other parts are references that must outlive the controller.
AdvancedLedCalibrationController::AdvancedLedCalibrationController(AdvancedPageWork& work, AdvancedPageFrames& frames,
                                                                   ProgramFolder folder, Views views)
    : work_(work), frames_(frames), folder_(std::move(folder)), views_(views)
{
}

void AdvancedLedCalibrationController::setDefaultWindow()
{
    // The default window depends on the hardware generation.
    applyDefaultCameraWindow(frames_.boxes, work_.parts().globals.hardwareGeneration);
    views_.frames.showBoxes();
}

void AdvancedLedCalibrationController::runLedCalibration(const QString& name,
                                                          const std::function<void(LedCalibrationRun&)>& procedure)
{
    // Without a link, nothing is started.
    std::optional<LinkContext> l = work_.link();
    if (!l)
        return;
    // Without its LED layout the page would light nothing and still write its
    // files: refused before anything is asked, sent or written.
    if (const std::optional<QString> problem = advancedLedLayoutProblem(folder_)) {
        qCDebug(veldoAdvancedLog).noquote() << "LED calibration refused:" << *problem;
        l->prompts.message(*problem);
        return;
    }
    // The port closed or lost from here on ends it as closing the page does,
    // and nothing of it is written.
    const PortCut cut = l->comm.guard().portCut();
    // Read inside the block and used after it, once the loop has been released.
    bool stopped = false;
    {
        // This scope bounds the page loop, so the loop and its steps end before anything is said
        // to the user.
        const AdvancedPageWork::Loop running(work_, name);
        PageSteps pageSteps(*this, *l);
        // Closing the page stops the calibration at its next step, as it stops the page's other loops.
        const StopToken stop = cut.orStop(work_.token());
        // Each step checks the joined token, so a port cut stops the procedure exactly as closing
        // the page does.
        LedStepsUntilStop steps(pageSteps, stop);
        // Every run shares the controller's LED table, so what one run loads or maps is still
        // there for the next.
        LedCalibrationRun run{*l, frames_.boxes, frames_.image, stop, leds_, steps};
        qCDebug(veldoAdvancedLog) << "LED calibration start";
        procedure(run);
        // Reads the stop state of the run's own token, so a port cut also counts as stopped here.
        stopped = run.stop.stopRequested();
        qCDebug(veldoAdvancedLog) << "LED calibration end"
                                  << (cut.happened() ? "(port gone)" : stopped ? "(stopped)" : "");
        views_.frames.showBoxes();
    }
    // Said once the loop has let go of the link, in place of its last step's text.
    if (cut.happened())
        tellCalibrationCut(*l, cut, name);
    else if (stopped)
        l->console.setStatus(kCalibrationStopped);
}

void AdvancedLedCalibrationController::ledFactorySetup()
{
    if (work_.waitsForGap([this] { ledFactorySetup(); }))
        return;
    Prompts& prompts = work_.parts().prompts;
    runLedCalibration(QStringLiteral("1.LED Factory Setup"), [&prompts](LedCalibrationRun& r) {
        // Position mapping runs inside the removed-plate step, which is given the page's prompts.
        runRemovedPlateLedStep(prompts, [&r] { mapLedPositions(r); });
    });
}

void AdvancedLedCalibrationController::ledBasalCalibration()
{
    if (work_.waitsForGap([this] { ledBasalCalibration(); }))
        return;
    Prompts& prompts = work_.parts().prompts;
    runLedCalibration(QStringLiteral("2.LED Basal Calib."), [&prompts](LedCalibrationRun& r) {
        // Basal power calibration also runs inside the removed-plate step.
        runRemovedPlateLedStep(prompts, [&r] { CalibrateLedBasalPower(r); });
    });
}

void AdvancedLedCalibrationController::ledInPlateCalibration()
{
    if (work_.waitsForGap([this] { ledInPlateCalibration(); }))
        return;
    Prompts& prompts = work_.parts().prompts;
    // The in-plate step gets the run and the prompts directly, with no removed-plate wrapper.
    runLedCalibration(QStringLiteral("3.LED InPlate Calib."),
                      [&prompts](LedCalibrationRun& r) { runInPlateLedStep(r, prompts); });
}

void AdvancedLedCalibrationController::backgroundLight()
{
    if (work_.waitsForGap([this] { backgroundLight(); }))
        return;
    // Stays Refused when the procedure never runs (no link, or a layout problem), so no "finished"
    // box appears.
    BackgroundLightEnd end = BackgroundLightEnd::Refused;
    runLedCalibration(QStringLiteral("Background light"), [this, &end](LedCalibrationRun& r) {
        // The page has no Start button to relabel nor plate to redraw.
        const auto nothingToShow = [] {};
        // The scale top comes from the controller's member, which starts at 0.
        BackgroundLightWindow window{colourScaleMax_, nothingToShow, nothingToShow};
        // The boxes are redrawn each time the mapping asks for it during the run.
        end = mapBackgroundLightCameras(r, window, [this] { views_.frames.showBoxes(); });
    });
    // Told once the loop has let go of the link, so that no box holds it.
    if (end == BackgroundLightEnd::Finished)
        work_.parts().prompts.message(kCalibrationFinished);
}
