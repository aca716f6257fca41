#include "acquisition/startup/Shutdown.h"

#include "core/Clock.h"
#include "core/Globals.h"
#include "link/commands/CameraCommands.h"
#include "link/commands/LightPulse.h"
#include "link/commands/TemperatureSenders.h"
#include "link/port/ModCOMM.h"
#include "link/port/PortOwner.h"
#include "link/protocol/ExchangeScope.h"
#include "link/protocol/LinkState.h"
#include "projects/LastProject.h"

namespace {

constexpr int kAfterDriveMs = 10;
constexpr int kBeforeCloseMs = 100;
const QString kNoCamera = QStringLiteral("6");

} // namespace

void shutDown(ShutdownContext& ctx)
{
    LinkGuard& guard = ctx.link.comm.guard();
    if (guard.held()) {
        // Closing from a window event inside a transfer: the transfer ends at
        // its next block boundary, and closing runs once it has returned.
        guard.requestStop();
        guard.whenFree([later = ctx]() mutable { shutDown(later); });
        return;
    }
    // Nothing that fails here may keep a later step from running.
    if (const FileWriteResult kept = WriteConfigTxt(ctx.folder, ctx.boxes, ctx.cameraBoxes); !kept)
        ctx.link.prompts.message(settingsNotKeptText(kept));
    if (!ctx.projectName.isEmpty()) {
        // Else the next start would open another project without a word.
        if (const FileWriteResult kept = WriteLastProject(ctx.folder, ctx.link.globals.serialNumber, ctx.projectName);
            !kept)
            ctx.link.prompts.message(lastProjectNotKeptText(kept));
    }
    // The drives go off whatever the instrument answers: held with the stop
    // asked, the link waits for no reply beyond its first poll, so a silent
    // instrument cannot keep the program from ending.
    ExchangeScope closing(ctx.link);
    guard.requestStop();
    LinkContext& link = closing.context();
    SendPeltierOff(link, ctx.state);
    link.clock.sleepMs(kAfterDriveMs);
    SendFanLevel(link, 0);
    link.clock.sleepMs(kAfterDriveMs);
    SendLightPulse(link, 0, 0);
    link.clock.sleepMs(kAfterDriveMs);
    ctx.cameraBoxes.txt_cam = kNoCamera;
    // No camera selected on the way out; the port closes whatever the echo said.
    (void)sendCameraBox(ctx.cameraBoxes, link);
    link.clock.sleepMs(kBeforeCloseMs);

    link.comm.setPortLostHandler({});
    // The port that was opened, not the number txtcom may hold by now.
    closePortInUse(link.comm);
}
