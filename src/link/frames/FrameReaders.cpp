/*
 * Runs a general frame read for the main window and the advanced page. FrameWindow ties the boxes,
 * frame buffer and picture to a FrameReaderStyle, and the two builders fill that style with their
 * differences. ReadCameraFrame holds the link for the whole exchange, checks set-up and port,
 * sends, and receives the length the mode announces. It reports and places the reply before
 * deciding whether to draw.
 */
#include "link/frames/FrameReaders.h"

#include "core/Console.h"
#include "core/Globals.h"
#include "link/frames/FrameLayout.h"
#include "link/protocol/ExchangeScope.h"
#include "link/protocol/SendSteps.h"

namespace {

const QColor kLabelGood = Qt::black;
const QColor kLabelBad = Qt::red;

char modeOf(const CommandFrame& request) { return static_cast<char>(request.b()); }

bool drawAfterRead(const FrameReaderStyle& style, char mode, int drawFlag)
{
    if (style.drawEveryRead)
        return true;
    // With drawEveryRead off, a '+' frame with drawFlag -1 and no stop is drawn, while an 'A'
    // frame never is.
    return !style.stop.stopRequested() && mode != kFrameModeEveryFifth && drawFlag == kDrawFrame;
}

} // namespace

FrameWindow mainWindowFrames(CameraBoxes& boxes, FrameImage& image, FrameView& view, StopToken stop)
{
    return {boxes, image, view, FrameReaderStyle{nullptr, std::move(stop), false, false}};
}

FrameWindow advancedPageFrames(CameraBoxes& boxes, FrameImage& image, FrameView& view, const QString& txt_crc)
{
    return {boxes, image, view, FrameReaderStyle{&txt_crc, StopToken::never(), true, true}};
}

FrameRead ReadCameraFrame(LinkContext& outer, FrameWindow& window, const CommandFrame& request, int drawFlag)
{
    const FrameReaderStyle& style = window.style;
    FrameRead read;
    // A refused exchange returns before anything is shown or sent; past this point the link stays
    // held until the function returns.
    ExchangeScope exchange(outer);
    if (exchange.refused()) {
        read.outcome = FrameReadOutcome::LinkBusy;
        return read;
    }
    LinkContext& ctx = exchange.context();
    const FrameSetup setup = frameSetupFromBoxes(window.boxes, style.lineCheckBytesBox);
    if (const auto refusal = frameSetupRefusal(setup)) {
        ctx.console.setStatus(*refusal);
        read.outcome = FrameReadOutcome::BadSetup;
        return read;
    }
    // With colourByCheck off, the label's current colour is passed back, so only the text changes.
    ctx.console.setLenRx(QStringLiteral("Reading..."), style.colourByCheck ? kLabelGood : ctx.console.lenRxColour());
    if (!requirePortOpen(ctx)) {
        read.outcome = FrameReadOutcome::PortClosed;
        return read;
    }
    const char mode = modeOf(request);
    if (!sendFrameRequest(ctx, request)) {
        read.outcome = FrameReadOutcome::ClosedSending;
        return read;
    }
    // For example, '+' with 10 lines, 20 pixels and E 2 expects (20 + 2) * 10 + 1 = 221 bytes.
    read.receipt = receiveFrame(ctx, expectedFrameLength(mode, setup.geometry));

    const QColor colour = !style.colourByCheck ? ctx.console.lenRxColour()
                                               : (read.receipt.good() ? kLabelGood : kLabelBad);
    ctx.console.setLenRx(lenRxSummary(read.receipt), colour);
    ctx.console.setCommText(frameDump(read.receipt.bytes, setup.geometry));
    // Placed before the draw decision, so a short or bad reply lands in the buffer even when it is
    // not drawn.
    placeFrame(window.image, setup.camera, mode, setup.geometry, read.receipt.bytes);
    if (drawAfterRead(style, mode, drawFlag)) {
        window.view.showFrame(setup.camera, setup.geometry.lines, setup.geometry.pixels);
        read.drawn = true;
    }
    return read;
}
