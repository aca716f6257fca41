#pragma once

#include "core/ProgramFolder.h"

class AdvancedFrameView;
class AdvancedPageFrames;
class AdvancedPageWork;
class AdvancedVideoView;

// "Full_frame" and "Video_mode": one frame, or frames one after the other
// while video mode stays ticked, a click meanwhile run between two frames.
class AdvancedVideoController {
public:
    AdvancedVideoController(AdvancedPageWork& work, AdvancedPageFrames& frames, ProgramFolder folder,
                            AdvancedFrameView& frameView, AdvancedVideoView& videoView);

    // Command_fullframe's procedure.
    void takeFrames();
    // The video box ticked or not: the button's caption, and the export folder
    // made when frames are to be exported.
    void videoModeChanged();

private:
    AdvancedPageWork& work_;
    AdvancedPageFrames& frames_;
    ProgramFolder folder_;
    AdvancedFrameView& frameView_;
    AdvancedVideoView& videoView_;
};
