#pragma once

#include "acquisition/run/RunLoopHost.h"
#include "acquisition/run/RunPhase.h"
#include "acquisition/run/RunRecord.h"
#include "acquisition/temperature/StageTemperature.h"
#include "calibration/CalibrationRunSide.h"
#include "calibration/BlankRecord.h"
#include "core/LongWork.h"
#include "core/ProgramFolder.h"
#include "link/frames/FrameReaders.h"
#include "link/port/LinkGuard.h"
#include "plate/pictures/RunView.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class Clock;
class Console;
class FrameView;
class ModCOMM;
class PictureCanvas;
class Prompts;
class QTimer;
class ReportRunHolder;
class RunLoop;
struct AcquireState;
struct CameraBoxes;
struct ColourTable;
struct FormatControls;
struct Globals;
struct LinkContext;
struct LinkState;
struct PlateGeometry;
class FrameImage;

// What the run shows on the main window and reads of its boxes. The window
// implements it; the controller decides, the window only shows.
class RunControllerView : public StageTemperatureView {
public:
    // The boxes a run reads.
    virtual QString lapseText() const = 0;              // txtlapse
    virtual QString plateFormatText() const = 0;        // cmb_well
    virtual QString setPointText() const = 0;           // txttemp
    virtual bool temperatureTicked() const = 0;         // chk_temp
    virtual bool saveRawData() const = 0;               // the "SaveRawData" menu tick
    virtual QString calibrationPlateFormat() const = 0; // the calibration column's plate box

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

    // The confirmation panel.
    virtual QString confirmedProjectName() const = 0;
    virtual QString confirmedAcquisitionName() const = 0;
    virtual void setConfirmationNames(const QString& project, const QString& acquisition) = 0;
    virtual void setConfirmationAcquisitionName(const QString& acquisition) = 0;
    virtual void lockConfirmationNames(bool locked) = 0;
    virtual bool referenceTicked() const = 0;
    virtual void setReferenceTicked(bool ticked) = 0;
    virtual void offerReference(bool offered) = 0;
    virtual void lockReferenceChoice(bool locked) = 0;
    virtual void showConfirmation() = 0; // shown above the rest, its acquisition name focused by the caller
    virtual void focusAcquisitionName() = 0;
    virtual void hideConfirmation() = 0;

    // The pictures: the plate (Picact), the live frame (Picact2), the scan strip (Picrealtime).
    virtual PictureCanvas& plateCanvas() = 0;
    virtual PictureCanvas& liveCanvas() = 0;
    virtual PictureCanvas& realtimeCanvas() = 0;
    virtual void refreshPlate() = 0;
    virtual void refreshLive() = 0;
    virtual void refreshRealtime() = 0;
    virtual void clearLivePictures() = 0; // fitted to their boxes and cleared
    virtual void drawPlateLayout(const QString& format) = 0;
    virtual void redrawAllWells() = 0;
    // The frame buffer's picture on the plate, which the link's frame reads draw.
    virtual FrameView& framePicture() = 0;
};

// What the run works on besides its view; the window and the application own it.
struct RunControllerContext {
    Globals& globals;
    ProgramFolder folder;
    Clock& clock;
    Prompts& prompts;
    ModCOMM& comm;
    LinkContext& link;
    LinkState& linkState;
    Console& console;
    AcquireState& state;                 // the plate format, cameras, rows and columns, project
    PlateGeometry& geometry;             // the format's tables, read again at a run's start
    CameraBoxes& cameraBoxes;
    FrameImage& frameImage;
    const FormatControls& formatControls;
    const ColourTable& colourTable;
};

