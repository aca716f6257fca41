#pragma once

#include "calibration/WellPositionCalibration.h"

#include <QObject>
#include <QString>

class CalibrationRunStop;
class QTimer;

// What the well-position calibration shows on the main window: its column
// with "Close" in place of the command column, the plate picture and the
// plate format box.
class WellCalibrationControllerView {
public:
    virtual ~WellCalibrationControllerView() = default;
    virtual QString mainFormat() const = 0; // cmb_well
    // The column and "Close" shown while `open`, the command column otherwise.
    virtual void showCalibrationColumn(bool open) = 0;
    virtual void showWellCalibration(const WellCalibrationView& view) = 0; // the column's controls
    virtual void clearPlatePicture() = 0;
    virtual void drawPlate(const QString& format) = 0; // DrawPlateLayout and every well's groups
    virtual void setMainFormat(const QString& format) = 0;
    virtual void focusMainFormat() = 0;
    virtual void drawWellOverlay(int camera) = 0; // DrawWellGridOverlay of the camera on view
    // The last frame drawn again, then the camera's overlay.
    virtual void redrawFrameAndOverlay(int camera) = 0;
};

// What the well-position calibration works on besides the run and its view:
// the format's tables, the camera boxes and frame, the unit folder.
struct WellCalibrationContext {
    LinkContext& link;
    ProgramFolder folder;
    FrameWindow frames;
    PlateGeometry& geometry;
    QString& plateFormat;
    LongWork& work; // the window's long work: its stop ends the set-up early
};

// The main window's well-position calibration: the menu item, "Close", the
// column's steps (the column's controls act on calibration()) and Timer5,
// one repaint of the frame and overlay after the last move.
class WellCalibrationController : public QObject, private WellCalibrationWindow {
    Q_OBJECT
public:
    WellCalibrationController(WellCalibrationContext context, CalibrationRunStop& run,
                              WellCalibrationControllerView& view, QObject* parent = nullptr);

    WellPositionCalibration& calibration() { return calibration_; }

    void mncalibratewell_Click();
    void cmd_menu_Click();
    void Timer5_Timer();

private:
    void show();

    // WellCalibrationWindow: the stop goes to the run, the repaint to Timer5, the rest to the view.
    void stopRunAndCycle() override;
    void clearPlatePicture() override;
    void drawPlate(const QString& format) override;
    void setMainFormat(const QString& format) override;
    void focusMainFormat() override;
    void drawOverlay() override;
    void armRedraw() override;
    void disarmRedraw() override;
    void calibrationEnded() override;

    CalibrationRunStop& run_;
    WellCalibrationControllerView& view_;
    QTimer* Timer5 = nullptr;
    WellPositionCalibration calibration_;
    bool asked_ = false; // the menu item was chosen once: "Close" has a calibration to end
};
