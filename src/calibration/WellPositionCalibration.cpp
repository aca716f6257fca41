/*
 * Runs the well-position calibration over state it shares with the main window: the plate geometry
 * tables, the plate format string, the camera boxes and frame, and the window's long-work stop.
 * open checks the port and the format, locks the plate box and sets up camera 0. selectCamera
 * sends the LED, camera, gain, exposure and window settings, acquires frames, reloads the format's
 * bounds and fills the column and row lists. The list, bound and typed-start handlers change the
 * chosen camera's entry in the geometry and copy it into `view`, which the panel redraws from.
 * saveAndNext writes the files and moves on to the next camera; close requests a stop and reloads
 * the spec file.
 */
#include "calibration/WellPositionCalibration.h"

#include "calibration/CalibrationCut.h"
#include "calibration/CalibrationLog.h"
#include "calibration/CalibrationMessages.h"
#include "calibration/CameraWindowButton.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/Rounding.h"
#include "link/commands/CameraCommands.h"
#include "link/commands/LedPowerCommands.h"
#include "link/frames/FrameAcquisition.h"
#include "link/port/ModCOMM.h"
#include "plate/files/FormatFiles.h"
#include "plate/files/WellSpecFile.h"

#include <functional>

namespace {

// The only formats open accepts; any other is refused with focus sent to the main format box.
const QStringList kCalibratedFormats{"p35", "w6", "w12", "w24", "w48", "w96f"};

// The box's text as a whole number, rounded by roundHalfEven, used as a move limit.
int boxNumber(const QString& text) { return int(roundHalfEven(textValue(text))); }

} // namespace

WellPositionCalibration::WellPositionCalibration(LinkContext& ctx, ProgramFolder folder, FrameWindow frames,
                                                 PlateGeometry& geometry, QString& plateFormat, LongWork& work,
                                                 WellCalibrationWindow& window)
    : ctx_(ctx), folder_(std::move(folder)), frames_(frames), geometry_(geometry), plateFormat_(plateFormat),
      work_(work), window_(window)
{
}

void WellPositionCalibration::status(const QString& text) { ctx_.console.setStatus(text); }

// Events run between two 100 ms sleeps, so the window repaints and a stop or a second click can
// arrive between sends.
void WellPositionCalibration::pause()
{
    ctx_.clock.sleepMs(100);
    ctx_.clock.processEvents();
    ctx_.clock.sleepMs(100);
}

void WellPositionCalibration::open(const QString& mainFormat)
{
    // close leaves a stop requested, so it is cleared here, or the new set-up would end at once.
    work_.clearStop();
    // Dummy mode needs no open port.
    if (!ctx_.comm.dummyMode() && !ctx_.comm.portOpen()) {
        ctx_.prompts.message(kOfflineRefusal);
        return;
    }
    if (!kCalibratedFormats.contains(mainFormat)) {
        ctx_.prompts.message(QStringLiteral("Microplate format error"));
        window_.focusMainFormat();
        return;
    }
    // Held for the whole opening, including the camera-0 set-up.
    const LongWork::Scope opening(work_);
    window_.stopRunAndCycle();
    // The box is set and locked before the summary is built, so the summary is for mainFormat and
    // plateBoxChosen ignores the box while the calibration is open.
    view.plateBox = mainFormat;
    view.plateBoxLocked = true;
    rebuildSummary();
    view.open = true;
    window_.clearPlatePicture();
    ReadWellSpecFile(folder_, mainFormat, geometry_);
    // The camera box is set to 0 before the default window is applied, matching the
    // selectCamera(0) below.
    frames_.boxes.txt_cam = QStringLiteral("0");
    applyDefaultCameraWindow(frames_.boxes, ctx_.globals.hardwareGeneration);
    ctx_.clock.sleepMs(100);
    selectCamera(0);
}

