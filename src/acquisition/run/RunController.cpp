#include "acquisition/run/RunController.h"

#include "acquisition/AcquireState.h"
#include "acquisition/AcquisitionLog.h"
#include "acquisition/run/RunLoopDriver.h"
#include "acquisition/run/RunReportSide.h"
#include "acquisition/run/RunStarter.h"
#include "calibration/CalibrationCut.h"
#include "calibration/LedPositionMapping.h"
#include "calibration/LightCalibrationCommands.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/ExchangeScope.h"
#include "plate/files/LedFiles.h"
#include "plate/files/WellSpecFile.h"

#include <QDir>
#include <QPointer>
#include <QScopeGuard>

#include <utility>

RunController::RunController(RunControllerContext context, RunControllerView& view,
                             RunConfirmationView& confirmation, QObject* parent)
    : QObject(parent), ctx_(std::move(context)), view_(view),
      stage_(ctx_.instrument.link, ctx_.instrument.stageOwner, ctx_.instrument.clock, ctx_.instrument.prompts,
             ctx_.instrument.console, phase_, view, this),
      loop_(new RunLoopDriver(RunLoopDriverParts{phase_, run_, work_, stage_, view, ctx_.plate, ctx_.instrument}, this)),
      starter_(std::make_unique<RunStarter>(RunStarterParts{phase_, run_, work_, stage_, *loop_, view, confirmation,
                                                            ctx_.plate, ctx_.instrument, ctx_.globals, ctx_.folder})),
      reportSide_(std::make_unique<ReportSide>(*this))
{
    connect(loop_, &RunLoopDriver::blankRunEnded, this,
            [this](const QString& runFolder, const QString& format, double elapsedMinutes) {
                emit blankRunEnded(runFolder, format, elapsedMinutes);
                starter_->cancelBlankRun();
            });
    ctx_.instrument.comm.guard().addProcedures(*this);
}

RunController::~RunController()
{
    ctx_.instrument.comm.guard().removeProcedures(*this);
    delete loop_; // before the record, phase and stage it works on
}

QString RunController::runningProcedure() const
{
    if (phase_.is(RunPhase::Phase::Running))
        return QStringLiteral("Acquisition");
    // Until its work has ended, also after a stop: its last step still runs.
    if (phase_.is(RunPhase::Phase::Calibrating) || mappingLight_)
        return QStringLiteral("Background light");
    // The window's other work that lets events run: the well-position
    // calibration setting up a camera.
    if (work_.running())
        return QStringLiteral("Well Calibration");
    return {};
}

QString RunController::workUsingPort() const
{
    // A run of up to 32000 minutes is named by its folder, which the user finds it by.
    if (phase_.is(RunPhase::Phase::Running))
        return QStringLiteral("the run ") + QDir::toNativeSeparators(run_.folder);
    return runningProcedure();
}

bool RunController::endForClosing(std::function<void()> ended)
{
    return closeAfterWork(std::move(ended), ctx_.plate.state.plateFormat);
}

bool RunController::refusedWhileLinkHeld(bool ownToo)
{
    QString running = ownToo ? runningProcedure() : QString();
    if (running.isEmpty())
        running = ctx_.instrument.comm.guard().procedureBesides(*this);
    if (running.isEmpty())
        return false;
    ctx_.instrument.prompts.message(procedureRunningText(running));
    return true;
}

FrameWindow RunController::frameWindow()
{
    return mainWindowFrames(ctx_.plate.cameraBoxes, ctx_.plate.frameImage, view_.framePicture(), work_.token());
}

bool RunController::blankRun() const
{
    return starter_->blankRun();
}

const RunLoop* RunController::runLoop() const
{
    return loop_->runLoop();
}

int RunController::sampleCount() const
{
    return loop_->sampleCount();
}

double RunController::elapsedSeconds() const
{
    return loop_->elapsedSeconds();
}

void RunController::saveRawDataTicked(bool ticked)
{
    loop_->saveRawDataTicked(ticked);
}

