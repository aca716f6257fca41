#include "calibration/CameraLedAutocalibration.h"

#include "calibration/CalibrationLog.h"
#include "calibration/CalibrationMessages.h"
#include "calibration/CalibrationResultsKept.h"
#include "calibration/CameraWindowButton.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/Prompts.h"
#include "core/Rounding.h"
#include "link/commands/CameraSettings.h"
#include "link/commands/CameraValues.h"
#include "link/commands/LedPowerCommands.h"
#include "link/frames/FrameAcquisition.h"
#include "picture/PictureCanvas.h"
#include "plate/files/LedFiles.h"
#include "plate/files/LedPowerFiles.h"

#include <QColor>

#include <algorithm>

namespace {

constexpr int kHighestLevel = kSweepLevels - 1;
const QString kStatusPrefix = QStringLiteral("Autocalibration status = ");

// Brightness of each LED at each level of the sweep; level 0 later holds the
// verification frame.
using LevelBrightness = std::array<std::array<int, kSweepLevels>, kLedCount>;

QString progressStatus(double percent)
{
    return kStatusPrefix + QString::number(roundHalfEven(percent)) + QLatin1Char('%');
}

QString stepCaption(int camera, const char* step)
{
    return QStringLiteral("CAM[") + QString::number(camera) + QStringLiteral("]: ") + QLatin1String(step);
}

// Every LED of the camera gets its brightness in the frame just taken; the others 0.
void measureLevel(const CameraLedAutocalibration& c, int camera, LevelBrightness& table, int level)
{
    for (int led = 0; led < kLedCount; ++led) {
        const size_t i = static_cast<size_t>(led);
        table[i][static_cast<size_t>(level)] = c.leds.ledCamera[i] == camera
            ? ledBrightness(c.frames.image, c.wellMask, camera, c.leds.entry(led))
            : 0;
    }
}

// All LEDs to one level with the pauses the instrument needs around it.
void allLedsTo(LinkContext& ctx, int level, int pauseBeforeMs)
{
    if (pauseBeforeMs > 0)
        ctx.clock.sleepMs(pauseBeforeMs);
    SendAllLedsPower(ctx, level);
    ctx.clock.sleepMs(100);
}

// Each LED of the camera gets the power `powerOf` gives for its index; false
// when a stop was asked for, on which the calibration ends.
template <typename PowerOf>
bool setCameraLedPowers(CameraLedAutocalibration& c, int camera, PowerOf powerOf)
{
    for (int led = 0; led < kLedCount; ++led) {
        if (c.stop.stopRequested())
            return false;
        const size_t i = static_cast<size_t>(led);
        if (c.leds.ledCamera[i] == camera)
            c.leds.ledPower[i] = powerOf(i);
    }
    return true;
}

// The powers into the unit's ledpower.dat, unless dummy mode keeps nothing;
// false when the file could not be written, after the box said why.
bool keepLedPowers(CameraLedAutocalibration& c)
{
    LinkContext& ctx = c.ctx;
    if (!keepsCalibrationResults(ctx, c.stop))
        return true;
    if (const FileWriteResult written = WriteLedPowerFile(c.folder, ctx.globals.serialNumber, c.leds); !written) {
        ctx.prompts.message(written.failureText());
        return false;
    }
    return true;
}

// A frame that failed ends the camera's calibration: a stop (its port lost
// among them) is its owner's to tell; any other failure is said here.
AutocalibrationEnd frameFailed(CameraLedAutocalibration& c, int camera, const QString& kept)
{
    if (c.stop.stopRequested())
        return AutocalibrationEnd::Stopped;
    qCDebug(veldoCalibrationLog).noquote() << "LED autocalibration ended: a frame failed - camera" << camera;
    c.ctx.console.setStatus(QStringLiteral("CAM[%1]: ").arg(camera) + kept);
    return AutocalibrationEnd::FrameFailed;
}

} // namespace

std::optional<AutocalibrationTargets> autocalibrationTargets(const QString& plateFormat)
{
    if (plateFormat == QLatin1String("w24"))
        return AutocalibrationTargets{static_cast<int>(roundHalfEven(127.5)), static_cast<int>(roundHalfEven(114.75))};
    if (plateFormat == QLatin1String("p35") || plateFormat == QLatin1String("w6"))
        return AutocalibrationTargets{static_cast<int>(roundHalfEven(178.5)), static_cast<int>(roundHalfEven(165.75))};
    return std::nullopt;
}

int chooseLedPower(const std::array<int, kSweepLevels>& brightness, int target)
{
    int power = 0;
    for (int level = 0; level < kSweepLevels; ++level)
        if (brightness[static_cast<size_t>(level)] <= target)
            power = level;
    return power;
}

int adjustedLedPower(int brightness, int power, int target)
{
    const double b = brightness;
    if (b > 1.2 * target)
        return std::max(0, power - 2);
    if (b > target)
        return power > 0 ? power - 1 : power;
    if (b < 0.2 * target)
        return std::min(kHighestLevel, power + 2);
    if (b < 0.3 * target)
        return power <= kHighestLevel - 1 ? power + 1 : power;
    return power;
}

