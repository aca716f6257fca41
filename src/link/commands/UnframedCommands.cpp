/*
 * Sends three-byte commands (the letter, A, B) with no frame around them, and shows the replies of
 * those that have one. sendUnframed flushes the port and writes the bytes for every command. The
 * raw senders (gain, exposure, LED power) write and then end the exchange without reading. The
 * flash-line read, the well rows and columns, and the camera select each read a reply of fixed
 * size with the short-reply loop and show it in the console. makeUnframedCommand refuses any A or
 * B outside 0..255.
 */
#include "link/commands/UnframedCommands.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/Rounding.h"
#include "link/protocol/CommandFrame.h"
#include "link/port/ModCOMM.h"
#include "link/port/RawPortWrites.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/SendSteps.h"

#include <QColor>

namespace {

constexpr int kFlashLineReplyBytes = 96;
constexpr int kWellRowsReplyBytes = 378;
constexpr int kWellColumnsReplyBytes = 381;
constexpr int kFlashLineBase = 240; // A of a flash line read: 240 plus the camera
constexpr int kCameraNone = 6;
constexpr int kAllLeds = 255;

// Cameras 0 to 5 stand for themselves; anything else means no camera.
int cameraByte(int camera) { return camera >= 0 && camera <= 5 ? camera : kCameraNone; }

// Empties the port, pauses 1 ms, then writes the three bytes at once.
bool sendUnframed(LinkContext& ctx, const UnframedCommand& command)
{
    flushBeforeSend(ctx);
    const QByteArray bytes = command.toByteArray();
    // True only when the port reports every byte as written.
    return RawPortWrites::CommWrite(ctx.comm, ctx.comm.commPort(), bytes) == bytes.size();
}

// The short-reply loop, each poll asking for the whole reply.
QByteArray readUnframedReply(LinkContext& ctx, int size)
{
    ShortReplyOptions options;
    // The awaited count and the size of each poll are the same: 378 for the well rows, for
    // example.
    options.awaited = size;
    options.readSize = size;
    return readShortReply(ctx, options);
}

// A raw sender: the port guard, the value check, one write.
int sendRaw(LinkContext& ctx, FrameLetter letter, int a, int b)
{
    if (!ctx.comm.portOpen())
        return -1;
    const std::optional<UnframedCommand> command = makeUnframedCommand(letter, a, b);
    if (!command)
        return -1;
    const bool written = sendUnframed(ctx, *command);
    // No reply is read: its traffic line now.
    ctx.comm.endExchange(ctx.comm.commPort());
    // Returns 0 only for a complete write, and -1 for a closed port, a value outside a byte or a
    // short write.
    return written ? 0 : -1;
}

int sendRawWord(LinkContext& ctx, FrameLetter letter, int value)
{
    // A negative value is refused here, with nothing sent and no exchange ended.
    if (value < 0)
        return -1;
    const WordBytes w = splitWord(value);
    return sendRaw(ctx, letter, w.high, w.low);
}

// "Camera[", the first byte, "]:", then the following bytes taken in pairs as
// 16-bit values, each followed by "; "; a byte left without a partner is not shown.
QString wellPositionDisplay(const QByteArray& reply)
{
    if (reply.isEmpty())
        return QStringLiteral("Empty");
    QString text = QStringLiteral("Camera[") + QString::number(static_cast<uchar>(reply.at(0))) + QStringLiteral("]:");
    // For the reply [2, 1, 0, 3], the text is "Camera[2]:256; ", and the trailing 3 has no
    // partner, so it is not shown.
    for (qsizetype i = 1; i + 1 < reply.size(); i += 2) {
        const int value = static_cast<uchar>(reply.at(i)) * 256 + static_cast<uchar>(reply.at(i + 1));
        text += QString::number(value) + QStringLiteral("; ");
    }
    return text;
}

QByteArray readWellPositions(LinkContext& ctx, int camera, char which, int size)
{
    if (!ctx.comm.portOpen())
        return {};
    // Both bytes always fit: cameraByte gives 0..6 and `which` is a letter. The result of the
    // write is ignored, and the reply is read anyway.
    const UnframedCommand command = *makeUnframedCommand('C', cameraByte(camera), which);
    sendUnframed(ctx, command);
    const QByteArray reply = readUnframedReply(ctx, size);
    ctx.console.setCommText(wellPositionDisplay(reply));
    ctx.console.setLenRx(QStringLiteral("LEN(Rx) = ") + QString::number(reply.size()), Qt::black);
    return reply;
}

} // namespace

