/*
 * Sends the text typed in the advanced page's console and reads the instrument's reply into a
 * frame dump and, in full-frame mode, into the frame buffer. The text's last character picks the
 * mode. A counted reply carries its length in two leading bytes, a full frame's length comes from
 * the window boxes, and any other mode expects the whole geometry plus one byte. Before anything
 * is sent the boxes are checked, and the geometry they give is stored on the page, where the later
 * steps read it. The reply is read in chunks until the expected length is in, a stop is requested,
 * or the empty polls run out.
 */
#include "advanced/AdvancedConsole.h"

#include "advanced/AdvancedBoxNumbers.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Prompts.h"
#include "link/frames/FrameLayout.h"
#include "link/frames/FrameTransfer.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/SendSteps.h"

#include <algorithm>

namespace {

// The counted reply's length prefix is kept at the head of the reply and is counted in its
// expected length.
constexpr int kLengthBytes = 2;
constexpr int kReadChunk = 32;
// Empty polls allowed before any byte arrives, each 1 ms apart; once a byte comes the allowance
// drops to kEmptyPollsAfterData.
constexpr int kEmptyPollsBeforeData = 10;
constexpr int kEmptyPollsAfterData = 2;

QString refused(const QString& why) { return QStringLiteral("Not sent: ") + why; }

// Why the boxes cannot be used with this text; none when they can.
std::optional<QString> consoleRefusal(const AdvancedConsolePage& page, const QByteArray& text, QChar mode,
                                      PageFrameGeometry& geometry)
{
    // A text holding the stage letter is refused before any box is read.
    if (holdsStageLetter(text))
        return refused(QStringLiteral("T is the stage's letter; its drive, fan and light go through their own controls"));
    const std::optional<PageFrameGeometry> read =
        readPageFrameGeometry(page.boxes.txt_lines, page.boxes.txt_pix, page.txt_crc);
    if (!read)
        return refused(QStringLiteral("lines and pixels must be whole numbers from 1, #CRC from 0"));
    if (read->frameLineCount > kMaxFrameLines)
        return refused(QStringLiteral("at most %1 lines").arg(kMaxFrameLines));
    if (read->framePixelCount + read->frameExtraBytes > kMaxFramePixels)
        return refused(QStringLiteral("pixels and #CRC together at most %1").arg(kMaxFramePixels));
    const std::optional<int> camera = wholeBoxNumber(page.boxes.txt_cam, 0);
    if (!camera || *camera > kMaxFrameCamera)
        return refused(QStringLiteral("the camera must be 0 to %1").arg(kMaxFrameCamera));
    // Only full mode needs the window boxes; a window that gives no expected length refuses the
    // text, so a full-mode send that gets past this point always has its length.
    if (mode == QLatin1Char(kFrameModeFull) && !consoleExpectedLength(mode, *read, page.boxes))
        return refused(QStringLiteral("the window must be whole numbers that fit the frame buffer"));
    // The geometry is written out only when every check has passed.
    geometry = *read;
    return std::nullopt;
}

// A "+" reply into the frame buffer: row i at x = i, its pixels in reverse order.
void storeReversed(FrameImage& image, int camera, const PageFrameGeometry& g, const QByteArray& reply)
{
    // Each line in the reply takes the pixels plus the #CRC bytes, and only the pixels are stored.
    const int stride = g.framePixelCount + g.frameExtraBytes;
    for (int i = 0; i <= g.frameLineCount; ++i) {
        for (int j = 1; j <= g.framePixelCount; ++j) {
            const qsizetype position = qsizetype(i) * stride + j;
            // Positions past the end of the reply are skipped, so a short reply leaves the rest of
            // the buffer as it was; i runs to frameLineCount inclusive, so one line beyond the
            // count is stored only if the reply is that long.
            if (position <= reply.size())
                image.set(camera, i, stride - j, static_cast<quint8>(reply.at(position - 1)));
        }
    }
}

} // namespace

std::optional<qint32> consoleExpectedLength(QChar mode, const PageFrameGeometry& g, const CameraBoxes& boxes)
{
    // A counted mode's length is learnt from the reply's own two-byte prefix.
    if (mode == QLatin1Char(kFrameModeCounted))
        return std::nullopt;
    if (mode != QLatin1Char(kFrameModeFull))
        return qint32(g.framePixelCount + g.frameExtraBytes) * g.frameLineCount + 1;
    const std::optional<int> xini = wholeBoxNumber(boxes.txt_xini);
    const std::optional<int> xfin = wholeBoxNumber(boxes.txt_xfin);
    const std::optional<int> yini = wholeBoxNumber(boxes.txt_yini);
    const std::optional<int> yfin = wholeBoxNumber(boxes.txt_yfin);
    if (!xini || !xfin || !yini || !yfin)
        return std::nullopt;
    // The window is checked as a frame of xfin-xini+1 by yfin-yini+1, at camera 0.
    const FrameSetup window{0, {*xfin - *xini + 1, *yfin - *yini + 1, 0}};
    if (frameSetupRefusal(window))
        return std::nullopt;
    // With x from 1 to 10 and y from 1 to 5, this expects 9 * 4 + 1 = 37 bytes.
    return qint32(*xfin - *xini) * (*yfin - *yini) + 1;
}

