#pragma once

#include "advanced/AdvancedFullFrame.h"
#include "advanced/AdvancedStageControls.h"

#include <QString>

// What the advanced page shows for its controllers, by what they mean; the
// page implements each over its controls.

// The frame picture and the boxes beside it.
class AdvancedFrameView {
public:
    virtual ~AdvancedFrameView() = default;
    // The boxes ticked beside "Full_frame", read again for every frame.
    virtual FullFrameChoices frameChoices() const = 0;
    // The boxes a procedure rewrote.
    virtual void showBoxes() = 0;
    // The picture drawn again.
    virtual void showPicture() = 0;
    // A frame taken: the boxes and the picture.
    virtual void showFrame() = 0;
};

// The video mode of "Full_frame".
class AdvancedVideoView {
public:
    virtual ~AdvancedVideoView() = default;
    virtual bool videoTicked() const = 0;
    virtual void showFullFrameCaption(const QString& caption) = 0;
};

// The power box "led power:" that "Apply", "All" and the LED calibrations read and rewrite.
class AdvancedLedPowerView {
public:
    virtual ~AdvancedLedPowerView() = default;
    virtual QString ledPowerText() const = 0;
    virtual void showLedPower(const QString& power) = 0;
};

// The page itself, as the LED calibrations ask for it.
class AdvancedCalibrationView {
public:
    virtual ~AdvancedCalibrationView() = default;
    // The page active again after a calibration frame.
    virtual void focusPage() = 0;
};

// The stage buttons' colours and the stage boxes.
class AdvancedStageView {
public:
    virtual ~AdvancedStageView() = default;
    virtual void showStage(const AdvancedStage& stage) = 0;
};