QByteArray UnframedCommand::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(bytes_.data()), static_cast<qsizetype>(bytes_.size()));
}

std::optional<UnframedCommand> makeUnframedCommand(FrameLetter letter, int a, int b)
{
    if (a < 0 || a > 255 || b < 0 || b > 255)
        return std::nullopt;
    return UnframedCommand(static_cast<quint8>(char(letter)), static_cast<quint8>(a), static_cast<quint8>(b));
}

void ReadFlashLine(LinkContext& ctx, QString& txt_cam, int line)
{
    const double value = textValue(txt_cam);
    // A camera outside 0..5 is reset to "0" before the port test, so the field is corrected even
    // when the port is closed.
    if (value > 5 || value < 0)
        txt_cam = QStringLiteral("0");
    if (!ctx.comm.portOpen()) {
        ctx.prompts.message(kPortNotOpenText);
        return;
    }
    const int camera = static_cast<int>(roundHalfEven(textValue(txt_cam)));
    // A is 240 plus the camera: camera 3 gives 243. Since the camera is within 0..5, the command
    // is refused only for a line outside 0..255.
    const std::optional<UnframedCommand> command = makeUnframedCommand('F', kFlashLineBase + camera, line);
    if (!command) {
        ctx.prompts.message(QStringLiteral("error"));
        return;
    }
    sendUnframed(ctx, *command);
    ctx.clock.sleepMs(10);
    const QByteArray reply = readUnframedReply(ctx, kFlashLineReplyBytes);

    QString text = QStringLiteral("C") + txt_cam + QStringLiteral("L") + QString::number(line) + QLatin1Char(':');
    // An empty reply shows as "C2L7:Empty". Otherwise each byte is shown in decimal followed by a
    // comma, as in "C2L7:0,12,".
    if (reply.isEmpty())
        text += QStringLiteral("Empty");
    for (const char b : reply)
        text += QString::number(static_cast<uchar>(b)) + QLatin1Char(',');
    ctx.console.setCommText(text);
    ctx.console.setLenRx(QStringLiteral("Len(Rx) = ") + QString::number(reply.size()), Qt::black);
}

QByteArray ReadCameraWellRows(LinkContext& ctx, int camera)
{
    return readWellPositions(ctx, camera, 'Y', kWellRowsReplyBytes);
}

QByteArray ReadCameraWellColumns(LinkContext& ctx, int camera)
{
    return readWellPositions(ctx, camera, 'X', kWellColumnsReplyBytes);
}

int SendGainRaw(LinkContext& ctx, int gain) { return sendRawWord(ctx, 'G', gain); }

int SendExposureRaw(LinkContext& ctx, int exposure) { return sendRawWord(ctx, 'E', exposure); }

int SendLedPowerRaw(LinkContext& ctx, int power)
{
    // A is 255 for all LEDs. "LED" is shown only after a complete write.
    const int status = sendRaw(ctx, 'L', kAllLeds, power);
    if (status == 0)
        ctx.console.setCommText(QStringLiteral("LED"));
    return status;
}

int SendCameraSelectRaw(LinkContext& ctx, int camera)
{
    if (!ctx.comm.portOpen())
        return -1;
    // The reply is read and shown even when the write fell short. The return value reflects only
    // the write.
    const bool written = sendUnframed(ctx, *makeUnframedCommand('C', cameraByte(camera), 0));
    const QByteArray reply = readUnframedReply(ctx, 1);
    ctx.console.setCommText(reply.isEmpty() ? QStringLiteral("Empty")
                                            : QStringLiteral("Camera=") + QString::number(static_cast<uchar>(reply.at(0))));
    return written ? 0 : -1;
}

// Writes `count` single "Z" bytes with no port test, flush or check of the write, pausing
// `pauseMs` after each one. A count of 0 or less writes nothing.
void writeResetBytes(LinkContext& ctx, int count, int pauseMs)
{
    for (int i = 0; i < count; ++i) {
        RawPortWrites::CommWrite(ctx.comm, ctx.comm.commPort(), QByteArrayLiteral("Z"));
        ctx.clock.sleepMs(pauseMs);
    }
}
