/*
 * Drives the advanced page's Peltier stage, fan and direction, and reads and shows the stage
 * temperature. The three buttons refuse a closed port, take the drive for the page, send their
 * sub-command through the hand and note from the reply's first letter whether the controller is
 * digital. The target exchange both sets a point and returns a reading, so COOL/HEAT, the timer
 * tick and the measurement share it. When another holder takes a part, stageDriveReleased and
 * stageLightReleased only reset what the buttons show.
 */
#include "advanced/AdvancedStageControls.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "link/commands/CameraValues.h"
#include "link/commands/TemperatureCommand.h"
#include "link/commands/TemperatureSenders.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/ReplyText.h"
#include "link/protocol/SendSteps.h"

#include <algorithm>

namespace advanced {

namespace {

const QColor kOnColour(0, 255, 0);
const QColor kOffColour(255, 255, 255);
const QColor kCoolColour(0, 0, 255);
const QColor kHeatColour(255, 0, 0);
// Pause around the analog drive cycle of COOL/HEAT, before its target, and between a tick's
// reading and its drive level.
constexpr int kStagePauseMs = 500;
constexpr int kFanFullLevel = 255;
constexpr int kByteTop = 255;
const QString kPeltierButton = QStringLiteral("PELTIER ON/OFF");
const QString kFanButton = QStringLiteral("FAN ON/OFF");
const QString kCoolHeatButton = QStringLiteral("COOL/HEAT");

// True means the caller must return at once; the message goes to a box, unlike requirePortOpen in
// the target exchange.
bool portRefused(LinkContext& ctx)
{
    if (ctx.comm.portOpen())
        return false;
    ctx.prompts.message(kPortNotOpenText);
    return true;
}

// Generation 2 hardware counts as digital whatever a reply said, so this follows every step that
// may have cleared the flag.
void forceDigitalOnGeneration2(const Globals& globals, AdvancedStage& stage)
{
    if (globals.hardwareGeneration == 2)
        stage.digitalController = true;
}

ShortReply exchange(LinkContext& ctx, const CommandFrame& frame, WriteWay way)
{
    writeFrame(ctx, frame, way);
    return readShortReply(ctx);
}

// A shown reply of the direction or drive tells the controller kind.
void learnController(const Globals& globals, AdvancedStage& stage, const ShortReply& reply)
{
    // Only the first byte counts: 'T' means digital and any other letter analog; an empty reply
    // leaves the kind as it was.
    if (!reply.isEmpty())
        stage.digitalController = reply.at(0) == 'T';
    forceDigitalOnGeneration2(globals, stage);
}

} // namespace

int stageTargetCode(const AdvancedStage& stage)
{
    if (stage.digitalController)
        return stage.coolMode ? kDigitalCoolCode : kDigitalHeatCode;
    return stage.coolMode ? kAnalogCoolCode : kAnalogHeatCode;
}

std::optional<double> SendTemperatureTargetAdvanced(LinkContext& ctx, AdvancedStage& stage, int& target)
{
    if (!requirePortOpen(ctx))
        return std::nullopt;
    // The caller's own variable is changed: 300 becomes 255 and -5 becomes 0.
    target = std::clamp(target, 0, kByteTop);
    ctx.comm.CommFlush(ctx.comm.commPort()); // no pause before the target
    const ShortReply reply = exchange(ctx, *makeTemperatureTargetFrame(target), WriteWay::Array);

    // A reply that brings no value is no reading, never a temperature of 0.
    double reading = -1;
    if (!reply.isEmpty()) {
        const bool whole = reply.size() >= 3;
        // Bytes 1 and 2 are one big-endian value: 'T',0x01,0x90 gives 400 and 400/16 = 25.0
        // degrees; 't',0x0A,0x00 on generation 1 gives 2560/64/20 = 2.0, later put through the
        // calibration.
        const double n = whole ? static_cast<quint8>(reply.at(1)) * 256.0 + static_cast<quint8>(reply.at(2)) : 0;
        // 't' on another generation, or any other letter, leaves -1 and the controller kind
        // untouched.
        if (reply.at(0) == 'T') {
            stage.digitalController = true;
            if (whole)
                reading = n / 16.0;
        } else if (reply.at(0) == 't' && ctx.globals.hardwareGeneration == 1) {
            stage.digitalController = false;
            if (whole)
                reading = n / 64.0 / 20.0;
        }
    }
    forceDigitalOnGeneration2(ctx.globals, stage);
    return reading;
}

int SendFanPwm(LinkContext& ctx, const AdvancedStageHand& hand, int level)
{
    // The hand sends nothing and returns none when the page does not hold the drive or the level
    // is outside a byte.
    return hand.send(ctx, TemperatureSubCommand::FanLevel, level, WriteWay::Whole) ? 1 : -1;
}

QString shownTemperature(const Globals& globals, const AdvancedStage& stage, double reading)
{
    if (reading == -1)
        return QStringLiteral("--");
    // A digital reading is already in degrees; an analog one is a raw value that goes through the
    // calibration.
    const double degrees = stage.digitalController ? reading : globals.tempCalibration.degrees(reading);
    return formatNumber(degrees, QStringLiteral("0.0"));
}

void togglePeltier(LinkContext& ctx, AdvancedStage& stage, const AdvancedStageBoxes& boxes,
                   const AdvancedStageHand& hand)
{
    if (portRefused(ctx))
        return;
    // The page's drive and fan from here on; whoever held them has them switched off.
    hand.take(ctx, StagePart::Drive, kPeltierButton);
    SendFanPwm(ctx, hand, kFanFullLevel);
    flushBeforeSend(ctx);
    // Switching off always sends 0, whatever the box holds; switching on sends the box's rounded
    // value.
    const int drive = stage.peltierOn ? 0 : roundedBoxValue(boxes.txt_peltierpwm);
    // By now the drive has been taken and the fan set to 255; only the flag, the colour and the
    // drive level stay as they were.
    if (drive < 0 || drive > kByteTop)
        return; // a level beyond a byte: the drive stays as it was
    // The state flips before the send, so a refused send turns the drive and fan back off through
    // stageDriveReleased.
    stage.peltierOn = !stage.peltierOn;
    stage.peltierColour = stage.peltierOn ? kOnColour : kOffColour;
    const std::optional<ShortReply> reply =
        hand.send(ctx, TemperatureSubCommand::PeltierDrive, drive, WriteWay::Array);
    if (!reply) {
        stageDriveReleased(stage); // taken from the page meanwhile
        return;
    }
    ctx.console.setCommText(replyDisplayText(*reply));
    learnController(ctx.globals, stage, *reply);
}

void toggleFan(LinkContext& ctx, AdvancedStage& stage, AdvancedStageBoxes& boxes, const AdvancedStageHand& hand)
{
    if (portRefused(ctx))
        return;
    flushBeforeSend(ctx);
    // Only a value above 255 is rewritten; a negative one reaches the check below and leaves
    // everything as it was.
    if (textValue(boxes.txt_fanpwm) > kByteTop)
        boxes.txt_fanpwm = QString::number(kByteTop);
    const int level = stage.fanOn ? 0 : roundedBoxValue(boxes.txt_fanpwm);
    if (level < 0 || level > kByteTop)
        return;
    // Taken after the level check, so a bad level takes nothing from another holder.
    hand.take(ctx, StagePart::Drive, kFanButton);
    stage.fanOn = !stage.fanOn;
    stage.fanColour = stage.fanOn ? kOnColour : kOffColour;
    if (const std::optional<ShortReply> reply = hand.send(ctx, TemperatureSubCommand::FanLevel, level, WriteWay::Array))
        ctx.console.setCommText(replyDisplayText(*reply));
    else
        stageDriveReleased(stage);
}

void toggleCoolHeat(LinkContext& ctx, AdvancedStage& stage, const AdvancedStageBoxes& boxes, const StopToken& stop,
                    const AdvancedStageHand& hand)
{
    if (portRefused(ctx))
        return;
    hand.take(ctx, StagePart::Drive, kCoolHeatButton);
    // Kept before the first togglePeltier turns the drive off, so the second call can turn it on
    // again.
    const bool driveWasOn = stage.peltierOn;
    forceDigitalOnGeneration2(ctx.globals, stage);
    // The analog controller changes direction only with its drive off.
    if (!stage.digitalController && driveWasOn) {
        togglePeltier(ctx, stage, boxes, hand);
        ctx.clock.sleepMs(kStagePauseMs);
    }
    flushBeforeSend(ctx);
    // The mode flips even when no reply comes.
    stage.coolMode = !stage.coolMode;
    stage.coolHeatColour = stage.coolMode ? kCoolColour : kHeatColour;
    const int direction = stage.coolMode ? kPeltierCoolDirection : kPeltierHeatDirection;
    const std::optional<ShortReply> reply =
        hand.send(ctx, TemperatureSubCommand::PeltierDirection, direction, WriteWay::Array);
    if (reply) {
        ctx.console.setCommText(replyDisplayText(*reply));
        learnController(ctx.globals, stage, *reply);
    }

    // Worked out after learnController, since the reply may change the controller kind: digital
    // cool gives 10, analog cool gives 76.
    int code = stageTargetCode(stage);
    ctx.clock.sleepMs(kStagePauseMs);
    // The reading is dropped; only the set-point and the controller letter matter here.
    SendTemperatureTargetAdvanced(ctx, stage, code);

    // Applied again because a 't' reply to the target can mark the stage analog.
    forceDigitalOnGeneration2(ctx.globals, stage);
    if (!stage.digitalController && driveWasOn) {
        ctx.clock.sleepMs(kStagePauseMs);
        // A close, or the drive taken by another meanwhile: it stays off.
        if (stop.stopRequested() || !hand.holds(StagePart::Drive))
            return;
        togglePeltier(ctx, stage, boxes, hand);
    }
}

bool coolHeatCyclesDrive(const LinkContext& ctx, const AdvancedStage& stage)
{
    // The same test toggleCoolHeat makes before it switches the drive off, so the timer stops
    // exactly when the click will cycle the drive.
    const bool digital = stage.digitalController || ctx.globals.hardwareGeneration == 2;
    return ctx.comm.portOpen() && stage.peltierOn && !digital;
}

void measureStageTemperature(LinkContext& ctx, AdvancedStage& stage)
{
    int readOnly = 0;
    const std::optional<double> reading = SendTemperatureTargetAdvanced(ctx, stage, readOnly);
    forceDigitalOnGeneration2(ctx.globals, stage);
    if (reading) // a closed port keeps its message in the status line
        ctx.console.setStatus(shownTemperature(ctx.globals, stage, *reading));
}

void peltierTimerTick(LinkContext& ctx, AdvancedStage& stage, const AdvancedStageBoxes& boxes, const StopToken& stop,
                      const AdvancedStageHand& hand)
{
    forceDigitalOnGeneration2(ctx.globals, stage);
    int code = stageTargetCode(stage);
    // None comes only from a closed port; a -1 reading still goes on and shows "--".
    const std::optional<double> reading = SendTemperatureTargetAdvanced(ctx, stage, code);
    if (!reading)
        return;
    ctx.clock.sleepMs(kStagePauseMs);
    if (stop.stopRequested())
        return;
    ctx.console.setStatus(shownTemperature(ctx.globals, stage, *reading));
    // The level is read from the box again on each tick; when the page no longer holds the drive
    // nothing is sent and the comm text is left alone.
    if (const std::optional<ShortReply> reply = hand.send(ctx, TemperatureSubCommand::PeltierDrive,
                                                          roundedBoxValue(boxes.txt_peltierpwm), WriteWay::Whole))
        ctx.console.setCommText(replyDisplayText(*reply));
}

// Only parts that are on are changed, so a button never used keeps its invalid colour.
void stageDriveReleased(AdvancedStage& stage)
{
    if (stage.peltierOn) {
        stage.peltierOn = false;
        stage.peltierColour = kOffColour;
    }
    if (stage.fanOn) {
        stage.fanOn = false;
        stage.fanColour = kOffColour;
    }
}

void stageLightReleased(AdvancedStage& stage)
{
    // An invalid colour means the light was never used here, so it stays invalid.
    if (stage.lightColour.isValid())
        stage.lightColour = kOffColour;
}

} // namespace advanced
