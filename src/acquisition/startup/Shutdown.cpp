#include "acquisition/startup/Shutdown.h"

#include "acquisition/AcquisitionLog.h"
#include "core/Clock.h"
#include "core/Globals.h"
#include "link/commands/CameraCommands.h"
#include "link/commands/StageOwner.h"
#include "link/port/ModCOMM.h"
#include "link/port/PortOwner.h"
#include "link/protocol/CommandFrame.h"
#include "link/protocol/ExchangeScope.h"
#include "projects/LastProject.h"

namespace {

constexpr int kAfterDriveMs = 10;
constexpr int kBeforeCloseMs = 100;
constexpr int kNoCameraNumber = 6;
const QString kNoCamera = QString::number(kNoCameraNumber);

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
    // The instrument is switched off first: nothing that fails later may
    // leave it on. The drives go off whatever the instrument answers: held
    // with the stop asked, the link waits for no reply beyond its first poll,
    // so a silent instrument cannot keep the program from ending.
    {
        ExchangeScope closing(ctx.link);
        guard.requestStop();
        LinkContext& link = closing.context();
        if (link.comm.portOpen()) {
            const QString cause = QStringLiteral("closing");
            ctx.stage.end(link, StagePart::Drive, cause, kStageFanClosed);
            link.clock.sleepMs(kAfterDriveMs);
            ctx.stage.end(link, StagePart::Light, cause);
            link.clock.sleepMs(kAfterDriveMs);
        } else {
            // Nothing can go out and no switch-off is claimed: the port's
            // closing switched the stage off, a lost port told its own loss;
            // a part taken since is told as not switched off.
            ctx.stage.portLost(QStringLiteral("closing"), kStageFanClosed);
        }
        ctx.cameraBoxes.txt_cam = kNoCamera;
        // No camera selected on the way out; the port closes whatever the echo said.
        if (link.comm.portOpen() || link.comm.dummyMode())
            (void)sendCameraBox(ctx.cameraBoxes, link);
        else
            qCDebug(veldoAcquisitionLog).noquote()
                << QStringLiteral("camera select for closing not sent: %1 - no port open")
                       .arg(commandTraceText(makeCommandFrame('C', kNoCameraNumber, 0)->toByteArray()));
        link.clock.sleepMs(kBeforeCloseMs);

        link.comm.setPortLostHandler({});
        // The port that was opened, not the number txtcom may hold by now.
        closePortInUse(link.comm);
    }

    // Each file is told on its own once the instrument is off; neither keeps
    // the other from being written.
    if (const FileWriteResult kept = WriteConfigTxt(ctx.folder, ctx.boxes, ctx.cameraBoxes); !kept)
        ctx.link.prompts.message(settingsNotKeptText(kept));
    if (!ctx.projectName.isEmpty()) {
        // Else the next start would open another project without a word.
        if (const FileWriteResult kept = WriteLastProject(ctx.folder, ctx.link.globals.serialNumber, ctx.projectName);
            !kept)
            ctx.link.prompts.message(lastProjectNotKeptText(kept));
    }
}
