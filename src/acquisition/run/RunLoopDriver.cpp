#include "acquisition/run/RunLoopDriver.h"

#include "acquisition/AcquireState.h"
#include "acquisition/AcquisitionLog.h"
#include "acquisition/PlateFormatChoice.h"
#include "acquisition/run/LiveFrameDrawing.h"
#include "acquisition/run/RunControllerView.h"
#include "acquisition/run/RunLoop.h"
#include "acquisition/run/RunLoopText.h"
#include "acquisition/run/RunMapView.h"
#include "acquisition/temperature/StageTemperature.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/LongWork.h"
#include "core/Prompts.h"
#include "link/commands/CameraCommands.h"
#include "link/port/LinkGuard.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/SendSteps.h"
#include "picture/PictureCanvas.h"
#include "plate/geometry/PlateFormat.h"
#include "plate/pictures/ColourTable.h"
#include "plate/pictures/WellValueMap.h"
#include "plate/pictures/WindowStrip.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

constexpr int kRunTickMs = 200;
constexpr int kCommandGapMs = 10;

const QString kRunStoppedText = QStringLiteral("Run stopped");

} // namespace

RunLoopDriver::RunLoopDriver(RunLoopDriverParts parts, QObject* parent) : QObject(parent), p_(parts)
{
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true); // each tick arms the next
    Timer2->setInterval(kRunTickMs);
    connect(Timer2, &QTimer::timeout, this, &RunLoopDriver::Timer2_Timer);
    // A silent instrument shows at the run's first unanswered command, not
    // only when frames have failed: the run's start alone sends dozens.
    // Once samples have failed the line keeps their count: one line, not two
    // taking turns.
    p_.instrument.comm.setNoAnswerHandler([this] {
        if (!p_.phase.is(RunPhase::Phase::Running))
            return;
        if (runLoop_)
            runLoop_->showNoAnswer();
        else // the run's start: no sample has failed yet
            p_.instrument.console.setStatus(noAnswerText(0, kFailedSamplesEndingARun));
    });
}

RunLoopDriver::~RunLoopDriver()
{
    p_.instrument.comm.setNoAnswerHandler({});
}

void RunLoopDriver::prepare(const RunSettings& settings, const QString& runFolder)
{
    settings_ = settings;
    // The run is this window's from its folder's making on, whether or not its
    // loop begins: a STOP in the lighting round leaves its heading lines to report.
    p_.run.folder = runFolder;
    p_.run.format = settings.format;
    runLoop_.reset(); // the last run's counts go with its loop
    valuesShown_ = false;
    setRunMapPixels(runMapView_, p_.run, p_.plate.geometry, settings.format.rows);
}

void RunLoopDriver::begin(const RunLoopStart& start)
{
    runLoop_ = std::make_unique<RunLoop>(RunLoopParts{p_.run, p_.instrument.link, p_.plate.cameraBoxes, p_.plate.geometry,
                                                      p_.stage.control(), p_.stage.link(), p_.stage.pulse(), *this,
                                                      p_.phase});
    if (runLoop_->begin(start))
        Timer2->start();
}

int RunLoopDriver::sampleCount() const
{
    return runLoop_ ? runLoop_->sampleCount() : 0;
}

double RunLoopDriver::elapsedSeconds() const
{
    return runLoop_ ? runLoop_->elapsedSeconds() : 0;
}

void RunLoopDriver::Timer2_Timer()
{
    if (runLoop_ && runLoop_->tick())
        Timer2->start();
}

void RunLoopDriver::stopTimers()
{
    Timer2->stop();
    p_.stage.stopTimer3();
}

void RunLoopDriver::StopAcquisition(const QString& cause)
{
    stopFor(cause, kRunStoppedText);
}

void RunLoopDriver::stopShowing(const QString& why, const QString& stoppedStatus)
{
    stopFor(why, stoppedStatus, RunBegan::No);
}

