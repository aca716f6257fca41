/*
 * Builds camera command frames and sends them over the link. Each sender refuses dummy mode first,
 * and sendCameraBox and sendCameraWord also refuse a closed port. Apart from the window letters,
 * the senders then flush, check their value and pass the frame to sendForEchoReply, with options
 * for how it is written and which echo counts. The gain, exposure, speed and window senders wrap
 * the shared sendCameraWord, sendSpeedCommand and sendWindowRange. Every path ends in a
 * CameraSend, so callers can tell a guard refusal from an unanswered send.
 */
#include "link/commands/CameraCommands.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/Prompts.h"
#include "link/commands/CameraValues.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/SendSteps.h"

namespace {

constexpr int kCameraBytePauseMs = 15;
constexpr int kAfterWindowLetterMs = 100;
const QString kErrorText = QStringLiteral("error");

// Only the echo result is mapped here: Dummy, PortClosed and BadValue come from the guards before
// any send.
CameraSend outcome(const EchoReply& reply) { return reply.accepted ? CameraSend::Accepted : CameraSend::NoEcho; }

// The main window shows each window letter's frame and writes it whole.
bool sendWindowLetter(LinkContext& ctx, FrameLetter letter, int value)
{
    // The dereference relies on sendWindowRange, which calls this sender only after
    // windowRangeFits has passed the value.
    const CommandFrame frame = *makeCommandFrame(letter, 0, value);
    ctx.console.setCommText(sendingText(frame));
    return sendForEchoReply(ctx, frame, EchoOptions::accepting(QString(QLatin1Char(letter)))).accepted;
}

} // namespace

CameraSend sendCameraBox(const CameraBoxes& boxes, LinkContext& ctx)
{
    if (isDummyMode(ctx))
        return CameraSend::Dummy;
    if (!requirePortOpen(ctx))
        return CameraSend::PortClosed;
    // The flush comes after both guards, so in dummy mode or with a closed port the port's input
    // is left as it is.
    flushBeforeSend(ctx);
    const int camera = cameraNumberFromText(boxes.txt_cam);
    const CommandFrame frame = *makeCommandFrame('C', camera, 0);
    ctx.console.setCommText(QStringLiteral("sending [255,67,%1,0,%2]:").arg(camera).arg(frame.check()) +
                            frame.characters());

    EchoOptions options;
    // The frame goes out one byte at a time, 15 ms apart, and only a single reply byte is awaited.
    options.way = WriteWay::ByteByByte;
    options.bytePauseMs = kCameraBytePauseMs;
    options.read.awaited = 1;
    // The reply shows as its first byte's decimal value: a byte 49 shows "49 <- Camera", and an
    // empty reply shows "Empty".
    options.display = [](const QByteArray& reply) {
        return reply.isEmpty() ? QStringLiteral("Empty")
                               : QString::number(static_cast<uchar>(reply.at(0))) + QStringLiteral(" <- Camera");
    };
    // Only the first character is compared: a reply 12 answers camera "1".
    const QString wanted = boxes.txt_cam;
    // wanted is captured by value, so the check keeps the box text as it was when the send began.
    options.accepts = [wanted](const QString& text) { return text.left(1) == wanted; };
    return outcome(sendForEchoReply(ctx, frame, options));
}

CameraSend SendGain(LinkContext& ctx, int gain) { return sendCameraWord(ctx, 'G', gain); }

CameraSend SendExposure(LinkContext& ctx, int exposure) { return sendCameraWord(ctx, 'E', exposure); }

CameraSend SendCameraSpeed(LinkContext& ctx, int speed)
{
    return sendSpeedCommand(ctx, speed, WriteWay::Whole, sendingText);
}

CameraSend sendCameraSpeedBox(const CameraBoxes& boxes, LinkContext& ctx)
{
    return SendCameraSpeed(ctx, roundedBoxValue(boxes.txt_speed));
}

CameraSend SendWindowYCommands(LinkContext& ctx, int first, int last)
{
    return sendWindowRange(ctx, 'y', 'Y', first, last, sendWindowLetter);
}

CameraSend SendWindowXCommands(LinkContext& ctx, int first, int last)
{
    return sendWindowRange(ctx, 'x', 'X', first, last, sendWindowLetter);
}

CameraSend sendCameraWord(LinkContext& ctx, FrameLetter letter, int value, WriteWay way)
{
    if (isDummyMode(ctx))
        return CameraSend::Dummy;
    if (!requirePortOpen(ctx))
        return CameraSend::PortClosed;
    flushBeforeSend(ctx);
    // The flush has already run when a value is refused, and "error" is shown instead of any
    // frame.
    if (!cameraWordFits(value)) {
        ctx.prompts.message(kErrorText);
        return CameraSend::BadValue;
    }
    EchoOptions options = EchoOptions::accepting(QString(QLatin1Char(letter)));
    options.way = way;
    return outcome(sendForEchoReply(ctx, *makeWordFrame(letter, value), options));
}

CameraSend sendSpeedCommand(LinkContext& ctx, int speed, WriteWay way,
                            const std::function<QString(const CommandFrame&)>& shown)
{
    if (isDummyMode(ctx))
        return CameraSend::Dummy;
    flushBeforeSend(ctx);
    if (!cameraByteFits(speed)) {
        ctx.prompts.message(kErrorText);
        return CameraSend::BadValue;
    }
    // The speed rides as the frame's value with 0 in the address place, as the window letters do.
    const CommandFrame frame = *makeCommandFrame('S', 0, speed);
    ctx.console.setCommText(shown(frame));
    EchoOptions options = EchoOptions::accepting(QStringLiteral("S"));
    options.way = way;
    options.showEveryTry = true;
    return outcome(sendForEchoReply(ctx, frame, options));
}

CameraSend sendWindowRange(LinkContext& ctx, FrameLetter firstLetter, FrameLetter lastLetter, int first, int last,
                           const WindowLetterSender& sendLetter)
{
    if (isDummyMode(ctx))
        return CameraSend::Dummy;
    if (!windowRangeFits(first, last))
        return CameraSend::BadValue;
    bool allAccepted = true;
    // The &= does not stop after a refused first letter: the last letter is still sent, and the
    // pause follows each letter, the last one included. If the first is accepted and the last
    // unanswered, the result is NoEcho.
    for (const auto& [letter, value] : {std::pair{firstLetter, first}, std::pair{lastLetter, last}}) {
        allAccepted &= sendLetter(ctx, letter, value);
        ctx.clock.sleepMs(kAfterWindowLetterMs);
    }
    return allAccepted ? CameraSend::Accepted : CameraSend::NoEcho;
}
