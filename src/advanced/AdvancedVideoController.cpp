/*
 * Runs the Full_frame button and the video tick's caption. takeFrames marks the page busy for its
 * whole run and gives runFullFrames callbacks that read the views' choices and tick, show the
 * caption and the frame, and run clicks queued meanwhile.
 */
#include "advanced/AdvancedVideoController.h"

#include "advanced/AdvancedFullFrame.h"
#include "advanced/AdvancedPageControls.h"
#include "advanced/AdvancedPageFrames.h"
#include "advanced/AdvancedPageViews.h"
#include "advanced/AdvancedPageWork.h"
#include "core/Clock.h"

AdvancedVideoController::AdvancedVideoController(AdvancedPageWork& work, AdvancedPageFrames& frames,
                                                 ProgramFolder folder, AdvancedFrameView& frameView,
                                                 AdvancedVideoView& videoView)
    : work_(work), frames_(frames), folder_(std::move(folder)), frameView_(frameView), videoView_(videoView)
{
}

void AdvancedVideoController::takeFrames()
{
    // While another loop of the page runs, this click is queued and called again later.
    if (work_.waitsForGap([this] { takeFrames(); }))
        return;
    std::optional<LinkContext> l = work_.link();
    if (!l)
        return;
    const AdvancedPageWork::Loop running(work_, QStringLiteral("Full_frame"));
    // Seeded from the clock's milliseconds, so each click starts a different random sequence.
    frames_.random.seed(static_cast<quint32>(l->clock.now().toMSecsSinceEpoch()));
    const FullFrameLoop loop{[this] { return frameView_.frameChoices(); },
                             [this] { return videoView_.videoTicked(); },
                             [this](const QString& caption) { videoView_.showFullFrameCaption(caption); },
                             [this] { frameView_.showFrame(); },
                             work_.token(),
                             [this] { work_.runQueuedClicks(); }};
    runFullFrames(*l, frames_.framePage(), frames_.Picact, folder_, frames_.random, loop);
}

void AdvancedVideoController::videoModeChanged()
{
    videoView_.showFullFrameCaption(fullFrameCaption(videoView_.videoTicked()));
    // The export folder is made at once when the tick changes, if BMP export is chosen.
    if (frameView_.frameChoices().exportBmp)
        ensureBmpExportFolder(folder_);
}
