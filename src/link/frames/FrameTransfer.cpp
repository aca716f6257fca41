#include "link/frames/FrameTransfer.h"

#include "core/CheckByte.h"
#include "core/Clock.h"
#include "link/commands/CameraValues.h"
#include "link/port/ModCOMM.h"
#include "link/port/RawPortWrites.h"
#include "link/protocol/CommandFrame.h"
#include "link/protocol/PortBytes.h"
#include "link/protocol/SendSteps.h"

#include <algorithm>

namespace {

constexpr int kReadChunk = 32;
constexpr int kEmptyReadsBeforeData = 10;
constexpr int kEmptyReadsAfterData = 2;
// Window events run between chunks: every 256 bytes (22 ms at 115200 baud), and
// at least every 50 ms on a slower line.
constexpr int kChunksBetweenPumps = 8;
constexpr qint64 kMostMsBetweenPumps = 50;

QString outOfRange(const QString& what, int low, int high, int value)
{
    return QStringLiteral("Frame not read: %1 must be %2 to %3, not %4").arg(what).arg(low).arg(high).arg(value);
}

} // namespace

std::optional<CommandFrame> makeFrameRequest(int camera, char mode)
{
    return makeCommandFrame('C', camera, static_cast<quint8>(mode));
}

FrameSetup frameSetupFromBoxes(const CameraBoxes& boxes, const QString* txt_crc)
{
    FrameSetup setup = frameSetupForCamera(boxes, roundedBoxValue(boxes.txt_cam));
    setup.geometry.lineCheckBytes = txt_crc ? roundedBoxValue(*txt_crc) : 0;
    return setup;
}

FrameSetup frameSetupForCamera(const CameraBoxes& boxes, int camera)
{
    return {camera, {roundedBoxValue(boxes.txt_lines), roundedBoxValue(boxes.txt_pix), 0}};
}

std::optional<QString> frameSetupRefusal(const FrameSetup& setup, int lastCamera)
{
    const FrameGeometry& g = setup.geometry;
    if (setup.camera < 0 || setup.camera > lastCamera)
        return outOfRange(QStringLiteral("camera"), 0, lastCamera, setup.camera);
    if (g.lines < 1 || g.lines > kMaxFrameLines)
        return outOfRange(QStringLiteral("lines"), 1, kMaxFrameLines, g.lines);
    if (g.pixels < 1 || g.pixels > kMaxFramePixels)
        return outOfRange(QStringLiteral("pixels"), 1, kMaxFramePixels, g.pixels);
    if (g.lineCheckBytes < 0 || g.lineCheckBytes > kMaxLineCheckBytes)
        return outOfRange(QStringLiteral("#CRC"), 0, kMaxLineCheckBytes, g.lineCheckBytes);
    return std::nullopt;
}

qint32 expectedFrameLength(char mode, const FrameGeometry& g)
{
    // 32-bit throughout: the largest checked geometry needs about 6.3 million.
    if (mode == kFrameModeEveryFifth)
        return (g.pixels / 5 + 2 + g.lineCheckBytes) * (g.lines / 5) + 3;
    return (g.pixels + g.lineCheckBytes) * g.lines + 1;
}

bool sendFrameRequest(LinkContext& ctx, const CommandFrame& request)
{
    flushBeforeSend(ctx);
    const ModCOMM::CommandInPieces pieces(ctx.comm, ctx.comm.commPort());
    for (const quint8 byte : request.bytes()) {
        ctx.clock.processEvents();
        if (!ctx.comm.portOpen())
            return false;
        RawPortWrites::CommWrite(ctx.comm, ctx.comm.commPort(), QByteArray(1, static_cast<char>(byte)));
        ctx.clock.sleepMs(1);
    }
    ctx.clock.processEvents();
    return ctx.comm.portOpen();
}

FrameReceipt receiveFrame(LinkContext& ctx, qint32 expected)
{
    FrameReceipt r;
    r.expected = expected;
    r.bytes.reserve(std::max<qint32>(expected, 0));
    QByteArray chunk;
    int tries = kEmptyReadsBeforeData;
    int chunksSincePump = 0;
    qint64 lastPumpMs = ctx.clock.elapsedMs();
    const int port = ctx.comm.commPort();
    // The request, named before the reads turn to the frame.
    const QString request = commandTraceText(ctx.comm.lastCommand(port));
    // A port that is gone is not read on: its loss is what the trace says.
    while (r.bytes.size() < expected && tries >= 1 && ctx.comm.isOpen(port)) {
        const auto needed = static_cast<qint32>(expected - r.bytes.size());
        // What waits is read a chunk at a time without waiting again; a device
        // that cannot tell what waits is read a chunk a round, as it always was.
        const qint32 waiting = awaitFrameBytes(ctx, needed);
        qint32 toRead = waiting < 0 ? std::min(needed, kReadChunk) : std::min(waiting, needed);
        bool came = false;
        while (toRead > 0) {
            const qint32 wanted = std::min(toRead, kReadChunk);
            if (ctx.comm.CommRead(port, chunk, wanted) < 1)
                break;
            r.bytes += chunk;
            toRead -= static_cast<qint32>(chunk.size());
            came = true;
            // Only between chunks of a frame still coming: the reply's end is read at once.
            if (r.bytes.size() < expected &&
                (++chunksSincePump >= kChunksBetweenPumps || ctx.clock.elapsedMs() - lastPumpMs >= kMostMsBetweenPumps)) {
                ctx.clock.processEvents();
                chunksSincePump = 0;
                lastPumpMs = ctx.clock.elapsedMs();
            }
        }
        if (came)
            tries = kEmptyReadsAfterData;
        else if (ctx.comm.guard().stopRequested())
            break; // the port closes under the transfer: what did not come is not waited for
        else
            ctx.clock.sleepMs(1);
        --tries;
    }
    ctx.comm.endExchange(port);
    r.calc = xorCheckByte(QByteArrayView(r.bytes).first(std::max<qsizetype>(r.bytes.size() - 1, 0)));
    r.last = r.bytes.isEmpty() ? -1 : static_cast<quint8>(r.bytes.back());
    FoldedTrace& trace = ctx.comm.faultTrace();
    const QString frame = QStringLiteral("frame of %1 on port %2").arg(request).arg(port);
    const QString count = QStringLiteral("%1 of %2 bytes").arg(r.bytes.size()).arg(expected);
    if (!ctx.comm.isOpen(port))
        trace.line(frame + QStringLiteral(" cut short as the port closed: ") + count);
    else if (r.bytes.size() < expected)
        trace.line(frame + QStringLiteral(" cut short: ") + count);
    else if (!r.checkHolds())
        trace.line(frame +
                   QStringLiteral(" failed its check byte: calculated %1, received %2").arg(r.calc).arg(r.last));
    else
        trace.endRepeats();
    return r;
}

QString lenRxSummary(const FrameReceipt& r)
{
    return QStringLiteral("LEN(Rx) = %1/%2 CRC: calc=%3(byteinput=%4)")
        .arg(r.bytes.size())
        .arg(r.expected)
        .arg(r.calc)
        .arg(r.last);
}
