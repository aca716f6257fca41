/*
 * Acquires one frame of the window boxes' rectangle. acquireFrame writes its derived counts and
 * the mode into the boxes first, then builds and checks the set-up from those same boxes. It then
 * either fakes the frame locally in dummy mode or hands a request to ReadCameraFrame, which reads
 * its set-up from the boxes again. frameMeasured then tells a real or faked frame from a failed
 * one.
 */
#include "link/frames/FrameAcquisition.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/Rounding.h"
#include "link/commands/CameraValues.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/SendSteps.h"

#include <random>

namespace {

constexpr double kDummyTop = 100;

// A made-up frame, seeded from the time of day as the instrument-free mode always was.
void fillDummyFrame(LinkContext& ctx, FrameImage& image, const FrameSetup& setup)
{
    // Two calls within the same millisecond get the same seed, and so the same frame.
    std::mt19937 random(static_cast<std::mt19937::result_type>(ctx.clock.now().toMSecsSinceEpoch()));
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    // x starts at 1 because the buffer's lines run 1 to L, while pixels start at 0.
    for (int x = 1; x <= setup.geometry.lines; ++x)
        for (int y = 0; y < setup.geometry.pixels; ++y)
            image.set(setup.camera, x, y, static_cast<quint8>(roundHalfEven(fraction(random) * kDummyTop)));
}

} // namespace

bool frameMeasured(const LinkContext& ctx, const FrameRead& read)
{
    if (read.outcome != FrameReadOutcome::Read)
        return false;
    // A dummy read keeps its default receipt, whose last byte is -1 against a calc of 0, so good()
    // alone would call it failed.
    return ctx.comm.dummyMode() || read.receipt.good();
}

FrameRead acquireFrame(LinkContext& ctx, FrameWindow& window, char mode, int drawFlag)
{
    CameraBoxes& boxes = window.boxes;
    const int lines = roundedBoxValue(boxes.txt_xfin) - roundedBoxValue(boxes.txt_xini) + 1;
    const int pixels = roundedBoxValue(boxes.txt_yfin) - roundedBoxValue(boxes.txt_yini) + 1;
    // These box writes must come before frameSetupFromBoxes, which reads txt_lines and txt_pix;
    // for example, txt_xini 1 and txt_xfin 10 give 10 lines.
    boxes.txtprogram = QString(QLatin1Char(mode));
    boxes.txt_pix = QString::number(pixels);
    boxes.txt_lines = QString::number(lines);

    FrameRead read;
    const FrameSetup setup = frameSetupFromBoxes(boxes, window.style.lineCheckBytesBox);
    if (const auto refusal = frameSetupRefusal(setup)) {
        ctx.console.setStatus(*refusal);
        read.outcome = FrameReadOutcome::BadSetup;
        return read;
    }
    if (ctx.comm.dummyMode()) {
        fillDummyFrame(ctx, window.image, setup);
        window.view.showFrame(setup.camera, lines, pixels);
        read.drawn = true;
        return read;
    }
    const CommandFrame request = *makeFrameRequest(setup.camera, mode);
    return ReadCameraFrame(ctx, window, request, drawFlag);
}

FrameRead AcquireCameraFrame(LinkContext& ctx, FrameWindow& window, int drawFlag)
{
    return acquireFrame(ctx, window, kFrameModeFull, drawFlag);
}

FrameRead AcquireCalibrationFrame(LinkContext& ctx, FrameWindow& window)
{
    return acquireFrame(ctx, window, kFrameModeFull, kDrawFrame);
}

FrameRead AcquireAutoCalibrationFrame(LinkContext& ctx, FrameWindow& window)
{
    return acquireFrame(ctx, window, kFrameModeEveryFifth, kDrawFrame);
}