void WellPositionCalibration::selectCamera(int camera)
{
    // A set-up waits with events running: a second one asked for meanwhile is ignored.
    if (settingUp_ || camera < 0 || camera >= kCameraCount)
        return;
    // Set before the first wait; every path through the set-up reaches the reset below.
    settingUp_ = true;
    const LongWork::Scope settingUp(work_);
    // The port closed or lost meanwhile ends the set-up, and with it the calibration.
    const PortCut cut = ctx_.comm.guard().portCut();
    // Sending stops when either the port is cut or the window's work is stopped.
    const StopToken stop = cut.orStop(work_.token());
    // Each step of the set-up sends nothing once a stop came.
    const auto step = [&stop](const std::function<void()>& sending) {
        if (!stop.stopRequested())
            sending();
    };
    Globals& g = ctx_.globals;
    Clock& clock = ctx_.clock;
    CameraBoxes& boxes = frames_.boxes;
    // The format files reloaded below are the ones for the box's format.
    plateFormat_ = view.plateBox;
    currentCamera = camera;
    // The button turns grey even if the set-up is then stopped.
    view.greyCameraButton = camera;

    clock.sleepMs(50);
    step([&] { SendAllLedsPower(ctx_, 7); });
    clock.sleepMs(100);
    boxes.txt_cam = QString::number(camera);
    status(QStringLiteral("Selecting camera number=") + QString::number(camera));
    // Each sender shows its own outcome; the set-up goes on regardless.
    step([&] { (void)sendCameraBox(boxes, ctx_); });
    pause();
    status(QStringLiteral("Setting Gain/Exposure"));
    // Twice the default gain. Exposure for hardware generation below 2 is twice the unit, later
    // ones 1.5 times rounded; with a unit of 10 that gives 20 or 15.
    step([&] { (void)SendGain(ctx_, 2 * g.defaultGain); });
    pause();
    step([&] {
        (void)SendExposure(ctx_, g.hardwareGeneration < 2 ? 2 * g.exposureUnit
                                                          : int(roundHalfEven(g.exposureUnit * 1.5)));
    });
    pause();
    status(QStringLiteral("Setting Well-coordinates"));
    step([&] { (void)sendCameraSpeedBox(boxes, ctx_); });
    pause();
    step([&] { (void)sendCameraWindowBoxes(boxes, ctx_); });
    pause();
    if (!stop.stopRequested()) {
        status(QStringLiteral("Acquiring..."));
        (void)AcquireCameraFrame(ctx_, frames_, 0);
        if (!stop.stopRequested()) {
            status(QStringLiteral("Auto-adjusting..."));
            clock.sleepMs(100);
            (void)AcquireCameraFrame(ctx_, frames_, kDrawFrame);
        }
    }
    // After a cut the status keeps the last step it reached.
    if (!cut.happened())
        status(QStringLiteral("Ready"));
    if (!stop.stopRequested()) {
        clock.sleepMs(50);
        SendAllLedsPower(ctx_, 0);
        clock.sleepMs(100);
    }
    // Events run even after a stop, so any waiting click or repaint is handled before the reload.
    clock.processEvents();
    if (!stop.stopRequested()) {
        // Moves that were not saved are dropped with the reload.
        ReadWellFormatFiles(folder_, g.serialNumber, plateFormat_, geometry_);
        // The first column and row are chosen, or none when the camera has no entries.
        fillCombos(0, 0);
        window_.drawOverlay();
    }
    // Cleared before the cut handling, so the calibration can be opened again later.
    settingUp_ = false;
    if (cut.happened()) {
        // Nothing more can be set up or saved over frames that did not come.
        tellCalibrationCut(ctx_, cut, QStringLiteral("Well Calibration"));
        // close requests the stop and reloads the spec file; calibrationEnded then brings back the
        // command column.
        close();
        window_.calibrationEnded();
    }
}

void WellPositionCalibration::fillCombos(int column, int row)
{
    // The lists hold the camera's labels up to boundaryEntries for each axis. A wanted index past
    // a list's end becomes -1; with an empty list, 0 becomes -1.
    const auto c = size_t(currentCamera);
    view.columnItems.clear();
    for (int k = 0; k < boundaryEntries(geometry_, currentCamera, BoundaryAxis::Column); ++k)
        view.columnItems << geometry_.columnLabel[c][size_t(k)];
    view.rowItems.clear();
    for (int r = 0; r < boundaryEntries(geometry_, currentCamera, BoundaryAxis::Row); ++r)
        view.rowItems << geometry_.rowLabel[c][size_t(r)];
    showColumn(column < view.columnItems.size() ? column : -1);
    showRow(row < view.rowItems.size() ? row : -1);
}

void WellPositionCalibration::showColumn(int index)
{
    // The index is stored even when it is -1, and the bound boxes then keep their last text.
    view.columnIndex = index;
    if (index < 0)
        return;
    const auto c = size_t(currentCamera);
    view.columnStart = QString::number(geometry_.columnStart[c][size_t(index)]);
    view.columnEnd = QString::number(geometry_.columnEnd[c][size_t(index)]);
}

void WellPositionCalibration::showRow(int index)
{
    view.rowIndex = index;
    if (index < 0)
        return;
    const auto c = size_t(currentCamera);
    view.rowStart = QString::number(geometry_.rowStart[c][size_t(index)]);
    view.rowEnd = QString::number(geometry_.rowEnd[c][size_t(index)]);
}

void WellPositionCalibration::columnChosen(int index)
{
    // An index outside the list leaves the current choice as it is.
    if (index >= 0 && index < view.columnItems.size())
        showColumn(index);
}

