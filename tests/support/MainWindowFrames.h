#pragma once

#include "link/commands/CameraBoxes.h"
#include "link/frames/FrameImage.h"
#include "link/frames/FrameReaders.h"

// A frame view that draws nothing: tests read the frame image instead.
class NoFrameView final : public FrameView {
public:
    void showFrame(int, int, int) override {}
};

// The main window's camera boxes and frame buffer, for calibrations that take
// frames the way the main window does; nothing stops its drawing.
struct MainWindowFrameRig {
    CameraBoxes boxes = CameraBoxes::mainWindow();
    FrameImage image;
    NoFrameView frameView;

    FrameWindow frames() { return mainWindowFrames(boxes, image, frameView, StopToken::never()); }
};
