/*
 * Reads frames for the advanced page by building a frame window from the page's boxes, frame
 * buffer, view and "#CRC:" box, and passing it to the shared readers with drawing always on.
 */
#include "advanced/AdvancedFrameReaders.h"

#include "link/frames/FrameAcquisition.h"

namespace {

FrameWindow pageWindow(const AdvancedFramePage& page)
{
    return advancedPageFrames(page.boxes, page.image, page.view, page.txt_crc);
}

} // namespace

FrameRead ReadCameraFrameAdvanced(LinkContext& ctx, const AdvancedFramePage& page, const CommandFrame& request)
{
    FrameWindow window = pageWindow(page);
    return ReadCameraFrame(ctx, window, request, kDrawFrame);
}

FrameRead AcquireAutoCalibrationFrameAdvanced(LinkContext& ctx, const AdvancedFramePage& page)
{
    FrameWindow window = pageWindow(page);
    // Uses the every-fifth frame mode, but the frame is still drawn.
    return acquireFrame(ctx, window, kFrameModeEveryFifth, kDrawFrame);
}
