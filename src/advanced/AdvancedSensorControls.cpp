/*
 * Handles sensor-register writes, the reset byte sequence and the camera set-up from the page's
 * boxes. A register write is confirmed by the user and sent once under letter 'c'. Its echo is
 * checked against register and value, then the frame is sent again marked with 'C'. The camera
 * set-up sends camera, gain, exposure, speed and window in that order, with a pause after each,
 * and stops as soon as the port is found closed.
 */
#include "advanced/AdvancedSensorControls.h"

#include "advanced/AdvancedCameraCommands.h"
#include "advanced/AdvancedIdentityCommands.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Prompts.h"
#include "link/commands/CameraValues.h"
#include "link/commands/UnframedCommands.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/ReplyText.h"
#include "link/protocol/SendSteps.h"

namespace advanced {

namespace {

constexpr char kSensorLetter = 'c';
constexpr char kSecondPhaseCheckLetter = 'C';

// Sends the frame whole, reads the short reply and shows it on the console; the reply is returned
// so the caller can check the echo.
ShortReply sendAndShow(LinkContext& ctx, const CommandFrame& frame)
{
    writeFrame(ctx, frame, WriteWay::Whole);
    const ShortReply reply = readShortReply(ctx);
    ctx.console.setCommText(replyDisplayText(reply));
    return reply;
}

} // namespace

CommandFrame sensorRegisterFrame(int reg, int value, bool secondPhase)
{
    // Dereferenced without a check, so callers must first confirm makeCommandFrame accepts this
    // register and value, as writeSensorRegister does.
    const CommandFrame frame = *makeCommandFrame(kSensorLetter, reg, value);
    // The second phase is the same frame re-marked with 'C' through checkedAs.
    return secondPhase ? frame.checkedAs(kSecondPhaseCheckLetter) : frame;
}

SensorWrite writeSensorRegister(LinkContext& ctx, const QString& txt_ov1, const QString& txt_ov2)
{
    if (!ctx.comm.portOpen()) {
        ctx.prompts.message(kPortNotOpenText);
        return SensorWrite::Refused;
    }
    if (ctx.prompts.question(QStringLiteral("Sure to write ov7670?"), PromptButtons::OkCancel) != PromptAnswer::Ok)
        return SensorWrite::Cancelled;
    // Both boxes are rounded to integers. Only the register is range-checked here; any value
    // makeCommandFrame rejects is caught below.
    const int reg = roundedBoxValue(txt_ov1);
    const int value = roundedBoxValue(txt_ov2);
    if (reg > kMaxSensorRegister) {
        ctx.prompts.message(QStringLiteral("Invalid register number"));
        return SensorWrite::Refused;
    }
    flushBeforeSend(ctx);
    // This trial build is what makes the unchecked dereference in sensorRegisterFrame hold.
    if (!makeCommandFrame(kSensorLetter, reg, value)) {
        ctx.prompts.message(QStringLiteral("error"));
        return SensorWrite::Failed;
    }
    const ShortReply echo = sendAndShow(ctx, sensorRegisterFrame(reg, value, false));
    // The echo needs at least three bytes. Byte 1 must equal the register and byte 2 the value,
    // both compared as unsigned bytes.
    if (echo.size() < 3) {
        ctx.prompts.message(QStringLiteral("error"));
        return SensorWrite::Failed;
    }
    if (static_cast<quint8>(echo.at(1)) != reg || static_cast<quint8>(echo.at(2)) != value) {
        ctx.prompts.message(QStringLiteral("Error COM"));
        return SensorWrite::Mismatch;
    }
    // The second phase is sent only after a matching echo; its reply is shown but not checked, so
    // Written means the first phase was confirmed.
    flushBeforeSend(ctx);
    sendAndShow(ctx, sensorRegisterFrame(reg, value, true));
    return SensorWrite::Written;
}

void sendResetSequence(LinkContext& ctx)
{
    flushBeforeSend(ctx);
    writeResetBytes(ctx, kResetBytes, kResetBytePauseMs);
}

void setCameraFromBoxes(LinkContext& ctx, CameraBoxes& boxes)
{
    // Dummy mode sends nothing and leaves the boxes as they are.
    if (isDummyMode(ctx))
        return;
    // Each step shows its own outcome and the set-up goes on regardless,
    // unless the port is gone: the step that met it has said so, once.
    const auto portGone = [&ctx] { return !ctx.comm.portOpen(); };
    selectCamera(ctx, boxes.txt_cam);
    ctx.clock.sleepMs(kAfterSetupStepMs);
    if (portGone())
        return;
    (void)sendGainBox(ctx, boxes.txt_gain);
    ctx.clock.sleepMs(kAfterSetupStepMs);
    if (portGone())
        return;
    (void)sendExposureBox(boxes, ctx);
    ctx.clock.sleepMs(kAfterSetupStepMs);
    if (portGone())
        return;
    (void)sendSpeedBox(boxes, ctx);
    ctx.clock.sleepMs(kAfterSetupStepMs);
    if (portGone())
        return;
    (void)sendWindowBoxes(boxes, ctx);
    // The pause follows the last step as well, before the function returns.
    ctx.clock.sleepMs(kAfterSetupStepMs);
}

} // namespace advanced