void RunController::cmdPlay_Click(const QString& lapseText, const QString& formatText)
{
    // The second click of a STOP double-clicked comes while the stop switches
    // the instrument off: it is the same STOP, not a Start.
    if (loop_->stopping()) {
        qCDebug(veldoAcquisitionLog) << "Start/STOP clicked while a stop switches the instrument off: nothing done";
        return;
    }
    const RunPhase::PlayAction action = RunPhase::playAction(phase_.phase());
    if (action == RunPhase::PlayAction::Nothing)
        return;
    if (action == RunPhase::PlayAction::ClearEndedRun) {
        cmd_cancelacq_Click();
        view_.refreshProjectList();
        return;
    }
    // STOP and abort always work: the checks below gate a new run only.
    if (stopRunOrCalibration(formatText))
        return;
    if (refusedWhileLinkHeld())
        return;
    starter_->offerRun(lapseText, formatText);
}

void RunController::cmd_playacq_Click(const RunSettings& settings, const ConfirmationBoxes& typed)
{
    // However it is pressed, PLAY confirms the open panel only, and never
    // starts a run over the one that goes on.
    if (!phase_.is(RunPhase::Phase::Confirming) && !phase_.holdsWindow())
        return; // the panel is closed: nothing to confirm
    if (refusedWhileLinkHeld(true))
        return;
    starter_->confirm(settings, typed);
}

void RunController::cmd_cancelacq_Click()
{
    starter_->cmd_cancelacq_Click();
}

void RunController::chk_internalref_Click(bool ticked)
{
    starter_->chk_internalref_Click(ticked);
}

void RunController::txtlapse_Change(const QString& lapseText)
{
    starter_->txtlapse_Change(lapseText);
}

void RunController::startBlankRun(const QString& project, const QString& acquisition, const RunSettings& settings)
{
    if (refusedWhileLinkHeld(true))
        return;
    starter_->prepareBlankRun(project, acquisition);
    // No run made: the boxes stay as the phase has them.
    starter_->confirm(settings, ConfirmationBoxes{project, acquisition, false});
}

void RunController::cancelBlankRun()
{
    starter_->cancelBlankRun();
}

bool RunController::stopRunOrCalibration(const QString& formatText, const QString& cause)
{
    const RunPhase::PlayAction action = RunPhase::playAction(phase_.phase());
    if (action != RunPhase::PlayAction::AbortCalibration && action != RunPhase::PlayAction::StopRun)
        return false;
    loop_->stopTimers();
    work_.requestStop();
    if (action == RunPhase::PlayAction::AbortCalibration) {
        phase_.apply(RunPhase::Event::Stop);
        loop_->whenLinkFree([this] {
            stage_.driveOff(QStringLiteral("a calibration stopped"));
            stage_.lightOffAfterRun(QStringLiteral("a calibration stopped"));
        });
        // Once the calibration has left its loop: its last step's text is no longer so.
        work_.whenDone([runs = QPointer<RunController>(this)] {
            if (runs)
                runs->loop_->whenLinkFree([runs] { runs->loop_->showStopped(kCalibrationStopped); });
        });
        view_.showTemperatureOff();
        view_.showRunPhase(phase_.phase());
    } else {
        StopAcquisition(cause);
    }
    rebuildPlateAfterStop(formatText);
    return true;
}

void RunController::rebuildPlateAfterStop(const QString& format)
{
    // A run that drew live values keeps them on screen: each well its last
    // number, though the window measured now has taken no frame yet.
    if (sampleCount() > 1 || loop_->valuesShown())
        return;
    AcquireState& state = ctx_.plate.state;
    state.plateFormat = format;
    view_.drawPlateLayout(state.plateFormat);
    ReadWellSpecFile(ctx_.folder, state.plateFormat, ctx_.plate.geometry);
    view_.redrawAllWells();
}

void RunController::StopAcquisition(const QString& cause)
{
    loop_->StopAcquisition(cause);
}

void RunController::endForClosingWindow()
{
    loop_->endForClosingWindow();
}

void RunController::stopForLostPort()
{
    // One loss, one cause: the stage's lines and the run's end name it alike.
    const QString cause = QStringLiteral("the port was lost (COM%1)").arg(ctx_.instrument.comm.commPort());
    // Nothing can reach the stage: whoever held it is told, and nothing drives it again.
    stage_.link().owner().portLost(cause);
    // A calibration ends as STOP ends it; it tells the loss once it has let go.
    if (phase_.is(RunPhase::Phase::Calibrating)) {
        stopRunOrCalibration(ctx_.plate.state.plateFormat, cause);
        return;
    }
    loop_->stopForLostPort(cause);
}

