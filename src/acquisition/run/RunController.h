#pragma once

#include "acquisition/run/RunControllerView.h"
#include "acquisition/run/RunParts.h"
#include "acquisition/run/RunPhase.h"
#include "acquisition/run/RunRecord.h"
#include "acquisition/run/RunSettings.h"
#include "acquisition/temperature/StageTemperature.h"
#include "calibration/CalibrationRunSide.h"
#include "core/LongWork.h"
#include "core/ProgramFolder.h"
#include "link/frames/FrameReaders.h"
#include "link/port/LinkGuard.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

enum class BackgroundLightEnd;
class ReportRunHolder;
class RunLoop;
class RunLoopDriver;
class RunStarter;
struct Globals;

// What the run works on besides its view; the window and the application own it.
struct RunControllerContext {
    Globals& globals;
    ProgramFolder folder;
    RunInstrument instrument;
    RunPlateTables plate;
};

// The main window's run, as the window and the tests see it: its phase,
// record and long work, and the stage's temperature. Starting a run
// (RunStarter), the running loop and its ends (RunLoopDriver) and the hand-over
// to the report are its pieces; a calibration that takes the window runs here.
class RunController : public QObject,
                      public CalibrationRunCheck,
                      public CalibrationRunStop,
                      public LinkProcedures {
    Q_OBJECT
public:
    RunController(RunControllerContext context, RunControllerView& view, RunConfirmationView& confirmation,
                  QObject* parent = nullptr);
    ~RunController() override;

    const RunPhase& phase() const { return phase_; }
    StageTemperature& stage() { return stage_; }
    LongWork& work() { return work_; }
    // The window's frames for the link's reads; they stop with its long work.
    FrameWindow frameWindow();
    ReportRunHolder& reportHolder() { return *reportSide_; }
    const RunRecord& run() const { return run_; }
    bool blankRun() const;
    const RunLoop* runLoop() const;
    int sampleCount() const;
    double elapsedSeconds() const;
    int colourScaleMax() const { return colourScaleMax_; }

    // What the user changes at any time, as it changes: the next evaluation
    // of a run takes it.
    void saveRawDataTicked(bool ticked);
    // The calibration column's plate box, which a background-light calibration leaves in force.
    void calibrationPlateBoxChanged(const QString& format) { calibrationPlateFormat_ = format; }

    // The Start button with the time and format boxes as typed; the
    // confirmation's PLAY with what it found in the boxes (refused while a
    // run or calibration goes on, nothing while the panel is closed); Cancel
    // (which closes the panel only, while a run or calibration goes on); its
    // reference box clicked to `ticked`; the time box as typed.
    void cmdPlay_Click(const QString& lapseText, const QString& formatText);
    void cmd_playacq_Click(const RunSettings& settings, const ConfirmationBoxes& typed);
    void cmd_cancelacq_Click();
    void chk_internalref_Click(bool ticked);
    void txtlapse_Change(const QString& lapseText);
    // STOP during a run, "STOP Setup" during a calibration (the plate then
    // drawn in `formatText`, the format box as it stands); false when neither
    // runs. A run's end is traced with `cause`.
    bool stopRunOrCalibration(const QString& formatText, const QString& cause = QStringLiteral("STOP"));

    // A blank measurement's run: the confirmation's names and no reference run,
    // then PLAY without the panel; refused as PLAY is while a run or calibration goes on.
    void startBlankRun(const QString& project, const QString& acquisition, const RunSettings& settings);
    void cancelBlankRun();
    // The lost port ends a run as STOP does.
    void stopForLostPort();
    // The window closes: a run going on takes no further step, and neither
    // timer ticks while closing shows its boxes. Closing's own steps switch
    // the instrument off.
    void endForClosingWindow();
    // A calibration takes the window: the run or cycle stops without a question.
    void stopRunAndCycle() override;
    bool runGoingOn() const override { return phase_.is(RunPhase::Phase::Running); }
    // Start-up: idle, no blank run, no pulse, no regulation.
    void settleAtStartUp();
    // "Background light": the LED positions mapped with the plate removed.
    void calibrateBackgroundLight();
    // The window is closing: work that lets events run (a calibration, a run's
    // start) stops first, as STOP with the format box `formatText` stops it,
    // and `close` runs after its end; false when none runs.
    bool closeAfterWork(std::function<void()> close, const QString& formatText);
    // "Acquisition" while a run goes on, "Background light" while it maps,
    // "Well Calibration" while that calibration sets up a camera.
    QString runningProcedure() const override;
    // "the run" and its folder while a run goes on, else as runningProcedure.
    QString workUsingPort() const override;
    // The program is ending: as closeAfterWork, the plate drawn in its format.
    bool endForClosing(std::function<void()> ended) override;

signals:
    // A blank run has ended by itself: its blank is evaluated.
    void blankRunEnded(const QString& runFolder, const QString& format, double elapsedMinutes);

private:
    // Another procedure holds the link (a calibration of the service page)
    // or, with `ownToo`, this window's run or calibration goes on, whose
    // folder, tables and instrument a start would take from under it: said in
    // a box, and nothing starts.
    bool refusedWhileLinkHeld(bool ownToo = false);
    // "Background light" from its question to its end, the link held throughout.
    BackgroundLightEnd mapBackgroundLight(const PortCut& cut);
    void rebuildPlateAfterStop(const QString& format);
    // The run ends early for `cause`, as the trace names it.
    void StopAcquisition(const QString& cause);

    class ReportSide;

    RunControllerContext ctx_;
    RunControllerView& view_;
    RunPhase phase_;
    StageTemperature stage_;
    RunRecord run_;
    QString calibrationPlateFormat_; // the calibration column's plate box as it stands
    int colourScaleMax_ = 0;         // the live map's scale, as "Background light" leaves it
    // A run's start and a calibration that takes the window: STOP and closing
    // ask it to stop, and its loops end at their next step.
    LongWork work_;
    bool mappingLight_ = false; // "Background light" runs, stopped or not
    RunLoopDriver* loop_ = nullptr; // a child: Timer2 and the loop
    std::unique_ptr<RunStarter> starter_;
    std::unique_ptr<ReportRunHolder> reportSide_;
};
