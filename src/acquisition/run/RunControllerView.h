#pragma once

#include "acquisition/run/RunPhase.h"
#include "acquisition/temperature/StageTemperature.h"
#include "plate/pictures/WellValueMap.h"

#include <QString>

#include <vector>

class FrameView;
class PictureCanvas;

// The pictures a run draws on: the plate (Picact), the live frame (Picact2)
// and the scan strip (Picrealtime).
enum class RunPicture { Plate, Live, Realtime };

// What the run shows on the main window. The window implements it and hands
// the controller what the user typed as arguments of its clicks; the
// controller decides, the view only shows.
class RunControllerView : public StageTemperatureView {
public:
    // The command column.
    virtual void setLapseText(const QString& text) = 0;
    virtual void focusLapse() = 0;
    virtual void focusPlateFormat() = 0;
    virtual void enableReport() = 0;
    // The Start button alone, as a calibration that took the window leaves it.
    virtual void showStartButton(RunPhase::Phase phase) = 0;
    // The Start button, the run boxes and the group column (the live picture in
    // its place from the confirmation on, and after a run's end until "New").
    virtual void showRunPhase(RunPhase::Phase phase) = 0;
    virtual void showTemperatureOff() = 0; // "Temperature", lamp off, as an aborted calibration leaves it
    virtual void unlockPulseInputs() = 0;
    virtual void hideAutocalibration() = 0;
    virtual void setAutocalibrationCaption(const QString& text) = 0;
    virtual void refreshProjectList() = 0; // as a click on the project box does
    virtual void focusMainWindow() = 0;
    virtual void showElapsedTime(const QString& text) = 0;
    virtual void showCameraButtons(int grey) = 0; // cmd_camselect: all white, `grey` grey
    virtual void whitenCameraButton(int button) = 0;
    virtual void reportRun() = 0; // the report panel, at the end of a run that was not a blank run

    // The pictures, each shown again once drawn.
    virtual PictureCanvas& canvas(RunPicture picture) = 0;
    virtual void refresh(RunPicture picture) = 0;
    virtual void clearLivePictures() = 0; // Picact2 and Picrealtime fitted to their boxes and cleared
    virtual void drawPlateLayout(const QString& format) = 0;
    // The values the plate now prints in its wells, which a screen reader hears with each well.
    virtual void showWellValues(const std::vector<WellValueShown>& values) = 0;
    virtual void redrawAllWells() = 0;
    // The frame buffer's picture on the plate, which the link's frame reads draw.
    virtual FrameView& framePicture() = 0;
};

// The confirmation panel (frm_confirmacq): its names, the internal-reference
// box and the panel itself. What PLAY finds in it comes with the click.
class RunConfirmationView {
public:
    virtual ~RunConfirmationView() = default;
    virtual void setNames(const QString& project, const QString& acquisition) = 0;
    virtual void setAcquisitionName(const QString& acquisition) = 0;
    virtual void lockNames(bool locked) = 0;
    virtual void setReferenceTicked(bool ticked) = 0;
    virtual void offerReference(bool offered) = 0;
    virtual void lockReferenceChoice(bool locked) = 0;
    virtual void show() = 0; // above the rest, its acquisition name focused by the caller
    virtual void focusAcquisitionName() = 0;
    virtual void hide() = 0;
};