// The main window's run: its phase, record, timer and loop, the long work of a
// run's start and of a calibration that takes the window, the stage's
// temperature and the hand-over of the recorded run to the report.
class RunController : public QObject,
                      public CalibrationRunCheck,
                      public CalibrationRunStop,
                      public LinkProcedures,
                      private RunLoopHost {
    Q_OBJECT
    friend struct MainWindowTestAccess; // tests put the phase where a refusal is checked
public:
    RunController(RunControllerContext context, RunControllerView& view, QObject* parent = nullptr);
    ~RunController() override;

    const RunPhase& phase() const { return phase_; }
    StageTemperature& stage() { return stage_; }
    LongWork& work() { return work_; }
    // The window's frames for the link's reads; they stop with its long work.
    FrameWindow frameWindow();
    ReportRunHolder& reportHolder() { return *reportSide_; }
    const RunRecord& run() const { return run_; }
    BlankRecord& runBlank() { return runBlank_; }
    bool blankRun() const { return blankRun_; }
    const RunLoop* runLoop() const { return runLoop_.get(); }
    int sampleCount() const;
    double elapsedSeconds() const;
    int colourScaleMax() const { return colourScaleMax_; }

    // The Start button, the confirmation's PLAY, Cancel and its reference box, the time box.
    void cmdPlay_Click();
    void cmd_playacq_Click();
    void cmd_cancelacq_Click();
    void chk_internalref_Click();
    void txtlapse_Change();
    // STOP during a run, "STOP Setup" during a calibration; false when neither runs.
    bool stopRunOrCalibration();
    void StopAcquisition() override;
    void Timer2_Timer();

    // A blank measurement's run: the confirmation's names and no reference run,
    // then PLAY without the panel.
    void startBlankRun(const QString& project, const QString& acquisition);
    void cancelBlankRun() { blankRun_ = false; }
    // The lost port ends a run as STOP does.
    void stopForLostPort();
    // A calibration takes the window: the run or cycle stops without a question.
    void stopRunAndCycle() override;
    bool runGoingOn() const override { return phase_.is(RunPhase::Phase::Running); }
    // Start-up: idle, no blank run, no pulse, no regulation.
    void settleAtStartUp();
    // "Background light": the LED positions mapped with the plate removed.
    void calibrateBackgroundLight();
    // The window is closing: work that lets events run (a calibration, a run's
    // start) stops first and `close` runs after its end; false when none runs.
    bool closeAfterWork(std::function<void()> close);
    // "Acquisition" while a run goes on, "Background light" while it maps.
    QString runningProcedure() const override;

signals:
    // A blank run has ended by itself: its blank is evaluated.
    void blankRunEnded(const QString& runFolder, const QString& format, double elapsedMinutes);

private:
    // Another procedure holds the link (a calibration of the service page):
    // said in a box, and nothing starts.
    bool refusedWhileLinkHeld();
    bool setUpRunCameras();
    // False after "Configuration error" when the factory factors of the format are damaged.
    bool factoryFactorsSound();
    void openRunConfirmation();
    void StartAcquisitionRun(const QString& runFolder);
    void RunAutoreferenceRound();
    void switchOffAfterStop();
    // StopAcquisition, the status line then showing `stoppedStatus` (none: left as it is).
    void stopAcquisitionShowing(const QString& stoppedStatus);
    void showStopped(const QString& stoppedStatus);
    void rebuildPlateAfterStop();
    void whenLinkFree(std::function<void()> step);
    void UnlockPulseInputs();

    // RunLoopHost: what the loop reads, draws, shows and ends.
    LightBoxes lightBoxes() const override;
    bool saveRawData() const override;
    void showElapsedTime(const QString& text) override;
    void showCameraBoxes() override {} // the camera set-up boxes are never on screen
    void showCameraButtons(int currentCamera) override;
    void drawMaskedImageWithWellGrid(int camera, int window, const QByteArray& frame, const QByteArray& difference,
                                     int mode) override;
    void drawScanProgressMark(int sample) override;
    void clearRealtime() override;
    void drawWellValueMap(double elapsedMinutes, int camera, int window, int mode) override;
    void drawLivePlateValues(int camera, int window) override;
    void drawWellActivityRow(int camera, int window) override;
    void showTemperature() override;
    void showRunStoppedByError() override {} // the stop has shown the idle phase already
    void showRunDone() override;
    void cmdreport_Click() override;
    void EvaluateBlankRun(const QString& runFolder, const QString& format, double elapsedMinutes) override;

    class ReportSide;
    class LightingRoundSide;

    RunControllerContext ctx_;
    RunControllerView& view_;
    RunPhase phase_;
    StageTemperature stage_;
    RunRecord run_;
    BlankRecord runBlank_;      // the blank copied into the run folder
    bool blankRun_ = false;     // the run about to start or going on measures a blank
    QString runProjectFolder_;  // the run's project folder under reports
    QString runName_;           // the run folder's name
    QString startedRunFolder_;  // the folder of the run last started here
    QString runFormat_;         // the plate format the run held was recorded in
    QString lastRunStamp_;      // "yyyymmdd_hhmmss" of the last run made
    int colourScaleMax_ = 0;    // the live map's scale, as "Background light" leaves it
    RunView runMapView_;        // what the live plate map reads of the run
    QTimer* Timer2 = nullptr;   // the run loop's tick
    std::unique_ptr<RunLoop> runLoop_;
    bool tellLostPort_ = false; // a run the lost port stopped: one box once it is switched off
    std::unique_ptr<ReportRunHolder> reportSide_;
    // A run's start and a calibration that takes the window: STOP and closing
    // ask it to stop, and its loops end at their next step.
    LongWork work_;
};
