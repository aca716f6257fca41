#pragma once

#include "core/ProgramFolder.h"
#include "core/StopToken.h"
#include "core/TextFile.h"
#include "link/commands/CameraBoxes.h"
#include "link/frames/FrameImage.h"
#include "link/frames/FrameReaders.h"
#include "link/protocol/LinkContext.h"
#include "plate/files/LedTables.h"

#include <optional>
#include <utility>

// What the LED calibrations do on the instrument, which the main window and
// the advanced page each do their own way (their boxes, senders and files).
class LedCalibrationSteps {
public:
    virtual ~LedCalibrationSteps() = default;
    virtual void loadTables(LedTable& leds) = 0;
    virtual void selectCamera() = 0;
    // Every LED at one level, `pauseMs` after the level is set up.
    virtual void setAllLeds(int level, int pauseMs) = 0;
    virtual void setDefaultWindow() = 0;
    virtual void applyCameraSettings() = 0;
    // One full-window frame into the frame image; every fifth line and pixel.
    // True when it is a measurement: a frame that failed is never one.
    virtual bool takeFrame() = 0;
    virtual bool takeAutoCalibrationFrame() = 0;
    virtual void setLed(int led, int power) = 0;
    // The LED files, whole or left as they were.
    virtual FileWriteResult writeLedXy(const LedTable& leds) = 0;
    virtual FileWriteResult writeLedPower(const LedTable& leds) = 0;
    virtual void focusWindow() = 0;
};

// The main window's way: camera select, all LEDs by one command, the default
// window and camera settings from the boxes, calibration frames, the unit
// folder's ledxy.dat and ledpower.dat.
class MainWindowLedSteps final : public LedCalibrationSteps {
public:
    MainWindowLedSteps(LinkContext& ctx, ProgramFolder folder, FrameWindow frames)
        : ctx_(ctx), folder_(std::move(folder)), frames_(frames)
    {
    }
    void loadTables(LedTable& leds) override;
    void selectCamera() override;
    void setAllLeds(int level, int pauseMs) override;
    void setDefaultWindow() override;
    void applyCameraSettings() override;
    bool takeFrame() override;
    bool takeAutoCalibrationFrame() override;
    void setLed(int led, int power) override;
    FileWriteResult writeLedXy(const LedTable& leds) override;
    FileWriteResult writeLedPower(const LedTable& leds) override;
    void focusWindow() override {}

private:
    LinkContext& ctx_;
    ProgramFolder folder_;
    FrameWindow frames_;
};

// Another window's steps as long as its calibration goes on: once its stop
// came (STOP, a closing window, its port closed or lost), a step sends
// nothing, so a step of many commands ends without the rest, and no frame
// is taken.
class LedStepsUntilStop final : public LedCalibrationSteps {
public:
    LedStepsUntilStop(LedCalibrationSteps& steps, StopToken stop) : steps_(steps), stop_(std::move(stop)) {}
    void loadTables(LedTable& leds) override { steps_.loadTables(leds); }
    void selectCamera() override;
    void setAllLeds(int level, int pauseMs) override;
    void setDefaultWindow() override { steps_.setDefaultWindow(); }
    void applyCameraSettings() override;
    bool takeFrame() override;
    bool takeAutoCalibrationFrame() override;
    void setLed(int led, int power) override;
    FileWriteResult writeLedXy(const LedTable& leds) override { return steps_.writeLedXy(leds); }
    FileWriteResult writeLedPower(const LedTable& leds) override { return steps_.writeLedPower(leds); }
    void focusWindow() override { steps_.focusWindow(); }

private:
    bool stopped() const { return stop_.stopRequested(); }

    LedCalibrationSteps& steps_;
    StopToken stop_;
};

// Steps for a calibration of many cameras ("Background light") that writes
// ledxy.dat once, at its end: each camera's mapping keeps its table here,
// the next one starts from it, and a calibration stopped or cut before its
// end leaves the file as it was.
class LedXyWrittenAtTheEnd final : public LedCalibrationSteps {
public:
    explicit LedXyWrittenAtTheEnd(LedCalibrationSteps& steps) : steps_(steps) {}
    void loadTables(LedTable& leds) override;
    void selectCamera() override { steps_.selectCamera(); }
    void setAllLeds(int level, int pauseMs) override { steps_.setAllLeds(level, pauseMs); }
    void setDefaultWindow() override { steps_.setDefaultWindow(); }
    void applyCameraSettings() override { steps_.applyCameraSettings(); }
    bool takeFrame() override { return steps_.takeFrame(); }
    bool takeAutoCalibrationFrame() override { return steps_.takeAutoCalibrationFrame(); }
    void setLed(int led, int power) override { steps_.setLed(led, power); }
    // Kept until writeHeld.
    FileWriteResult writeLedXy(const LedTable& leds) override;
    FileWriteResult writeLedPower(const LedTable& leds) override { return steps_.writeLedPower(leds); }
    void focusWindow() override { steps_.focusWindow(); }

    // The table the mappings made, written whole; nothing when none made one.
    FileWriteResult writeHeld();
    bool holds() const { return held_.has_value(); }

private:
    LedCalibrationSteps& steps_;
    std::optional<LedTable> held_;
};

// One LED calibration of the camera in txt_cam: the frame image and the
// window's txt_lines and txt_pix after each frame, and the stop of the
// calibration it belongs to, a cut of its port included: a calibration
// stopped writes none of its results.
struct LedCalibrationRun {
    LinkContext& ctx;
    CameraBoxes& boxes;
    const FrameImage& image;
    StopToken stop;
    LedTable& leds;
    LedCalibrationSteps& steps;
};
