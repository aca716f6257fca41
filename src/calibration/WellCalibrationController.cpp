/*
 * Joins the main window to WellPositionCalibration. The menu item opens the calibration on the
 * main window's format and "Close" ends it, both then redrawing the column. As the calibration's
 * WellCalibrationWindow, the controller sends the run stop to the run, drawing to the view and
 * redraw requests to Timer5. Timer5 is single-shot and restarted on each arming, so a burst of
 * moves repaints only once, after the last of them.
 */
#include "calibration/WellCalibrationController.h"

#include "calibration/CalibrationRunSide.h"

#include <QTimer>

namespace {

constexpr int kFirstRedrawMs = 500;
constexpr int kLaterRedrawMs = 250;

} // namespace

WellCalibrationController::WellCalibrationController(WellCalibrationContext context, CalibrationRunStop& run,
                                                     WellCalibrationControllerView& view, QObject* parent)
    : QObject(parent), run_(run), view_(view), Timer5(new QTimer(this)),
      calibration_(context.link, std::move(context.folder), context.frames, context.geometry, context.plateFormat,
                   context.work, *this)
{
    Timer5->setObjectName(QStringLiteral("Timer5"));
    Timer5->setSingleShot(true);
    // The first repaint waits 500 ms; from the first timeout on, every arming waits 250 ms.
    Timer5->setInterval(kFirstRedrawMs);
    connect(Timer5, &QTimer::timeout, this, &WellCalibrationController::Timer5_Timer);
}

void WellCalibrationController::mncalibratewell_Click()
{
    asked_ = true;
    calibration_.open(view_.mainFormat());
    show();
}

void WellCalibrationController::cmd_menu_Click()
{
    // Before the menu item has ever been chosen, "Close" only redraws and does not stop or reload
    // anything.
    if (asked_)
        calibration_.close();
    show();
}

void WellCalibrationController::Timer5_Timer()
{
    Timer5->setInterval(kLaterRedrawMs);
    view_.redrawFrameAndOverlay(calibration_.currentCamera);
}

void WellCalibrationController::show()
{
    view_.showCalibrationColumn(calibration_.view.open);
    // The calibration's controls are drawn only once the menu item has been chosen.
    if (asked_)
        view_.showWellCalibration(calibration_.view);
}

void WellCalibrationController::stopRunAndCycle() { run_.stopRunAndCycle(); }
void WellCalibrationController::clearPlatePicture() { view_.clearPlatePicture(); }
void WellCalibrationController::drawPlate(const QString& format) { view_.drawPlate(format); }
void WellCalibrationController::setMainFormat(const QString& format) { view_.setMainFormat(format); }
void WellCalibrationController::focusMainFormat() { view_.focusMainFormat(); }
void WellCalibrationController::drawOverlay() { view_.drawWellOverlay(calibration_.currentCamera); }
void WellCalibrationController::armRedraw() { Timer5->start(); }
void WellCalibrationController::disarmRedraw() { Timer5->stop(); }
void WellCalibrationController::calibrationEnded() { show(); }
