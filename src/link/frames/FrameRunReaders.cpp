/*
 * Reads full-window frames for the acquisition run. readRunFrame does the dummy, link, port and
 * set-up checks in that order, then sends a '+' request up to kTries times. It hands a good reply
 * to a FrameResult, whose none becomes Error; the two public readers differ only in that callback.
 */
#include "link/frames/FrameRunReaders.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/Prompts.h"
#include "link/frames/FrameTransfer.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/ExchangeScope.h"
#include "link/protocol/SendSteps.h"

#include <functional>

namespace {

constexpr int kTries = 2;
// Camera 6 is "no camera": nothing would answer, and each sample would wait out its empty reads.
constexpr int kLastRunCamera = 5;
constexpr int kRetryPauseMs = 10;

using FrameResult = std::function<std::optional<QByteArray>(const QByteArray& reply)>;

FrameText readRunFrame(LinkContext& outer, const CameraBoxes& boxes, int camera, const FrameResult& result)
{
    // Checked before the link is taken, so dummy mode returns Empty even while another exchange
    // holds the link.
    if (isDummyMode(outer))
        return FrameText::empty();
    ExchangeScope exchange(outer);
    if (exchange.refused())
        return FrameText::linkBusy();
    LinkContext& ctx = exchange.context();
    // The port is checked before the set-up, so with no port a bad camera still gets the message
    // box, not Error.
    if (!ctx.comm.portOpen()) {
        ctx.prompts.message(kPortNotOpenText);
        return FrameText::empty();
    }
    const FrameSetup setup = frameSetupForCamera(boxes, camera);
    if (const auto refusal = frameSetupRefusal(setup, kLastRunCamera)) {
        ctx.console.setStatus(*refusal);
        return FrameText::error();
    }
    const CommandFrame request = *makeFrameRequest(camera, kFrameModeFull);
    const qint32 expected = expectedFrameLength(kFrameModeFull, setup.geometry);

    FrameReceipt receipt;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (!sendFrameRequest(ctx, request))
            return FrameText::empty();
        receipt = receiveFrame(ctx, expected);
        if (receipt.bytes.isEmpty())
            return FrameText::empty();
        // The colour follows the check byte alone, so a short reply whose last byte happens to
        // equal the exclusive-or of the rest is shown black.
        ctx.console.setLenRx(lenRxSummary(receipt), receipt.checkHolds() ? Qt::black : Qt::red);
        if (receipt.good())
            break;
        ctx.clock.sleepMs(kRetryPauseMs);
        ctx.clock.processEvents();
    }
    // After two failed tries, receipt holds the second try's reply, so only the last attempt is
    // judged here.
    if (!receipt.good())
        return FrameText::error();
    const std::optional<QByteArray> bytes = result(receipt.bytes);
    return bytes ? FrameText::frame(*bytes) : FrameText::error();
}

} // namespace

FrameText ReadCameraFrameRaw(LinkContext& ctx, const CameraBoxes& boxes, int camera)
{
    return readRunFrame(ctx, boxes, camera, [](const QByteArray& reply) { return std::optional(reply); });
}

FrameText ReadCameraFrameCut(LinkContext& ctx, const CameraBoxes& boxes, const FrameCutLayout& layout, int camera)
{
    // The layout is captured by reference and used only inside this call.
    return readRunFrame(ctx, boxes, camera, [&layout](const QByteArray& reply) { return cutFrame(reply, layout); });
}
