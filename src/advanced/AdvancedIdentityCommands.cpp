/*
 * Handles the advanced page's identity, camera, blue-light and second-sensor buttons. Each one
 * flushes the port, sends one framed command through the shared send steps and writes its reply
 * text into the page's console. The identity and camera commands stop early in dummy mode, while
 * the blue-light and sensor commands test only the port. The blue light is sent through the page's
 * stage hand, which first takes the light part for the page.
 */
#include "advanced/AdvancedIdentityCommands.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/Rounding.h"
#include "link/commands/TemperatureCommand.h"
#include "link/commands/TemperatureSenders.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/CommandFrame.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/ReplyText.h"
#include "link/protocol/SendSteps.h"

namespace advanced {

namespace {

const QColor kLightOffColour(255, 255, 255);
const QColor kLightOnColour(0, 255, 0);
// Sensor 2 readings with a high byte from here on are not taken.
constexpr int kSensor2HighLimit = 16;

QString numberText(double value)
{
    // Uses up to 15 significant digits, then swaps the point for the system's decimal separator so
    // the status line follows the locale.
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), systemDecimalSeparator());
    return text;
}

} // namespace

int identityReplyValue(const QByteArray& reply)
{
    // The first byte is skipped; for example, the reply [x, 1, 44] gives 1 * 256 + 44 = 300.
    const int high = reply.size() > 1 ? static_cast<quint8>(reply.at(1)) : 0;
    const int low = reply.size() > 2 ? static_cast<quint8>(reply.at(2)) : 0;
    return high * 256 + low;
}

std::optional<int> queryIdentity(LinkContext& ctx, FrameLetter letter)
{
    // Dummy mode sends nothing and shows nothing.
    if (isDummyMode(ctx))
        return std::nullopt;
    flushBeforeSend(ctx);
    const CommandFrame frame = *makeCommandFrame(letter, 0, 0);
    ctx.console.setCommText(sendingText(frame));
    writeFrame(ctx, frame, WriteWay::Whole);
    const ShortReply reply = readShortReply(ctx);
    // An empty reply counts as 0 without decoding it; the "in:" prefix is added only when bytes
    // actually came.
    const int value = reply.isEmpty() ? 0 : identityReplyValue(reply);
    ctx.console.setCommText(reply.isEmpty() ? replyDisplayText(reply)
                                            : QStringLiteral("in:") + replyDisplayText(reply));
    // The same "Serial Number" caption is shown for both the ID and SN letters.
    ctx.console.setStatus(QStringLiteral("Serial Number = SN") + QString::number(value));
    return value;
}

bool putCamera(LinkContext& ctx)
{
    if (isDummyMode(ctx) || !requirePortOpen(ctx))
        return false;
    flushBeforeSend(ctx);
    // Sent as one whole frame, and accepted only when an echo text starting with "C" comes back.
    const CommandFrame frame = *makeCommandFrame('C', 0, kPutCameraArgument);
    return sendForEchoReply(ctx, frame, EchoOptions::accepting(QStringLiteral("C"))).accepted;
}

int cameraFromBox(const QString& txt_cam)
{
    // Needs an exact match: "05", " 1" or "6" all map to kNoCamera.
    static const QStringList cameras{"0", "1", "2", "3", "4", "5"};
    const int index = cameras.indexOf(txt_cam);
    return index < 0 ? kNoCamera : index;
}

bool selectCamera(LinkContext& ctx, const QString& txt_cam)
{
    // The port test ends the selection: nothing is sent to a closed port.
    if (isDummyMode(ctx) || !requirePortOpen(ctx))
        return false;
    flushBeforeSend(ctx);
    const int camera = cameraFromBox(txt_cam);
    const CommandFrame frame = *makeCommandFrame('C', camera, 0);
    // Shows the five bytes before sending, with the camera index and the frame's check value
    // filled in.
    ctx.console.setCommText(QStringLiteral("sending [255,67,%1,0,%2]").arg(camera).arg(frame.check()));

    EchoOptions options;
    options.way = WriteWay::Array;
    // A single reply byte is awaited, and the frame is written as an array rather than whole.
    options.read.awaited = 1;
    options.display = [](const QByteArray& reply) {
        return reply.isEmpty() ? replyDisplayText(reply)
                               : QString::number(static_cast<quint8>(reply.at(0))) + QStringLiteral(" <- Camera");
    };
    // Compares one character with the whole box text, so a box longer than one character is never
    // accepted.
    options.accepts = [&txt_cam](const QString& text) { return !text.isEmpty() && QString(text.at(0)) == txt_cam; };
    return sendForEchoReply(ctx, frame, options).accepted;
}

BlueLight sendBlueLight(LinkContext& ctx, const QString& txt_blue, const AdvancedStageHand& hand)
{
    BlueLight result;
    result.txt_blue = txt_blue;
    if (!ctx.comm.portOpen()) {
        ctx.prompts.message(kPortNotOpenText);
        return result;
    }
    flushBeforeSend(ctx);
    // Rounded half to even: 2.5 becomes 2, and 3.5 becomes 4.
    const double level = static_cast<double>(roundHalfEven(textValue(txt_blue)));
    // A level outside 0 to 255 returns with nothing sent and the box unchanged.
    if (level < 0 || level > 255)
        return result;
    int v = static_cast<int>(level);
    // For example, 12 is sent as 7, and the box is rewritten to "7".
    if (v > kMaxBlueLevel) {
        v = kMaxBlueLevel;
        result.txt_blue = QString::number(kMaxBlueLevel);
    }
    // The page's light from here on; a pulse of the main window that had it ends.
    hand.take(ctx, StagePart::Light, QStringLiteral("BLUELIGHT(0-7)"));
    // Without a reply, the result stays unsent and has no colour, although the light has already
    // been taken for the page.
    const std::optional<ShortReply> reply =
        hand.send(ctx, TemperatureSubCommand::BlueLightLevel, v, WriteWay::Whole);
    if (!reply)
        return result;
    // A light taken meanwhile shows as off.
    result.colour = v == 0 || !hand.holds(StagePart::Light) ? kLightOffColour : kLightOnColour;
    result.sent = true;
    ctx.console.setCommText(replyDisplayText(*reply));
    return result;
}

std::optional<double> measureSensor2(LinkContext& ctx)
{
    if (!requirePortOpen(ctx))
        return std::nullopt;
    // Flushes the port directly, without the shared pre-send flush.
    ctx.comm.CommFlush(ctx.comm.commPort());
    const CommandFrame frame = makeSensor2QueryFrame();
    writeFrame(ctx, frame, WriteWay::Whole);
    const ShortReply reply = readShortReply(ctx);
    ctx.console.setCommText(QStringLiteral("received: ") +
                            (reply.isEmpty() ? QStringLiteral("-1") : replyDisplayText(reply)));
    // Needs at least three bytes and a high byte below 16; otherwise nothing is returned, and only
    // the console shows the reply.
    if (reply.size() < 3 || static_cast<quint8>(reply.at(1)) >= kSensor2HighLimit)
        return std::nullopt;
    // Sixteenths of a degree; for example, a high byte of 1 and a low byte of 144 give 400 / 16 =
    // 25.
    const double t2 = (static_cast<quint8>(reply.at(1)) * 256 + static_cast<quint8>(reply.at(2))) / 16.0;
    ctx.console.setStatus(numberText(t2));
    return t2;
}

} // namespace advanced
