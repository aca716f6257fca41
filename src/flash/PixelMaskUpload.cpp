#include "flash/PixelMaskUpload.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/TextFile.h"
#include "link/commands/MaskBlockExchange.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/ExchangeScope.h"
#include "link/protocol/SendSteps.h"
#include "plate/pixelsets/PixelFlagFile.h"
#include "plate/pixelsets/PixelMask.h"

namespace {

constexpr int kPixelMaskBlocks = kPixelMaskLastBlockLine / kPixelMaskBlockLines + 1;

// How a transfer of the mask ended: its result, and the box it leaves to say
// once the link is free (none: empty).
struct MaskTransferEnd {
    qint16 result = -1;
    QString told;
};

MaskTransferEnd failBlock(LinkContext& ctx, const QString& text)
{
    ctx.console.setCommText(text);
    ctx.console.setStatus(QStringLiteral("Error"));
    return {};
}

// An instrument that stopped answering holds part of the mask: the user is
// told plainly, not only in the communication box; a port lost meanwhile is
// said as every lost port is.
MaskTransferEnd failUnanswered(LinkContext& ctx, const QString& text, int blocksSent, bool portLost)
{
    ctx.console.setCommText(text);
    const QString sent = QStringLiteral("The pixel mask was not sent whole: %1 of %2 blocks went out.")
                             .arg(blocksSent)
                             .arg(kPixelMaskBlocks);
    if (portLost) {
        ctx.console.setStatus(kPortLostText);
        return {-1, kPortLostText + QLatin1Char('\n') + sent +
                        QStringLiteral("\nClick Connect, then send the mask again.")};
    }
    const QString told = sent + QStringLiteral(" Send the mask again.");
    ctx.console.setStatus(told);
    return {-1, told};
}

int enabledPixels(const PixelMask& mask, int camera, int firstLine)
{
    int count = 0;
    for (int line = firstLine; line < firstLine + kPixelMaskBlockLines; ++line)
        for (int pixel = 0; pixel < kPixelMaskLineBytes * 8; ++pixel)
            count += mask.enabled(camera, pixel, line) ? 1 : 0;
    return count;
}

// The 36 blocks as one transfer that holds the link.
MaskTransferEnd sendMaskBlocks(LinkContext& outer, const PixelMask& setPixelMask, int camera)
{
    // The whole mask is one transfer: no other exchange gets between two blocks.
    ExchangeScope transfer(outer);
    if (transfer.refused())
        return {};
    LinkContext& ctx = transfer.context();
    // A port lost during the transfer, not one closed before it (the blocks go out all the same).
    const PortCut cut = ctx.comm.guard().portCut();
    // An upload that gave up at a header may have left the instrument waiting
    // for that block's data: it gets them first, from this mask.
    settleMaskHeaderLeftOpen(ctx, [&setPixelMask](int leftCamera, int firstLine) {
        return PixelMaskBlock(setPixelMask, leftCamera, firstLine);
    });
    // A late answer of an upload that gave up must not pass for the first header's.
    ctx.comm.CommFlush(ctx.comm.commPort());
    int activated = 0;
    for (int line = 0; line <= kPixelMaskLastBlockLine; line += kPixelMaskBlockLines) {
        // The window is closing: the port closes once this returns.
        if (transfer.stopRequested())
            return failBlock(ctx, QStringLiteral("Stopped before line ") + QString::number(line));
        activated += enabledPixels(setPixelMask, camera, line);
        const MaskBlockAnswer answer = sendMaskBlock(ctx, camera, line, PixelMaskBlock(setPixelMask, camera, line));
        if (!answer.sent)
            return failUnanswered(ctx, answer.failure, line / kPixelMaskBlockLines,
                                  cut.happened());
    }
    return {0, QStringLiteral("quantity activated=") + QString::number(activated)};
}

} // namespace

qint16 WriteFlashMaskFile(const ProgramFolder& folder, const PixelMask& setPixelMask, int camera)
{
    const bool written =
        writeTextFile(folder.path(flashMaskFileName(camera)), pixelFlagFileLines([&](int line, int pixel) {
            return setPixelMask.enabled(camera, pixel, line);
        })).ok();
    return written ? 0 : -1;
}

QByteArray PixelMaskBlock(const PixelMask& mask, int camera, int firstLine)
{
    QByteArray block(kPixelMaskBlockBytes, '\0');
    for (int i = 0; i < kPixelMaskBlockLines; ++i) {
        for (int k = 0; k < kPixelMaskLineBytes; ++k) {
            int byte = 0;
            for (int b = 0; b < 8; ++b) {
                if (mask.enabled(camera, 8 * k + b, firstLine + i))
                    byte |= 1 << b;
            }
            block[i * kPixelMaskLineBytes + k] = static_cast<char>(byte);
        }
    }
    return block;
}

qint16 SendPixelMaskToFlash(LinkContext& ctx, const PixelMask& setPixelMask, int camera)
{
    // A mask the grid has no slot for is not sent at all.
    if (camera < 0 || camera >= PixelMask::kSlots) {
        ctx.console.setStatus(QStringLiteral("Error"));
        return -1;
    }
    const MaskTransferEnd end = sendMaskBlocks(ctx, setPixelMask, camera);
    // Said once the transfer has let go of the link, so that no box holds it.
    if (!end.told.isEmpty())
        ctx.prompts.message(end.told);
    return end.result;
}

void uploadPixelMask(LinkContext& ctx, const ProgramFolder& folder, const PixelMask& setPixelMask, int camera)
{
    WriteFlashMaskFile(folder, setPixelMask, camera);
    SendPixelMaskToFlash(ctx, setPixelMask, camera);
}
