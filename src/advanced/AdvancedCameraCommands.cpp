/*
 * Sends the advanced page's camera settings (speed, exposure, gain and the line and pixel window)
 * and checks each for its echo. Speed, exposure and window go through shared send steps, which are
 * given a console text or a sender for each letter. The y letters use a try loop of their own, and
 * the x letters use the shared echo exchange with their own pauses after an empty read. Gain has
 * its own loop: it reads each reply with a longer wait for the first byte and accepts an echo that
 * starts with G or g.
 */
#include "advanced/AdvancedCameraCommands.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/Prompts.h"
#include "link/port/ModCOMM.h"
#include "link/commands/CameraValues.h"
#include "link/commands/CameraWindowSend.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/ReplyText.h"
#include "link/protocol/SendSteps.h"

namespace {

// Every pass of a line letter ends with this pause, including the passes left after an echo was
// accepted.
constexpr int kPassEndMs = 10;

// "sending y;0;142": the letter, A and B as the page shows a frame.
QString sendingValuesText(const QString& letterPart, int value)
{
    // letterPart already carries its separator, so "y;" and 142 give "sending y;0;142", while "X"
    // and 142 give "sending X0;142".
    return QStringLiteral("sending ") + letterPart + QStringLiteral("0;") + QString::number(value);
}

// The line letters keep their own try loop: every one of the three passes
// ends with a pause, also after the echo was accepted, so it cannot be the
// shared echo exchange.
bool sendLineLetter(LinkContext& ctx, const CommandFrame& frame)
{
    ShortReplyOptions read;
    read.emptyPauseMs = 10;
    const QChar letter = QLatin1Char(static_cast<char>(frame.letter()));
    bool accepted = false;
    QString display;
    // An echo accepted on the first pass still leaves the remaining passes, each waiting
    // kPassEndMs with nothing written; a refused echo adds kEchoRetryPauseMs before that pause.
    for (int pass = 0; pass < kEchoSends; ++pass) {
        if (!accepted) {
            writeFrame(ctx, frame, WriteWay::Array);
            const ShortReply reply = readShortReply(ctx, read);
            display = replyDisplayText(reply);
            // Accepted only when the shown text of the echo starts with the frame's own letter, in
            // the same case.
            accepted = !reply.isEmpty() && display.startsWith(letter);
            if (!accepted)
                ctx.clock.sleepMs(kEchoRetryPauseMs);
        }
        ctx.clock.sleepMs(kPassEndMs);
    }
    // The console shows the last reply read, either the accepted one or the final refused one.
    ctx.console.setCommText(display);
    return accepted;
}

bool sendPixelLetter(LinkContext& ctx, const CommandFrame& frame, int emptyPauseMs)
{
    // The echo is accepted by the frame's letter; the pause after an empty read is the caller's, 1
    // ms for X and 10 ms for x.
    EchoOptions options = EchoOptions::accepting(QString(QLatin1Char(static_cast<char>(frame.letter()))));
    options.way = WriteWay::Array;
    options.read.emptyPauseMs = emptyPauseMs;
    return sendForEchoReply(ctx, frame, options).accepted;
}

// A short reply whose first byte may take longer than the others to come.
ShortReply readGainReply(LinkContext& ctx)
{
    const ShortReplyOptions later;
    ShortReply reply;
    QByteArray chunk;
    // The first byte may take up to kGainFirstCountdown polls; once any byte arrives the countdown
    // drops to the default options' value, so later bytes get the shorter wait.
    int countdown = advanced::kGainFirstCountdown;
    while (reply.size() < later.awaited && countdown > 0) {
        if (ctx.comm.CommRead(ctx.comm.commPort(), chunk, 1) < 1) {
            ctx.clock.sleepMs(later.emptyPauseMs);
        } else {
            reply += chunk;
            countdown = later.countdown;
        }
        // The decrement follows the reset, so after a byte the loop has later.countdown - 1 polls
        // left before it gives up.
        --countdown;
    }
    // The exchange is ended whether the reply came whole or the countdown ran out.
    ctx.comm.endExchange(ctx.comm.commPort());
    return reply;
}

} // namespace