int ledBrightness(const FrameImage& image, const WellMask& mask, int camera, const LedEntry& led)
{
    // Positions outside the grid hold no pixel; clipping keeps a wild
    // rectangle from costing a walk over its whole size.
    const int x1 = std::max(led.x1, 0);
    const int x2 = std::min(led.x2, WellMask::kSide - 1);
    const int y1 = std::max(led.y1, 0);
    const int y2 = std::min(led.y2, WellMask::kSide - 1);
    double sum = 0;
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const std::optional<quint8> grey = image.cell(camera, x, y);
            if (grey && mask.inWell(camera, x, y)) {
                sum += *grey;
                ++count;
            }
        }
    return count == 0 ? 0 : static_cast<int>(roundHalfEven(sum / count));
}

void drawAutocalibrationProgress(PictureCanvas& picture, double percent)
{
    picture.filledBox(0, 0, percent, 100, QColor(0, 0, 255));
}

AutocalibrationEnd AutocalibrateCameraLeds(CameraLedAutocalibration& c)
{
    // Without targets every LED would be driven towards black and the
    // stored powers lost: such a format is left alone.
    const std::optional<AutocalibrationTargets> targets = autocalibrationTargets(c.plateFormat);
    if (!targets)
        return AutocalibrationEnd::NoTargets;

    LinkContext& ctx = c.ctx;
    Clock& clock = ctx.clock;
    Globals& globals = ctx.globals;
    CameraBoxes& boxes = c.frames.boxes;

    // Everything dark, the default window and a fast exposure: the sweep's
    // frames then see only the level it lights.
    const int camera = roundedBoxValue(boxes.txt_cam);
    LoadLedSetup(c.leds, c.folder, globals);
    LevelBrightness brightness{};
    allLedsTo(ctx, 0, 0);
    applyDefaultCameraWindow(boxes, globals.hardwareGeneration);
    clock.sleepMs(50);
    boxes.txt_speed = QStringLiteral("1");
    boxes.txt_exposure = QStringLiteral("240");
    clock.sleepMs(10);
    // Each step of the set-up shows its own outcome; the calibration goes on regardless.
    (void)ApplyCameraSettings(boxes, ctx);
    // A stop meanwhile (STOP, a lost port) ends it before the camera's frames.
    if (c.stop.stopRequested())
        return AutocalibrationEnd::Stopped;

    // Two frames that only settle the camera after its new settings.
    const double startPercent = 100.0 / 6 * camera;
    ctx.console.setStatus(progressStatus(startPercent));
    c.view.setCaption(stepCaption(camera, "zero1"));
    clock.sleepMs(100);
    AcquireAutoCalibrationFrame(ctx, c.frames);
    clock.sleepMs(100);
    clock.processEvents();
    if (c.stop.stopRequested())
        return AutocalibrationEnd::Stopped;
    ctx.console.setStatus(progressStatus(startPercent));
    c.view.setCaption(stepCaption(camera, "zero2"));
    AcquireAutoCalibrationFrame(ctx, c.frames);
    clock.sleepMs(100);
    clock.processEvents();
    c.view.focusMainWindow();

    // Every LED of the camera at every level: the brightness its power is chosen by.
    for (int level = 0; level < kSweepLevels; ++level) {
        if (c.stop.stopRequested())
            return AutocalibrationEnd::Stopped;
        const double percent = 100.0 / 6 / 8 * level + startPercent;
        ctx.console.setStatus(progressStatus(percent));
        c.view.showProgress(percent);
        allLedsTo(ctx, level, 20);
        const bool measured = frameMeasured(ctx, AcquireAutoCalibrationFrame(ctx, c.frames));
        clock.sleepMs(10);
        clock.processEvents();
        if (!measured)
            return frameFailed(c, camera, kFrameFailedNothingKept);
        measureLevel(c, camera, brightness, level);
    }

    allLedsTo(ctx, 0, 20);
    const auto chosen = [&](size_t i) { return chooseLedPower(brightness[i], targets->first); };
    if (!setCameraLedPowers(c, camera, chosen))
        return AutocalibrationEnd::Stopped;

    // Lit on the instrument while a run is on, from the file: powers that were
    // not kept are not sent, or the instrument would get the old file's. Dummy
    // mode keeps nothing and sends nothing.
    if (!keepLedPowers(c))
        return AutocalibrationEnd::WriteFailed;
    if (c.duringRun)
        SendCameraLedPowersFromFile(ctx, c.stop, ledPowerFilePath(c.folder, globals.serialNumber), c.leds.ledCamera,
                                    camera);

    // The verification frame, measured into level 0, corrects the powers once.
    ctx.console.setStatus(kStatusPrefix + QStringLiteral("[Image Processing...]"));
    clock.sleepMs(10);
    const bool verified = frameMeasured(ctx, AcquireAutoCalibrationFrame(ctx, c.frames));
    clock.sleepMs(10);
    clock.processEvents();
    // The first powers were kept already; the correction is not made.
    if (!verified)
        return frameFailed(c, camera, QStringLiteral("Frame failed: calibration ended, first powers kept"));
    measureLevel(c, camera, brightness, 0);
    allLedsTo(ctx, 0, 20);
    const auto corrected = [&](size_t i) {
        return adjustedLedPower(brightness[i][0], c.leds.ledPower[i], targets->second);
    };
    if (!setCameraLedPowers(c, camera, corrected))
        return AutocalibrationEnd::Stopped;

    // A stop during the correction keeps the first powers in the file.
    if (c.stop.stopRequested())
        return AutocalibrationEnd::Stopped;
    if (!keepLedPowers(c))
        return AutocalibrationEnd::WriteFailed;
    clock.sleepMs(100);
    return AutocalibrationEnd::Completed;
}