void RunLoopDriver::stopFor(const QString& cause, const QString& stoppedStatus, RunBegan began)
{
    // A run that never began made no folder; the record may still name the last run's.
    if (began == RunBegan::Yes)
        qCDebug(veldoAcquisitionLog).noquote() << "run end:" << cause << "- run folder" << p_.run.folder;
    else
        qCDebug(veldoAcquisitionLog).noquote() << "run not begun:" << cause;
    p_.phase.apply(RunPhase::Event::Stop);
    p_.view.showRunPhase(p_.phase.phase());
    stopTimers();
    ++stopsUnderWay_;
    // A STOP clicked while the run's start (its lighting round) or a frame
    // holds the link would have its commands refused as "Link busy": they
    // follow once that work has ended, so the instrument is left as after a scan.
    if (!p_.work.running() && !p_.instrument.comm.guard().busy()) {
        switchOffAfterStop(cause);
        showStopped(stoppedStatus);
        --stopsUnderWay_;
        return;
    }
    p_.work.whenDone([driver = QPointer<RunLoopDriver>(this), cause, stoppedStatus] {
        if (!driver)
            return;
        driver->whenLinkFree([driver, cause, stoppedStatus] {
            driver->switchOffAfterStop(cause);
            driver->showStopped(stoppedStatus);
            --driver->stopsUnderWay_;
        });
    });
}

// Said last, once the instrument is switched off: the status line tells the
// state the stop left, not the last frame's or step's text. A port lost
// meanwhile keeps its own line, not the refusals of the commands; a run it
// stopped is told once in a box as well.
void RunLoopDriver::showStopped(const QString& stoppedStatus)
{
    if (!p_.instrument.comm.portOpen() && !p_.instrument.comm.dummyMode()) {
        p_.instrument.console.setStatus(kPortLostText);
        if (std::exchange(tellLostPort_, false))
            p_.instrument.prompts.message(kPortNotOpenText);
        return;
    }
    tellLostPort_ = false;
    if (!stoppedStatus.isEmpty())
        p_.instrument.console.setStatus(stoppedStatus);
}

void RunLoopDriver::whenLinkFree(std::function<void()> step)
{
    // A STOP clicked while a frame arrives: the instrument is switched off in
    // the gap after that frame, not refused as a second exchange.
    LinkGuard& guard = p_.instrument.comm.guard();
    if (!guard.busy()) {
        step();
        return;
    }
    guard.whenFree([driver = QPointer<RunLoopDriver>(this), step = std::move(step)] {
        if (driver)
            step();
    });
}

void RunLoopDriver::switchOffAfterStop(const QString& cause)
{
    // One ending, one switch-off: the box ticked at the stop is cleared
    // without a switch-off of its own.
    const bool ticked = p_.stage.control().view.boxTicked;
    p_.stage.driveOff(cause);
    p_.instrument.clock.sleepMs(kCommandGapMs);
    p_.stage.lightOffAfterRun(cause);
    p_.view.unlockPulseInputs();
    p_.stage.clearAfterStop(ticked);
    p_.instrument.clock.sleepMs(kCommandGapMs);
    p_.plate.cameraBoxes.txt_cam = QString::number(kNoCamera);
    // The run is stopped whatever the echo said; the sender shows its own outcome.
    (void)sendCameraBox(p_.plate.cameraBoxes, p_.instrument.link);
}

void RunLoopDriver::endForClosingWindow()
{
    stopTimers();
    if (!p_.phase.is(RunPhase::Phase::Running))
        return;
    qCDebug(veldoAcquisitionLog).noquote() << "run end: the window closed - run folder" << p_.run.folder;
    p_.phase.apply(RunPhase::Event::Stop);
}

void RunLoopDriver::stopForLostPort(const QString& cause)
{
    if (!p_.phase.is(RunPhase::Phase::Running))
        return;
    // The run takes no further step; the user is told once.
    tellLostPort_ = true;
    StopAcquisition(cause);
}

// What the run loop reads, draws, shows and ends.

LightBoxes RunLoopDriver::lightBoxes() const
{
    return p_.stage.lightBoxes();
}