void WellPositionCalibration::rowChosen(int index)
{
    if (index >= 0 && index < view.rowItems.size())
        showRow(index);
}

void WellPositionCalibration::rebuildSummary() { view.wellPercent = wellRangeSummary(view.plateBox, geometry_); }

void WellPositionCalibration::moveBound(BoundaryAxis axis, BoundaryMove move)
{
    const bool columns = axis == BoundaryAxis::Column;
    const int entry = columns ? view.columnIndex : view.rowIndex;
    if (entry < 0)
        return; // no entry chosen: nothing to move
    // A pending repaint is dropped first; only a move that succeeds arms a new one.
    window_.disarmRedraw();
    // Column bounds are limited by the lines box, row bounds by the pixel box.
    const int limit = boxNumber(columns ? frames_.boxes.txt_lines : frames_.boxes.txt_pix);
    const std::optional<int> moved = moveBoundary(geometry_, currentCamera, axis, entry, move, limit);
    if (!moved)
        return; // at a limit: nothing changes and no repaint follows
    const bool start = move == BoundaryMove::StartUp || move == BoundaryMove::StartDown;
    // StartUp and StartDown update the start box, EndUp and EndDown the end box.
    QString& box = columns ? (start ? view.columnStart : view.columnEnd) : (start ? view.rowStart : view.rowEnd);
    box = QString::number(*moved);
    window_.armRedraw();
    rebuildSummary();
}

void WellPositionCalibration::columnStartEntered(const QString& typed)
{
    window_.disarmRedraw();
    if (view.columnIndex < 0)
        return;
    // Here the text is truncated by int(), whereas moveBound rounds its limit: "480.7" gives 480
    // here.
    const int lines = int(textValue(frames_.boxes.txt_lines));
    if (typeColumnStart(geometry_, currentCamera, view.columnIndex, typed, lines)) {
        view.columnStart = typed; // the box keeps what was typed
        window_.armRedraw();
    } else {
        // Refused text is replaced by the stored start, and no repaint is armed.
        view.columnStart = QString::number(geometry_.columnStart[size_t(currentCamera)][size_t(view.columnIndex)]);
    }
}

void WellPositionCalibration::columnStartLeft(const QString& typed)
{
    // An emptied box is given back the stored start instead of being tried as a value.
    if (typed.isEmpty()) {
        if (view.columnIndex >= 0)
            view.columnStart =
                QString::number(geometry_.columnStart[size_t(currentCamera)][size_t(view.columnIndex)]);
        return;
    }
    columnStartEntered(typed);
}

void WellPositionCalibration::plateBoxChosen(const QString& format)
{
    // Acts only while the box is unlocked (open locks it, close unlocks it) and only for a format
    // other than the current one.
    if (view.plateBoxLocked || format == plateFormat_)
        return;
    if (ctx_.prompts.question(QStringLiteral("Change Plate") + format + QStringLiteral("?")) != PromptAnswer::Yes)
        return;
    view.plateBox = format;
    plateFormat_ = format;
    window_.setMainFormat(format);
    window_.drawPlate(format);
    // The spec file is read before the camera-0 set-up, which then reloads that format's bounds.
    ReadWellSpecFile(folder_, format, geometry_);
    selectCamera(0);
    // Rebuilt after the set-up, from the geometry it reloaded.
    rebuildSummary();
}

void WellPositionCalibration::saveAndNext()
{
    // The check and the write use the format in the box.
    plateFormat_ = view.plateBox;
    // A run would get a window of no pixels from such bounds.
    if (const std::optional<QString> wrong = endBeforeStart(geometry_)) {
        ctx_.prompts.message(*wrong);
        return;
    }
    // A save that failed keeps the area on screen, so the user can free
    // space and save again; the files on disk stay as they were.
    // Dummy mode keeps nothing: bounds drawn over random frames.
    const bool dummy = ctx_.comm.dummyMode();
    if (!dummy) {
        if (const FileWriteResult written =
                WriteFormatFiles(folder_, ctx_.globals.serialNumber, plateFormat_, geometry_);
            !written) {
            ctx_.prompts.message(written.failureText());
            return;
        }
    }
    // The last camera wraps to 0. The set-up reloads the files, so the screen shows what was
    // stored.
    selectCamera(currentCamera >= kCameraCount - 1 ? 0 : currentCamera + 1);
    if (dummy)
        ctx_.console.setStatus(kDummyResultsNotKept);
}

void WellPositionCalibration::close()
{
    // Ends any set-up in progress through its stop token; open clears the stop again.
    work_.requestStop();
    view.open = false;
    view.plateBoxLocked = false;
    window_.drawPlate(plateFormat_);
    // The geometry is reloaded from the format's spec file.
    ReadWellSpecFile(folder_, plateFormat_, geometry_);
}
