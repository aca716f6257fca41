/*
 * Calibrates the basal power of one camera's LEDs. CalibrateLedBasalPower lights every LED at each
 * level 0 to 8 and takes a frame per level. It measures each LED's rectangle with
 * ledRectangleBrightness and gives each of that camera's LEDs a level through basalLedPower. Those
 * powers are then sent, and written to ledpower.dat only when results are kept. A stop request is
 * checked between steps and ends the run with nothing written.
 */
#include "calibration/LedBasalPower.h"

#include "calibration/CalibrationMessages.h"
#include "calibration/CalibrationResultsKept.h"
#include "calibration/CalibrationLog.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/Rounding.h"

#include <algorithm>

namespace {

constexpr int kLevels = 9;

QString cameraTag(int camera) { return QStringLiteral("CAM[%1]: ").arg(camera); }

// A frame that failed ends the calibration: a stop (its port cut among them)
// is the owner's to tell; any other failure is said here.
LedBasalEnd frameFailed(LedCalibrationRun& r, int camera)
{
    // The stop is checked first, so a frame lost to a stop is reported as Stopped rather than as a
    // failed frame.
    if (r.stop.stopRequested())
        return LedBasalEnd::Stopped;
    qCDebug(veldoCalibrationLog).noquote() << "LED basal calibration ended: a frame failed - camera" << camera;
    r.ctx.console.setStatus(cameraTag(camera) + kFrameFailedNothingKept);
    return LedBasalEnd::FrameFailed;
}

} // namespace

int ledRectangleBrightness(const FrameImage& image, int camera, const LedTable& leds, int led)
{
    if (led < 0 || led >= kLedCount)
        return 0;
    const auto i = size_t(led);
    // Clamping keeps reads inside the image: ledX1 = -3 and ledX2 = 2 read x from 0 to 2. A
    // rectangle wholly outside leaves x1 > x2, so the count stays 0 and the result is 0.
    const int x1 = std::max(leds.ledX1[i], 0);
    const int x2 = std::min(leds.ledX2[i], FrameImage::kCellsX - 1);
    const int y1 = std::max(leds.ledY1[i], 0);
    const int y2 = std::min(leds.ledY2[i], FrameImage::kCellsY - 1);
    double sum = 0;
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            sum += image.grey(camera, x, y);
            ++count;
        }
    // For example, a sum of 5 over 2 positions gives 2.5, which rounds to 2.
    return count == 0 ? 0 : int(roundHalfEven(sum / count));
}

int basalLedPower(const std::array<int, 9>& brightness, int target)
{
    int power = 0;
    // The loop does not stop at the first level above the target. With brightness 100, 150, 190,
    // 170 and then all above 178, levels 0, 1 and 3 qualify, so the power is 3.
    for (int level = 0; level < kLevels; ++level)
        if (brightness[size_t(level)] <= target)
            power = level;
    return power;
}

LedBasalEnd CalibrateLedBasalPower(LedCalibrationRun& r)
{
    if (r.stop.stopRequested())
        return LedBasalEnd::Stopped;
    Clock& clock = r.ctx.clock;
    Console& console = r.ctx.console;
    const int camera = int(roundHalfEven(textValue(r.boxes.txt_cam)));
    r.steps.loadTables(r.leds);
    // One row per LED and one column per level; LEDs of other cameras keep 0 in their rows.
    std::vector<std::array<int, kLevels>> brightness(kLedCount, std::array<int, kLevels>{});

    r.steps.setAllLeds(0, 50);
    clock.sleepMs(100);
    r.steps.setDefaultWindow();
    clock.sleepMs(10);
    r.steps.applyCameraSettings();

    // Reference frames: shown only.
    console.setStatus(cameraTag(camera) + QStringLiteral("Acquiring zero1"));
    clock.sleepMs(400);
    (void)r.steps.takeFrame();
    clock.sleepMs(100);
    clock.processEvents();
    console.setStatus(cameraTag(camera) + QStringLiteral("Acquiring zero2"));
    (void)r.steps.takeFrame();
    clock.sleepMs(100);
    clock.processEvents();
    r.steps.focusWindow();

    // A failed frame returns before any ledPower entry changes, though the LEDs are already lit at
    // that level.
    for (int level = 0; level < kLevels; ++level) {
        if (r.stop.stopRequested())
            return LedBasalEnd::Stopped;
        console.setStatus(cameraTag(camera) + QStringLiteral("Setting power=") + QString::number(level));
        r.steps.setAllLeds(level, 20);
        clock.sleepMs(100);
        const bool measured = r.steps.takeFrame();
        clock.sleepMs(500);
        clock.processEvents();
        // The wait and event processing happen before the failure check, so the frame's outcome is
        // acted on only after them.
        if (!measured)
            return frameFailed(r, camera);
        for (int led = 0; led < kLedCount; ++led)
            brightness[size_t(led)][size_t(level)] = r.leds.ledCamera[size_t(led)] == camera
                                                         ? ledRectangleBrightness(r.image, camera, r.leds, led)
                                                         : 0;
    }

    // Only this camera's LEDs get a new power; the others keep the values loadTables read.
    for (int led = 0; led < kLedCount; ++led) {
        if (r.stop.stopRequested())
            return LedBasalEnd::Stopped;
        if (r.leds.ledCamera[size_t(led)] == camera)
            r.leds.ledPower[size_t(led)] = basalLedPower(brightness[size_t(led)]);
    }
    for (int led = 0; led < kLedCount; ++led) {
        if (r.stop.stopRequested())
            return LedBasalEnd::Stopped;
        if (r.leds.ledCamera[size_t(led)] != camera)
            continue;
        console.setStatus(cameraTag(camera) + QStringLiteral("Setting led power=") + QString::number(led));
        r.steps.setLed(led, r.leds.ledPower[size_t(led)]);
    }
    if (r.stop.stopRequested())
        return LedBasalEnd::Stopped;
    // When results are not kept, the new powers have already been sent to the LEDs, but
    // ledpower.dat stays unchanged.
    if (!keepsCalibrationResults(r.ctx, r.stop)) {
        if (r.stop.stopRequested())
            return LedBasalEnd::Stopped;
        clock.sleepMs(100);
        (void)r.steps.takeFrame(); // shown only
        clock.sleepMs(100);
        return LedBasalEnd::NotKept;
    }
    // A write failure is shown in a prompt as well as logged, and no final frame is taken.
    if (const FileWriteResult written = r.steps.writeLedPower(r.leds); !written) {
        qCDebug(veldoCalibrationLog).noquote() << "not written:" << written.failureText();
        r.ctx.prompts.message(written.failureText());
        return LedBasalEnd::WriteFailed;
    }
    clock.sleepMs(100);
    (void)r.steps.takeFrame(); // shown only
    clock.sleepMs(100);
    return LedBasalEnd::Written;
}