void RunLoopDriver::showElapsedTime(const QString& text)
{
    p_.view.showElapsedTime(text);
}

void RunLoopDriver::showCameraButtons(int currentCamera)
{
    p_.view.showCameraButtons(currentCamera);
}

void RunLoopDriver::drawMaskedImageWithWellGrid(int camera, int window, const QByteArray& frame,
                                                const QByteArray& difference, LiveImageMode mode)
{
    DrawMaskedImageWithWellGrid({p_.view.canvas(RunPicture::Live), p_.plate.cameraBoxes, p_.plate.geometry, p_.run.setup,
                                 runLoop_->sampleCount()},
                                camera, window, frame, difference, mode);
    p_.view.refresh(RunPicture::Live);
}

void RunLoopDriver::drawScanProgressMark(int sample)
{
    DrawScanProgressMark(p_.view.canvas(RunPicture::Realtime), sample);
    p_.view.refresh(RunPicture::Realtime);
}

void RunLoopDriver::clearRealtime()
{
    p_.view.canvas(RunPicture::Realtime).clear();
    p_.view.refresh(RunPicture::Realtime);
}

void RunLoopDriver::drawWellValueMap(double elapsedMinutes, int camera, int window, WellMapMode mode)
{
    if (mode == WellMapMode::Results)
        setRunMapValues(runMapView_, p_.run);
    AcquireState& state = p_.plate.state;
    const LiveMapContext plate{settings_.format.code, p_.plate.formatControls.cmb_formatplate, p_.plate.geometry, state.cameraEnabled,
                               p_.plate.colourTable};
    if (const auto grid = DrawWellValueMap(p_.view.canvas(RunPicture::Plate), plate, runMapView_, elapsedMinutes,
                                           camera, window, mode)) {
        state.plateRows = grid->rows;
        state.plateColumns = grid->columns;
        valuesShown_ = valuesShown_ || mode == WellMapMode::Results;
        if (mode == WellMapMode::Results)
            p_.view.showWellValues(WellValuesShown(plate, runMapView_, elapsedMinutes, camera, window));
    }
    p_.view.refresh(RunPicture::Plate);
}

void RunLoopDriver::drawLivePlateValues(int camera, int window)
{
    DrawLivePlateValues(p_.view.canvas(RunPicture::Plate), p_.view.canvas(RunPicture::Live), p_.plate.geometry, camera,
                        window);
    p_.view.refresh(RunPicture::Plate);
    p_.view.refresh(RunPicture::Live);
}

void RunLoopDriver::drawWellActivityRow(int camera, int window)
{
    AcquireState& state = p_.plate.state;
    const LiveMapContext plate{settings_.format.code, p_.plate.formatControls.cmb_formatplate, p_.plate.geometry, state.cameraEnabled,
                               p_.plate.colourTable};
    const PlateGrid grid = DrawWellActivityRow(p_.view.canvas(RunPicture::Plate), plate, camera, window);
    state.plateRows = grid.rows;
    state.plateColumns = grid.columns;
    p_.view.refresh(RunPicture::Plate);
}

void RunLoopDriver::showTemperature()
{
    p_.stage.showTemperature();
}

void RunLoopDriver::showRunDone()
{
    qCDebug(veldoAcquisitionLog).noquote() << "run end: its time is over - run folder" << p_.run.folder;
    p_.phase.apply(RunPhase::Event::End);
    p_.view.showRunPhase(p_.phase.phase());
    stopTimers();
    // What a stop also leaves behind: no light, the pulse boxes free.
    p_.stage.lightOffAfterRun(QStringLiteral("the run's end"));
    p_.view.unlockPulseInputs();
}

void RunLoopDriver::cmdreport_Click()
{
    p_.view.reportRun();
}

void RunLoopDriver::EvaluateBlankRun(const QString& runFolder, const QString& format, double elapsedMinutes)
{
    emit blankRunEnded(runFolder, format, elapsedMinutes);
}
