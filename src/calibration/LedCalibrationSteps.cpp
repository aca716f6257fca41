/*
 * Provides three ways to run the LED calibration steps. MainWindowLedSteps passes each step to the
 * link senders, the frame acquisition and the LED file functions, using its context, folder and
 * frame window. LedStepsUntilStop wraps other steps and sends nothing once its stop token is set.
 * LedXyWrittenAtTheEnd wraps other steps and keeps the ledxy table in memory until writeHeld
 * writes it once; meanwhile each load puts the held positions over the tables read from the files.
 */
#include "calibration/LedCalibrationSteps.h"

#include "calibration/CameraWindowButton.h"
#include "core/Clock.h"
#include "core/Globals.h"
#include "link/commands/CameraCommands.h"
#include "link/commands/CameraSettings.h"
#include "link/commands/LedPowerCommands.h"
#include "link/frames/FrameAcquisition.h"
#include "plate/files/LedFiles.h"

void MainWindowLedSteps::loadTables(LedTable& leds) { LoadLedSetup(leds, folder_, ctx_.globals); }

// The senders show their own outcome; a calibration step goes on regardless.
void MainWindowLedSteps::selectCamera() { (void)sendCameraBox(frames_.boxes, ctx_); }

// Sleeps for pauseMs first and only then sends the single all-LED power command, so the caller's
// next step follows the command directly.
void MainWindowLedSteps::setAllLeds(int level, int pauseMs)
{
    ctx_.clock.sleepMs(pauseMs);
    SendAllLedsPower(ctx_, level);
}

void MainWindowLedSteps::setDefaultWindow() { applyDefaultCameraWindow(frames_.boxes, ctx_.globals.hardwareGeneration); }

void MainWindowLedSteps::applyCameraSettings() { (void)ApplyCameraSettings(frames_.boxes, ctx_); }

// The acquisition's result goes through frameMeasured, so a failed acquisition reports false.
bool MainWindowLedSteps::takeFrame() { return frameMeasured(ctx_, AcquireCalibrationFrame(ctx_, frames_)); }

bool MainWindowLedSteps::takeAutoCalibrationFrame()
{
    return frameMeasured(ctx_, AcquireAutoCalibrationFrame(ctx_, frames_));
}

void MainWindowLedSteps::setLed(int led, int power) { SendOneLedPower(ctx_, led, power); }

FileWriteResult MainWindowLedSteps::writeLedXy(const LedTable& leds)
{
    return WriteLedXyFile(folder_, ctx_.globals.serialNumber, leds);
}

FileWriteResult MainWindowLedSteps::writeLedPower(const LedTable& leds)
{
    return WriteLedPowerFile(folder_, ctx_.globals.serialNumber, leds);
}

void LedStepsUntilStop::selectCamera()
{
    if (!stopped())
        steps_.selectCamera();
}

void LedStepsUntilStop::setAllLeds(int level, int pauseMs)
{
    if (!stopped())
        steps_.setAllLeds(level, pauseMs);
}

void LedStepsUntilStop::applyCameraSettings()
{
    if (!stopped())
        steps_.applyCameraSettings();
}

// The stop is checked again after the frame, so a stop that arrives during an acquisition that
// succeeded still leaves the frame uncounted.
bool LedStepsUntilStop::takeFrame() { return !stopped() && steps_.takeFrame() && !stopped(); }

bool LedStepsUntilStop::takeAutoCalibrationFrame()
{
    return !stopped() && steps_.takeAutoCalibrationFrame() && !stopped();
}

void LedStepsUntilStop::setLed(int led, int power)
{
    if (!stopped())
        steps_.setLed(led, power);
}

void LedXyWrittenAtTheEnd::loadTables(LedTable& leds)
{
    // The layout and powers as the files hold them; the positions as the
    // cameras mapped so far left them.
    steps_.loadTables(leds);
    // With no table held yet, the positions stay as the files give them.
    if (!held_)
        return;
    leds.ledX1 = held_->ledX1;
    leds.ledX2 = held_->ledX2;
    leds.ledY1 = held_->ledY1;
    leds.ledY2 = held_->ledY2;
}

FileWriteResult LedXyWrittenAtTheEnd::writeLedXy(const LedTable& leds)
{
    // A copy is held and success is reported with empty text, so mapLedPositions returns Written
    // without touching the disk; writeLedPower still goes through.
    held_ = leds;
    return FileWriteResult::written(QString());
}

FileWriteResult LedXyWrittenAtTheEnd::writeHeld()
{
    // With nothing held, success is reported and the file is left alone.
    if (!held_)
        return FileWriteResult::written(QString());
    return steps_.writeLedXy(*held_);
}
