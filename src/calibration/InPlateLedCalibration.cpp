/*
 * Calibrates the in-plate LED powers of one camera. It darkens every LED and sets a fast exposure,
 * then sweeps all LEDs through levels 0 to 8, measuring each of the camera's LEDs over every
 * delivered pixel. From that it picks a basal power per LED, optionally balanced against their
 * mean. The powers go into the table, are sent LED by LED and reach the file only when results are
 * kept. A stop ends it without a message.
 */
#include "calibration/InPlateLedCalibration.h"

#include "calibration/CalibrationMessages.h"
#include "calibration/CalibrationResultsKept.h"
#include "calibration/CalibrationLog.h"
#include "calibration/CameraLedAutocalibration.h"
#include "calibration/LedBasalPower.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/Rounding.h"
#include "plate/geometry/WellMask.h"

namespace {

// Sweep levels 0 to 8; the balance never raises a power past kHighestLevel.
constexpr int kLevels = 9;
constexpr int kHighestLevel = 8;

QString progress(int level)
{
    // 100 / 8 per level: level 4 shows 50%, level 8 shows 100%.
    return QStringLiteral("Autocalibration status = ") + QString::number(roundHalfEven(100.0 / 8 * level)) +
           QStringLiteral("%");
}

} // namespace

void balanceAgainstMean(const std::vector<LedLevels>& levels, std::vector<int>& powers)
{
    // One power per LED's levels is needed; otherwise the powers stay as given. Each power must
    // lie in 0 to 8, as it indexes the levels.
    if (levels.empty() || levels.size() != powers.size())
        return;
    double sum = 0;
    // The mean is each LED's brightness at its current power, e.g. 100, 120 and 140 give 120.
    for (size_t i = 0; i < levels.size(); ++i)
        sum += levels[i][size_t(powers[i])];
    const double mean = sum / double(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        int& p = powers[i];
        const double b = levels[i][size_t(p)];
        // With mean 120: an LED at 100, at or under 114, rises until it passes 120 or reaches
        // level 8. An LED at 140 falls while it is at least 84, or until level 0. One between 114
        // and 120 stays.
        if (b <= 0.95 * mean) {
            while (levels[i][size_t(p)] <= mean && p < kHighestLevel)
                ++p;
        } else if (b >= mean) {
            while (levels[i][size_t(p)] >= 0.7 * mean && p > 0)
                --p;
        }
    }
}

void AutocalibrateAndSaveCameraLeds(LedCalibrationRun& r, Prompts& prompts)
{
    Clock& clock = r.ctx.clock;
    Console& console = r.ctx.console;
    const int camera = int(roundHalfEven(textValue(r.boxes.txt_cam)));
    r.steps.loadTables(r.leds);

    // All dark, with the default window, speed 1 and exposure 240 before any frame, so the sweep's
    // frames see only what each level lights.
    r.steps.setAllLeds(0, 50);
    clock.sleepMs(100);
    r.steps.setDefaultWindow();
    clock.sleepMs(50);
    r.boxes.txt_speed = QStringLiteral("1");
    r.boxes.txt_exposure = QStringLiteral("240");
    clock.sleepMs(10);
    r.steps.applyCameraSettings();

    console.setStatus(progress(0));
    clock.sleepMs(100);
    (void)r.steps.takeAutoCalibrationFrame(); // the references are shown only
    clock.sleepMs(100);
    clock.processEvents();
    console.setStatus(progress(0));
    (void)r.steps.takeAutoCalibrationFrame();
    clock.sleepMs(100);
    clock.processEvents();
    r.steps.focusWindow();

    // Every pixel the frame delivered counts: no well mask.
    WellMask everywhere;
    // Only this camera's plane is filled, the only plane read below.
    everywhere.fill(camera, true);
    // The camera's LED indices; levels and powers follow this order, so position i is LED
    // cameraLeds[i].
    std::vector<int> cameraLeds;
    for (int led = 0; led < kLedCount; ++led)
        if (r.leds.ledCamera[size_t(led)] == camera)
            cameraLeds.push_back(led);
    std::vector<LedLevels> levels(cameraLeds.size(), LedLevels{});
    for (int level = 0; level < kLevels; ++level) {
        // A stop returns with nothing chosen or written, the LEDs left at the last level sent.
        if (r.stop.stopRequested())
            return;
        console.setStatus(progress(level));
        r.steps.setAllLeds(level, 20);
        clock.sleepMs(100);
        const bool measured = r.steps.takeAutoCalibrationFrame();
        clock.sleepMs(10);
        clock.processEvents();
        // A stop (its port cut among them) is the owner's to tell.
        if (!measured) {
            if (!r.stop.stopRequested()) {
                qCDebug(veldoCalibrationLog).noquote() << "in-plate LED calibration ended: a frame failed - camera"
                                                       << camera;
                console.setStatus(QStringLiteral("CAM[%1]: ").arg(camera) + kFrameFailedNothingKept);
            }
            return;
        }
        // Each LED's brightness is the mean over its rectangle at this level, 0 when no pixel
        // counts.
        for (size_t i = 0; i < cameraLeds.size(); ++i)
            levels[i][size_t(level)] = ledBrightness(r.image, everywhere, camera, r.leds.entry(cameraLeds[i]));
    }
    r.steps.setAllLeds(0, 20);
    clock.sleepMs(100);
    if (r.stop.stopRequested())
        return;

    std::vector<int> powers;
    for (const LedLevels& l : levels)
        powers.push_back(basalLedPower(l));
    // Answering No keeps the basal powers.
    if (prompts.question(QStringLiteral("Apply 2nd round of adjustment?"), PromptButtons::YesNo) == PromptAnswer::Yes)
        balanceAgainstMean(levels, powers);
    for (size_t i = 0; i < cameraLeds.size(); ++i)
        r.leds.ledPower[size_t(cameraLeds[i])] = powers[i];

    // The powers are sent before the keep check, so the instrument is lit with them in dummy mode
    // too.
    for (size_t i = 0; i < cameraLeds.size(); ++i) {
        console.setStatus(QStringLiteral("CAM[%1]: Setting led power=%2").arg(camera).arg(cameraLeds[i]));
        r.steps.setLed(cameraLeds[i], powers[i]);
    }
    // The check comes before the stop test; a false answer without a stop also picks the
    // dummy-mode status below.
    const bool kept = keepsCalibrationResults(r.ctx, r.stop);
    if (r.stop.stopRequested())
        return;
    if (kept) {
        // A failed write shows why and ends before the closing frame and status.
        if (const FileWriteResult written = r.steps.writeLedPower(r.leds); !written) {
            r.ctx.prompts.message(written.failureText());
            return;
        }
    }
    clock.sleepMs(100);
    (void)r.steps.takeAutoCalibrationFrame(); // shown only
    clock.processEvents();
    clock.sleepMs(10);
    console.setStatus(kept ? QStringLiteral("1er ajuste") : kDummyResultsNotKept);
}
