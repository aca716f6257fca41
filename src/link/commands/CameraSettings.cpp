#include "link/commands/CameraSettings.h"

#include "core/Clock.h"
#include "core/NumberText.h"
#include "link/commands/CameraCommands.h"
#include "link/commands/CameraWindowSend.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/SendSteps.h"

CameraSetup ApplyCameraSettings(CameraBoxes& boxes, LinkContext& ctx)
{
    static constexpr int kAfterStepMs = 100;
    if (isDummyMode(ctx))
        return CameraSetup::Dummy;

    // Each step shows its own outcome and the set-up goes on after a refused
    // or unanswered one, so the steps' results are not looked at here; only a
    // port lost meanwhile ends it. Gives whether the set-up goes on.
    const bool openAtStart = ctx.comm.portOpen();
    const auto step = [&](const auto& send) {
        (void)send();
        ctx.clock.sleepMs(kAfterStepMs);
        return !openAtStart || ctx.comm.portOpen();
    };

    if (!step([&] { return sendCameraBox(boxes, ctx); }))
        return CameraSetup::PortLost;
    const auto gain = toInt16Strict(boxes.txt_gain);
    if (!gain)
        return CameraSetup::BadGain;
    if (!step([&] { return SendGain(ctx, *gain); }))
        return CameraSetup::PortLost;
    const auto exposure = toInt16Strict(boxes.txt_exposure);
    if (!exposure)
        return CameraSetup::BadExposure;
    if (!step([&] { return SendExposure(ctx, *exposure); }) || !step([&] { return sendCameraSpeedBox(boxes, ctx); }) ||
        !step([&] { return sendCameraWindow(boxes, ctx); }))
        return CameraSetup::PortLost;
    return CameraSetup::Applied;
}