CameraSend SendCameraSpeedLogged(LinkContext& ctx, int speed)
{
    return sendSpeedCommand(ctx, speed, WriteWay::Array, [](const CommandFrame& frame) {
        // The logged value is the frame's B, as the frame built from the speed carries it.
        return sendingValuesText(QStringLiteral("S;"), frame.b());
    });
}

CameraSend SendExposureChecked(LinkContext& ctx, int exposure)
{
    return sendCameraWord(ctx, 'E', exposure, WriteWay::Array);
}

CameraSend SendWindowYCommandsAdvanced(LinkContext& ctx, int first, int last)
{
    return sendWindowRange(ctx, 'y', 'Y', first, last, [](LinkContext& c, FrameLetter letter, int value) {
        flushBeforeSend(c);
        c.console.setCommText(sendingValuesText(QString(QLatin1Char(letter)) + QLatin1Char(';'), value));
        return sendLineLetter(c, *makeCommandFrame(letter, 0, value));
    });
}

CameraSend SendWindowXCommandsAdvanced(LinkContext& ctx, int first, int last)
{
    return sendWindowRange(ctx, 'x', 'X', first, last, [](LinkContext& c, FrameLetter letter, int value) {
        // The page shows no ";" after the "X", and waits less after an empty read of it.
        const bool lastPixel = letter == 'X';
        flushBeforeSend(c);
        c.console.setCommText(sendingValuesText(QString::fromLatin1(lastPixel ? "X" : "x;"), value));
        return sendPixelLetter(c, *makeCommandFrame(letter, 0, value), lastPixel ? 1 : 10);
    });
}

namespace advanced {

CameraSend sendGainBox(LinkContext& ctx, const QString& txt_gain)
{
    // Dummy mode and a closed port return before anything is flushed or written.
    if (isDummyMode(ctx))
        return CameraSend::Dummy;
    if (!requirePortOpen(ctx))
        return CameraSend::PortClosed;
    flushBeforeSend(ctx);
    // The box is rounded to a whole number first; a value that makeWordFrame cannot frame gives
    // the message "error" and BadValue, with nothing written.
    const std::optional<CommandFrame> frame = makeWordFrame('G', roundedBoxValue(txt_gain));
    if (!frame) {
        ctx.prompts.message(QStringLiteral("error"));
        return CameraSend::BadValue;
    }
    QString shown;
    for (int send = 0; send < kEchoSends; ++send) {
        writeFrame(ctx, *frame, WriteWay::Array);
        const ShortReply reply = readGainReply(ctx);
        shown = replyDisplayText(reply);
        // Gain accepts its echo in either case, judged on the raw first byte rather than on the
        // shown text.
        if (!reply.isEmpty() && (reply.at(0) == 'G' || reply.at(0) == 'g')) {
            ctx.console.setCommText(shown);
            return CameraSend::Accepted;
        }
        // Only a refused echo pauses before the next send; after kEchoSends refusals the last
        // shown text is kept and NoEcho is returned.
        ctx.clock.sleepMs(kEchoRetryPauseMs);
    }
    ctx.console.setCommText(shown);
    return CameraSend::NoEcho;
}

CameraSend sendSpeedBox(const CameraBoxes& boxes, LinkContext& ctx)
{
    return SendCameraSpeedLogged(ctx, roundedBoxValue(boxes.txt_speed));
}

CameraSend sendExposureBox(const CameraBoxes& boxes, LinkContext& ctx)
{
    return SendExposureChecked(ctx, roundedBoxValue(boxes.txt_exposure));
}

CameraSend sendWindowBoxes(CameraBoxes& boxes, LinkContext& ctx)
{
    // Hands the shared window send this page's own y and x senders.
    return sendWindowFromBoxes(boxes, ctx, {SendWindowYCommandsAdvanced, SendWindowXCommandsAdvanced});
}

} // namespace advanced