ConsoleTransmit transmitConsoleText(LinkContext& ctx, const AdvancedConsolePage& page, const StopToken& stop)
{
    ConsoleTransmit result;
    const QByteArray text = page.boxes.txtprogram.toLatin1();
    const QChar mode = text.isEmpty() ? QChar() : QChar::fromLatin1(text.back());
    // A refusal shows in the status and returns the result as constructed, with nothing sent.
    if (const std::optional<QString> why = consoleRefusal(page, text, mode, page.geometry)) {
        ctx.console.setStatus(*why);
        return result;
    }
    const PageFrameGeometry& g = page.geometry;
    // The refusal checks already proved this box a whole number, so it is read without a check.
    const int camera = *wholeBoxNumber(page.boxes.txt_cam, 0);

    // The read-out and the picture are reset before the port check, so a closed port still leaves
    // them cleared.
    ctx.console.setLenRx(QStringLiteral("Reading..."), ctx.console.lenRxColour());
    page.picture.ResetFramePicture();
    if (!ctx.comm.portOpen()) {
        ctx.prompts.message(kPortNotOpenText);
        result.outcome = ConsoleOutcome::PortClosed;
        return result;
    }
    flushBeforeSend(ctx);
    const int port = ctx.comm.commPort();
    // A stop during sending returns StoppedSending with nothing read.
    if (!writeTypedText(ctx, text, stop)) {
        result.outcome = ConsoleOutcome::StoppedSending;
        return result;
    }

    QByteArray& reply = result.reply;
    QByteArray chunk;
    int countdown = kEmptyPollsBeforeData;
    std::optional<qint32> expected = consoleExpectedLength(mode, g, page.boxes);
    if (!expected) { // the count comes first, high byte first
        // Each pass costs one unit of the countdown, data or not; a byte restores it to
        // kEmptyPollsAfterData.
        while (reply.size() < kLengthBytes && countdown > 0 && !stop.stopRequested()) {
            if (ctx.comm.CommRead(port, chunk, kLengthBytes) >= 1) {
                reply += chunk;
                countdown = kEmptyPollsAfterData;
            } else {
                ctx.clock.sleepMs(1);
            }
            --countdown;
        }
        // The prefix bytes stay in the reply, so they are added: 0x01 0x2C expects 300 + 2 = 302
        // bytes. Without a whole prefix the geometry's size is expected, without the + 1 of the
        // other modes.
        expected = reply.size() >= kLengthBytes
                       ? static_cast<quint8>(reply.at(0)) * 256 + static_cast<quint8>(reply.at(1)) + kLengthBytes
                       : qint32(g.framePixelCount + g.frameExtraBytes) * g.frameLineCount;
    }
    result.expected = *expected;
    // The countdown carries over from the prefix read, so a prefix of which no byte came leaves it
    // at 0 and this loop does not run.
    while (reply.size() < result.expected && countdown >= 1 && !stop.stopRequested()) {
        // At most kReadChunk bytes are asked for at a time, and never more than are still missing.
        const auto wanted = static_cast<qint32>(std::min<qint64>(result.expected - reply.size(), kReadChunk));
        if (ctx.comm.CommRead(port, chunk, wanted) >= 1) {
            reply += chunk;
            countdown = kEmptyPollsAfterData;
        } else {
            ctx.clock.sleepMs(1);
        }
        --countdown;
    }
    // The exchange is ended however the reading stopped, a requested stop included.
    ctx.comm.endExchange(port);

    ctx.console.setCommText(frameDump(reply, FrameGeometry{g.frameLineCount, g.framePixelCount, g.frameExtraBytes}));
    ctx.console.setLenRx(QStringLiteral("LEN(Rx) = ") + QString::number(reply.size()), ctx.console.lenRxColour());
    // Only a full frame goes into the buffer; the other modes show in the dump alone.
    if (mode == QLatin1Char(kFrameModeFull))
        storeReversed(page.image, camera, g, reply);
    page.Picact.clear();
    result.outcome = ConsoleOutcome::Read;
    return result;
}
