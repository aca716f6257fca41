#pragma once

#include "acquisition/run/RunLoopHost.h"
#include "acquisition/run/RunParts.h"
#include "acquisition/run/RunSettings.h"
#include "plate/pictures/RunView.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class LongWork;
class QTimer;
class RunControllerView;
class RunLoop;
class RunPhase;
class StageTemperature;
struct RunLoopStart;
struct RunRecord;

// What the running loop works on; the run controller owns it.
struct RunLoopDriverParts {
    // The run's own, which the controller holds.
    RunPhase& phase;
    RunRecord& run; // its folder and format set as the loop begins
    LongWork& work; // a run's start: a stop meanwhile switches off after it
    StageTemperature& stage;
    RunControllerView& view;
    // What the live map draws with, and the plate's rows and columns it sets.
    RunPlateTables plate;
    RunInstrument instrument;
};

// The running run: Timer2 and the loop it ticks, what the loop draws and
// shows, and every way a run ends (STOP, a lost port, its own end).
class RunLoopDriver : public QObject, private RunLoopHost {
    Q_OBJECT
public:
    RunLoopDriver(RunLoopDriverParts parts, QObject* parent);
    ~RunLoopDriver() override;

    // A new run's start, once its cameras are set up and its folder made: the
    // run held is this one, the last run's counts go, and its settings are the
    // ones PLAY read.
    void prepare(const RunSettings& settings, const QString& runFolder);
    // The loop armed once the start's lighting round is over; Timer2 runs
    // when the run is on.
    void begin(const RunLoopStart& start);
    const RunSettings& settings() const { return settings_; }
    const RunLoop* runLoop() const { return runLoop_.get(); }
    int sampleCount() const;
    // Whether this run has printed its wells' values on the plate picture.
    bool valuesShown() const { return valuesShown_; }
    double elapsedSeconds() const;
    // The "SaveRawData" menu tick as it changes: the next evaluation follows it.
    void saveRawDataTicked(bool ticked) { saveRawData_ = ticked; }

    void Timer2_Timer();
    // Timer2 and Timer3: no tick between a stop's or a start's exchanges.
    void stopTimers();
    // Ends the run early, as STOP does; `cause` names why in the trace
    // ("STOP", a lost port, failed frames, a file the disk refused).
    void StopAcquisition(const QString& cause) override;
    // A run that did not begin ends the same way, `why` naming the reason in
    // the trace and the status line then showing `stoppedStatus` (none: left
    // as it is).
    void stopShowing(const QString& why, const QString& stoppedStatus);
    // The lost port ends a run as STOP does, told once in a box; `cause` names the loss.
    void stopForLostPort(const QString& cause);
    // The window closes: the timers end now, a run going on with them, traced
    // as ended by the closing; the closing switches the instrument off.
    void endForClosingWindow();
    void showStopped(const QString& stoppedStatus);
    // A stop's own work (the instrument switched off, the stop told) has not
    // ended yet: it lets the window's events run meanwhile.
    bool stopping() const { return stopsUnderWay_ > 0; }
    // `step` now, or once the exchange that holds the link is over.
    void whenLinkFree(std::function<void()> step);

signals:
    void blankRunEnded(const QString& runFolder, const QString& format, double elapsedMinutes);

private:
    enum class RunBegan { Yes, No };
    void stopFor(const QString& cause, const QString& stoppedStatus, RunBegan began = RunBegan::Yes);
    // The stage as a stop leaves it, then no camera; `cause` names the stop.
    void switchOffAfterStop(const QString& cause);

    // RunLoopHost: what the loop reads, draws, shows and ends.
    LightBoxes lightBoxes() const override;
    bool saveRawData() const override { return saveRawData_; }
    void showElapsedTime(const QString& text) override;
    void showCameraBoxes() override {} // the camera set-up boxes are never on screen
    void showCameraButtons(int currentCamera) override;
    void drawMaskedImageWithWellGrid(int camera, int window, const QByteArray& frame, const QByteArray& difference,
                                     LiveImageMode mode) override;
    void drawScanProgressMark(int sample) override;
    void clearRealtime() override;
    void drawWellValueMap(double elapsedMinutes, int camera, int window, WellMapMode mode) override;
    void drawLivePlateValues(int camera, int window) override;
    void drawWellActivityRow(int camera, int window) override;
    void showTemperature() override;
    void showRunStoppedByError() override {} // the stop has shown the idle phase already
    void showRunDone() override;
    void cmdreport_Click() override;
    void EvaluateBlankRun(const QString& runFolder, const QString& format, double elapsedMinutes) override;

    RunLoopDriverParts p_;
    RunSettings settings_;
    bool saveRawData_ = false;
    RunView runMapView_;        // what the live plate map reads of the run
    QTimer* Timer2 = nullptr;   // the run loop's tick
    std::unique_ptr<RunLoop> runLoop_;
    bool tellLostPort_ = false; // a run the lost port stopped: one box once it is switched off
    bool valuesShown_ = false;
    int stopsUnderWay_ = 0;     // stops whose switch-off has not ended
};