void RunController::stopRunAndCycle()
{
    // Nothing regulates while the well calibration is open: a run stops as
    // STOP stops it, and regulation outside a run is switched off, rather than
    // leaving the Peltier on its last command.
    if (phase_.is(RunPhase::Phase::Running)) {
        StopAcquisition(QStringLiteral("the well-position calibration took the window"));
        rebuildPlateAfterStop(loop_->settings().format.code);
        view_.showStartButton(phase_.phase());
        return;
    }
    phase_.apply(RunPhase::Event::Stop);
    view_.showStartButton(phase_.phase());
    loop_->stopTimers();
    if (stage_.control().tempControlOn) {
        loop_->whenLinkFree([this] {
            stage_.driveOff(QStringLiteral("the well-position calibration took the window"));
            stage_.clearAfterStop(true);
        });
    }
}

void RunController::settleAtStartUp()
{
    phase_.apply(RunPhase::Event::Stop);
    starter_->cancelBlankRun();
    stage_.pulse().pulseOn = false;
    stage_.control().tempControlOn = false;
}

bool RunController::closeAfterWork(std::function<void()> close, const QString& formatText)
{
    // Work that lets events run (a calibration, a run's start) ends first, as
    // STOP ends it; the window closes after, with the port still its own.
    if (!work_.running())
        return false;
    if (work_.deferClose(std::move(close))) {
        work_.requestStop();
        stopRunOrCalibration(formatText, QStringLiteral("the window closed"));
    }
    return true;
}

void RunController::calibrateBackgroundLight()
{
    // Never under a running acquisition: the run would stop without being closed.
    if (!phase_.allows(RunPhase::Event::BeginCalibration) || refusedWhileLinkHeld())
        return;
    // The port closed or lost from here on ends it as STOP does, and nothing of it is written.
    const PortCut cut = ctx_.instrument.comm.guard().portCut();
    const BackgroundLightEnd end = mapBackgroundLight(cut);
    // Told once the link is free, so that no box holds it; a stop told its own end.
    if (cut.happened())
        tellCalibrationCut(ctx_.instrument.link, cut, QStringLiteral("Background light"));
    else if (end == BackgroundLightEnd::Finished)
        ctx_.instrument.prompts.message(kCalibrationFinished);
}

BackgroundLightEnd RunController::mapBackgroundLight(const PortCut& cut)
{
    work_.clearStop();
    const LongWork::Scope calibrating(work_);
    mappingLight_ = true;
    const auto mapped = qScopeGuard([this] { mappingLight_ = false; });
    LedTable leds;
    MainWindowLedSteps windowSteps(ctx_.instrument.link, ctx_.folder, frameWindow());
    // The mapping stops with the calibrating phase (STOP, or a calibration
    // taking the window) or its port's cut, and sends nothing after.
    const StopToken stop = cut.orStop(phase_.token());
    LedStepsUntilStop steps(windowSteps, stop);
    LedCalibrationRun mapping{ctx_.instrument.link, ctx_.plate.cameraBoxes, ctx_.plate.frameImage, stop, leds, steps};
    BackgroundLightWindow window{colourScaleMax_,
                                 [this] {
                                     phase_.apply(RunPhase::Event::BeginCalibration);
                                     view_.showRunPhase(phase_.phase());
                                     stage_.stopTimer3(); // no regulation step between its exchanges
                                 },
                                 [this, &cut] {
                                     // "STOP Setup" switched the Peltier off; only a calibration
                                     // that ran to its end lets regulation that was on go on.
                                     const bool completed =
                                         phase_.is(RunPhase::Phase::Calibrating) && !cut.happened();
                                     ctx_.plate.state.plateFormat = calibrationPlateFormat_;
                                     view_.drawPlateLayout(ctx_.plate.state.plateFormat);
                                     phase_.apply(RunPhase::Event::EndCalibration);
                                     view_.showRunPhase(phase_.phase());
                                     if (completed)
                                         stage_.showTemperature();
                                 }};
    return mapBackgroundLightCameras(mapping, window, [] {});
}
