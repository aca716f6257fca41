#include "acquisition/run/RunController.h"

#include "acquisition/AcquireState.h"
#include "acquisition/AcquisitionLog.h"
#include "acquisition/PlateFormatChoice.h"
#include "acquisition/run/CameraRunSetup.h"
#include "acquisition/run/LiveFrameDrawing.h"
#include "acquisition/run/RunFiles.h"
#include "acquisition/run/RunLoop.h"
#include "acquisition/run/RunLoopText.h"
#include "acquisition/run/RunMapView.h"
#include "acquisition/run/RunStart.h"
#include "calibration/InternalReferenceFactors.h"
#include "calibration/InternalReferenceRuns.h"
#include "calibration/LedPositionMapping.h"
#include "calibration/LightCalibrationCommands.h"
#include "calibration/LightingRound.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/LongWorkPacer.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "link/commands/CameraCommands.h"
#include "link/commands/LightPulse.h"
#include "link/commands/TemperatureSenders.h"
#include "link/port/LinkGuard.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/ExchangeScope.h"
#include "link/protocol/LinkContext.h"
#include "link/protocol/SendSteps.h"
#include "picture/PictureCanvas.h"
#include "plate/files/FormatFiles.h"
#include "plate/files/LedFiles.h"
#include "plate/files/LedPowerFiles.h"
#include "plate/files/WellSpecFile.h"
#include "plate/geometry/PlateFormat.h"
#include "plate/geometry/WellMask.h"
#include "plate/pictures/ColourTable.h"
#include "plate/pictures/WellValueMap.h"
#include "plate/pictures/WindowStrip.h"
#include "projects/RecordedRun.h"
#include "reporting/ReportPanelActions.h"

#include <QDir>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include <utility>

namespace {

constexpr int kRunTickMs = 200;
constexpr int kCommandGapMs = 10;

const QString kRunStoppedText = QStringLiteral("Run stopped");
const QString kRunNotStartedText = QStringLiteral("Run not started");
const QString kCalibrationStoppedText = QStringLiteral("Calibration stopped");

// The frame-wide well masks of the run's camera set-up, as the calibrations read them.
WellMask runWellMask(const RunSetup& setup)
{
    WellMask mask;
    if (setup.wellMask.empty())
        return mask;
    for (int c = 0; c < kCameraCount; ++c)
        for (int x = 0; x < RunSetup::kFrameSide; ++x)
            for (int y = 0; y < RunSetup::kFrameSide; ++y)
                mask.set(c, x, y, setup.wellMask[RunSetup::frameSlot(c, x, y)] != 0);
    return mask;
}

} // namespace

// The report panel reports the run this controller recorded as its files give
// it back, read as the saved-data page reads them: the tables in memory hold
// each scan's start and unrounded values, the files the times and whole totals
// written, and the two windows give one report of one run.
class RunController::ReportSide final : public ReportRunHolder {
public:
    explicit ReportSide(RunController& runs) : runs_(runs) {}

    QString runFolder() const override
    {
        // This window's run, whatever the saved-data page opened since: the one
        // recorded, else the one last started, else the program folder.
        if (!runs_.run_.folder.isEmpty())
            return runs_.run_.folder;
        return runs_.startedRunFolder_.isEmpty() ? runs_.ctx_.folder.root() : runs_.startedRunFolder_;
    }
    bool holdsRun() const override { return !runs_.run_.folder.isEmpty(); }
    const RunResults* heldRun(LongWorkPacer& pacer) override
    {
        if (!holdsRun())
            return nullptr;
        const QDir folder(runs_.run_.folder);
        const QString activity = resolvePathIgnoringCase(folder.filePath(kCurrentActivityFile));
        if (!loadRecordedActivity(activity, plateGrid(runs_.runFormat_), reported_, pacer)) {
            runs_.ctx_.prompts.message(runFileUnreadableText(activity));
            return nullptr;
        }
        if (!pacer.stopped())
            loadRecordedTemperature(resolvePathIgnoringCase(folder.filePath(kCurrentTemperatureFile)), reported_,
                                    pacer);
        if (pacer.stopped()) {
            reported_ = RunResults{}; // half a run is not reported
            return nullptr;
        }
        return &reported_;
    }
    int serialNumber() const override { return runs_.ctx_.globals.serialNumber; }
    LongWork& longWork() override { return runs_.work_; }
    void showProgress(const QString& text) override { runs_.ctx_.console.setStatus(text); }

private:
    RunController& runs_;
    RunResults reported_;
};

// The lighting round at a run's start: the window's pictures and buttons, and
// the run's tables the round reads and sizes.
class RunController::LightingRoundSide final : public LightingRoundView,
                                               public RunWindowTables,
                                               public AutocalibrationView {
public:
    explicit LightingRoundSide(RunController& runs) : runs_(runs), view_(runs.view_) {}

    void prepareLivePicture() override
    {
        PictureCanvas& live = view_.realtimeCanvas();
        live.setScale(0, 0, 100, 100);
        live.clear();
        view_.refreshRealtime();
    }
    void showCameraButtons(int grey) override { view_.showCameraButtons(grey); }
    void whitenCameraButton(int button) override { view_.whitenCameraButton(button); }
    void redrawPlate() override { view_.drawPlateLayout(runs_.ctx_.state.plateFormat); }
    void hideCalibrationPanel() override { view_.hideAutocalibration(); }

    WindowPixelTables pixels(int camera, int window) const override
    {
        const WindowPixelList& l = runs_.run_.setup.pixels[size_t(camera)][size_t(window)];
        return {l.pixelWellIndex, l.pixelX, l.pixelY};
    }
    void resetRunCounters() override {} // the run loop starts its counters at zero when it begins
    void sizeWindowBuffers(int windowPixels) override { runs_.run_.window.reset(windowPixels); }

    void setCaption(const QString& text) override { view_.setAutocalibrationCaption(text); }
    void showProgress(double percent) override
    {
        drawAutocalibrationProgress(view_.realtimeCanvas(), percent);
        view_.refreshRealtime();
    }
    void focusMainWindow() override { view_.focusMainWindow(); }

private:
    RunController& runs_;
    RunControllerView& view_;
};

RunController::RunController(RunControllerContext context, RunControllerView& view, QObject* parent)
    : QObject(parent), ctx_(std::move(context)), view_(view),
      stage_(ctx_.link, ctx_.linkState, ctx_.clock, ctx_.prompts, ctx_.console, phase_, view, this),
      reportSide_(std::make_unique<ReportSide>(*this))
{
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true); // each tick arms the next
    Timer2->setInterval(kRunTickMs);
    connect(Timer2, &QTimer::timeout, this, &RunController::Timer2_Timer);
    // A silent instrument shows at the run's first unanswered command, not
    // only when frames have failed: the run's start alone sends dozens.
    // Once samples have failed the line keeps their count: one line, not two
    // taking turns.
    ctx_.comm.setNoAnswerHandler([this] {
        if (!phase_.is(RunPhase::Phase::Running))
            return;
        if (runLoop_)
            runLoop_->showNoAnswer();
        else
            ctx_.console.setStatus(noAnswerText());
    });
    ctx_.comm.guard().addProcedures(*this);
}

RunController::~RunController()
{
    ctx_.comm.guard().removeProcedures(*this);
    ctx_.comm.setNoAnswerHandler({});
}

QString RunController::runningProcedure() const
{
    if (phase_.is(RunPhase::Phase::Running))
        return QStringLiteral("Acquisition");
    if (phase_.is(RunPhase::Phase::Calibrating))
        return QStringLiteral("Background light");
    return {};
}

bool RunController::refusedWhileLinkHeld()
{
    const QString running = ctx_.comm.guard().procedureBesides(*this);
    if (running.isEmpty())
        return false;
    ctx_.prompts.message(procedureRunningText(running));
    return true;
}

FrameWindow RunController::frameWindow()
{
    return mainWindowFrames(ctx_.cameraBoxes, ctx_.frameImage, view_.framePicture(), work_.token());
}

int RunController::sampleCount() const
{
    return runLoop_ ? runLoop_->sampleCount() : 0;
}

double RunController::elapsedSeconds() const
{
    return runLoop_ ? runLoop_->elapsedSeconds() : 0;
}

void RunController::cmdPlay_Click()
{
    const RunPhase::PlayAction action = RunPhase::playAction(phase_.phase());
    if (action == RunPhase::PlayAction::Nothing)
        return;
    if (action == RunPhase::PlayAction::ClearEndedRun) {
        cmd_cancelacq_Click();
        view_.refreshProjectList();
        return;
    }
    // STOP and abort always work: the checks below gate a new run only.
    if (stopRunOrCalibration())
        return;
    if (refusedWhileLinkHeld())
        return;
    work_.clearStop();
    if (const auto refusal = runBoxesRefusal(view_.lapseText(), view_.plateFormatText())) {
        ctx_.prompts.message(refusal->message);
        if (refusal->focus == RunStartFocus::Lapse)
            view_.focusLapse();
        else
            view_.focusPlateFormat();
        return;
    }
    view_.hideAutocalibration();
    blankRun_ = false;
    if (const auto refusal = runInstrumentRefusal(ctx_.comm.dummyMode(), ctx_.comm.portOpen(),
                                                  ctx_.folder.unitFolder(ctx_.globals.serialNumber))) {
        ctx_.prompts.message(refusal->message);
        return;
    }
    Timer2->stop();
    stage_.stopTimer3();
    openRunConfirmation();
}

bool RunController::stopRunOrCalibration()
{
    const RunPhase::PlayAction action = RunPhase::playAction(phase_.phase());
    if (action != RunPhase::PlayAction::AbortCalibration && action != RunPhase::PlayAction::StopRun)
        return false;
    Timer2->stop();
    stage_.stopTimer3();
    work_.requestStop();
    if (action == RunPhase::PlayAction::AbortCalibration) {
        phase_.apply(RunPhase::Event::Stop);
        whenLinkFree([this] {
            SendPeltierOff(ctx_.link, ctx_.linkState);
            stage_.lightOffAfterRun();
        });
        // Once the calibration has left its loop: its last step's text is no longer so.
        work_.whenDone([runs = QPointer<RunController>(this)] {
            if (runs)
                runs->whenLinkFree([runs] { runs->showStopped(kCalibrationStoppedText); });
        });
        view_.showTemperatureOff();
        view_.showRunPhase(phase_.phase());
    } else {
        StopAcquisition();
    }
    rebuildPlateAfterStop();
    return true;
}

void RunController::rebuildPlateAfterStop()
{
    // A run that drew live values keeps them on screen.
    if (sampleCount() > 1)
        return;
    AcquireState& state = ctx_.state;
    state.plateFormat = view_.plateFormatText();
    view_.drawPlateLayout(state.plateFormat);
    ReadWellSpecFile(ctx_.folder, state.plateFormat, ctx_.geometry);
    view_.redrawAllWells();
}

void RunController::openRunConfirmation()
{
    const AcquireState& state = ctx_.state;
    view_.drawPlateLayout(state.plateFormat);
    view_.setLapseText(panelLapseText(view_.lapseText()));

    if (view_.referenceTicked()) {
        view_.setReferenceTicked(false);
        chk_internalref_Click();
    }
    view_.setConfirmationNames(state.projectName, kAcquisitionPlaceholder);
    view_.lockConfirmationNames(false);
    view_.clearLivePictures();

    view_.lockReferenceChoice(false);
    if (formatNeedsInternalReference(state.plateFormat) &&
        !HasInternalReferenceRun(ctx_.folder, ctx_.globals.serialNumber, state.plateFormat)) {
        view_.offerReference(true);
        view_.setReferenceTicked(true);
        chk_internalref_Click();
        view_.lockReferenceChoice(true);
        ctx_.prompts.message(kReferenceMandatory);
    }

    view_.showConfirmation();
    phase_.apply(RunPhase::Event::OpenConfirmation);
    view_.showRunPhase(phase_.phase());
    view_.focusAcquisitionName();
}

void RunController::chk_internalref_Click()
{
    const bool reference = view_.referenceTicked();
    if (reference)
        view_.setConfirmationNames(referenceProjectName(ctx_.globals.serialNumber),
                                   referenceAcquisitionName(ctx_.state.plateFormat));
    view_.lockConfirmationNames(reference);
}

void RunController::cmd_playacq_Click()
{
    // What started while the panel was open keeps the link until its end.
    if (refusedWhileLinkHeld())
        return;
    const bool reference = view_.referenceTicked();
    // Asked before anything is made, so a declined reference leaves no empty run behind.
    if (reference && ctx_.prompts.question(kReferenceQuestion, PromptButtons::YesNoCancel) != PromptAnswer::Yes)
        return;

    // A run whose cameras cannot be set up, or whose factory factors are
    // damaged, never begins: it leaves no run folder.
    if (!setUpRunCameras() || (!reference && !factoryFactorsSound())) {
        view_.hideConfirmation();
        stopAcquisitionShowing(kRunNotStartedText);
        return;
    }

    const QString format = view_.plateFormatText();
    const QString lapse = view_.lapseText();
    const RunConfirmation confirmation{view_.confirmedProjectName(),
                                       view_.confirmedAcquisitionName(),
                                       lapse,
                                       format,
                                       view_.setPointText(),
                                       ctx_.globals.serialNumber,
                                       ctx_.globals.groups,
                                       ctx_.state.cameraEnabled,
                                       lastRunStamp_};
    const CreatedRun created = createRunFolder(ctx_.folder, ctx_.clock, ctx_.prompts, confirmation, runBlank_);
    if (!created.created)
        return; // it said why; the panel stays open
    runProjectFolder_ = created.projectFolder;
    runName_ = created.runName;
    lastRunStamp_ = created.stamp;
    startedRunFolder_ = created.runFolder;

    if (reference) {
        run_.intRefFactor.fill(1.0);
    } else {
        const InternalReferenceFactors factors = LoadInternalReferenceFactors(
            {ctx_.folder, ctx_.clock, ctx_.prompts, 0}, created.runFolder, format, ctx_.globals.serialNumber, 0);
        run_.intRefFactor = factors.table;
        // The run goes on with the factors; only its copy in the run folder is missing.
        if (!factors.failureText.isEmpty())
            ctx_.prompts.message(factors.failureText +
                                 QStringLiteral(" The run's reports compute its internal-reference factors again."));
    }
    view_.hideConfirmation();
    StartAcquisitionRun(created.runFolder);
}

void RunController::cmd_cancelacq_Click()
{
    view_.setConfirmationAcquisitionName(kAcquisitionPlaceholder);
    view_.hideConfirmation();
    phase_.apply(RunPhase::Event::Stop);
    view_.showRunPhase(phase_.phase());
    view_.redrawAllWells();
    ctx_.clock.processEvents();
    stopAcquisitionShowing({}); // no run began: the line stays as it was
}

void RunController::txtlapse_Change()
{
    if (const auto limited = typedLapseLimit(view_.lapseText())) {
        ctx_.prompts.message(kLapseLimitMessage);
        view_.setLapseText(*limited);
    }
}

void RunController::startBlankRun(const QString& project, const QString& acquisition)
{
    view_.setConfirmationNames(project, acquisition);
    // A box left ticked by an earlier confirmation would make the blank a reference run.
    if (view_.referenceTicked()) {
        view_.setReferenceTicked(false);
        chk_internalref_Click();
    }
    blankRun_ = true;
    cmd_playacq_Click(); // no run made: the boxes stay as the phase has them
}

bool RunController::factoryFactorsSound()
{
    const QString damaged =
        damagedFactoryFactorFile(ctx_.folder, ctx_.globals.serialNumber, view_.plateFormatText());
    if (damaged.isEmpty())
        return true;
    // Its values read as 0 would zero the wells' activity.
    ctx_.prompts.message(configurationErrorText(damaged));
    return false;
}

bool RunController::setUpRunCameras()
{
    const QString format = view_.plateFormatText();
    const int serial = ctx_.globals.serialNumber;
    PlateGeometry& geometry = ctx_.geometry;
    const TableReadReport wellTable = ReadWellSpecFile(ctx_.folder, format, geometry);
    const FormatReadReport windows = ReadWellFormatFiles(ctx_.folder, serial, format, geometry);
    const CameraTableFiles files{{wellSpecFilePath(ctx_.folder, format), wellTable.found},
                                 {columnFilePath(ctx_.folder, serial, format), windows.columnFileFound},
                                 {rowFilePath(ctx_.folder, serial, format), windows.rowFileFound}};
    const CameraSetupInput setup{geometry, ctx_.globals.hardwareGeneration, ctx_.globals.exposureUnit,
                                 view_.lapseText()};
    // It says "Configuration error" and which file is at fault.
    return ConfigureCamerasForFormat(setup, run_, ctx_.console, ctx_.prompts, files) > 0;
}

void RunController::StartAcquisitionRun(const QString& runFolder)
{
    if (!phase_.apply(RunPhase::Event::Confirm))
        return;
    qCDebug(veldoAcquisitionLog) << "run start:" << runFolder;
    run_.folder.clear(); // the last run's tables go with the set-up
    runLoop_.reset();    // and the last run's counts with its loop
    // Until the run's timer takes over, the start lets events run: a close waits for it.
    const LongWork::Scope starting(work_);
    view_.showRunPhase(phase_.phase());
    view_.enableReport();
    SendFanLevel(ctx_.link, view_.temperatureTicked() ? 255 : 128);

    const QString format = view_.plateFormatText();
    run_.blankRun = blankRun_;
    for (int well = 0; well < kWellSlots; ++well)
        run_.blankValue[size_t(well)] = runBlank_.blankValue[size_t(well)];
    run_.blankLapse = runBlank_.blankLapse;
    setRunMapPixels(runMapView_, run_, ctx_.geometry, resolvePlateFormat(format).rows);

    SendPeltierOff(ctx_.link, ctx_.linkState);
    stage_.stopTimer3();
    ctx_.clock.sleepMs(kCommandGapMs);
    SendLightPulse(ctx_.link, 0, stage_.pulse().pulseSecondsLeft);
    ctx_.cameraBoxes.txt_gain = QString::number(ctx_.globals.defaultGain);
    ctx_.console.setStatus(QStringLiteral("Starting autoreference round"));
    RunAutoreferenceRound(); // a STOP during the round ends the phase
    if (!phase_.is(RunPhase::Phase::Running))
        return;

    SendAllLedPowersFromFile(ctx_.link, ledPowerFilePath(ctx_.folder, ctx_.globals.serialNumber));
    view_.drawPlateLayout(ctx_.state.plateFormat);
    runLoop_ = std::make_unique<RunLoop>(RunLoopParts{run_, ctx_.link, ctx_.cameraBoxes, ctx_.geometry,
                                                      stage_.control(), stage_.link(), stage_.pulse(), *this,
                                                      phase_});
    const RunLoopStart start{runFolder, format, textValue(view_.lapseText()), ctx_.state.cameraEnabled};
    run_.folder = start.runFolder;
    runFormat_ = format;
    if (runLoop_->begin(start))
        Timer2->start();
}

void RunController::RunAutoreferenceRound()
{
    LightingRoundSide side(*this);
    LedTable leds;
    LoadLedSetup(leds, ctx_.folder, ctx_.globals);
    const WellMask mask = runWellMask(run_.setup);
    LightingRound round{ctx_.link,
                        ctx_.folder,
                        frameWindow(),
                        leds,
                        mask,
                        phase_.token(),
                        view_.plateFormatText(),
                        ctx_.state.cameraEnabled,
                        run_.cameraSpeed,
                        run_.cameraExposure,
                        ctx_.geometry,
                        side,
                        view_.plateCanvas(),
                        side,
                        side,
                        [] { return QRandomGenerator::global()->generateDouble(); }};
    ::RunAutoreferenceRound(round);
    view_.refreshPlate();
}

void RunController::Timer2_Timer()
{
    if (runLoop_ && runLoop_->tick())
        Timer2->start();
}

void RunController::StopAcquisition()
{
    stopAcquisitionShowing(kRunStoppedText);
}

void RunController::stopAcquisitionShowing(const QString& stoppedStatus)
{
    qCDebug(veldoAcquisitionLog) << "run end: stopped" << run_.folder;
    phase_.apply(RunPhase::Event::Stop);
    view_.showRunPhase(phase_.phase());
    Timer2->stop();
    stage_.stopTimer3();
    // A STOP clicked while the run's start (its lighting round) or a frame
    // holds the link would have its commands refused as "Link busy": they
    // follow once that work has ended, so the instrument is left as after a scan.
    if (!work_.running() && !ctx_.comm.guard().busy()) {
        switchOffAfterStop();
        showStopped(stoppedStatus);
        return;
    }
    work_.whenDone([runs = QPointer<RunController>(this), stoppedStatus] {
        if (!runs)
            return;
        runs->whenLinkFree([runs, stoppedStatus] {
            runs->switchOffAfterStop();
            runs->showStopped(stoppedStatus);
        });
    });
}

// Said last, once the instrument is switched off: the status line tells the
// state the stop left, not the last frame's or step's text. A port lost
// meanwhile keeps its own line, not the refusals of the commands; a run it
// stopped is told once in a box as well.
void RunController::showStopped(const QString& stoppedStatus)
{
    if (!ctx_.comm.portOpen() && !ctx_.comm.dummyMode()) {
        ctx_.console.setStatus(kPortLostText);
        if (std::exchange(tellLostPort_, false))
            ctx_.prompts.message(kPortNotOpenText);
        return;
    }
    tellLostPort_ = false;
    if (!stoppedStatus.isEmpty())
        ctx_.console.setStatus(stoppedStatus);
}

void RunController::whenLinkFree(std::function<void()> step)
{
    // A STOP clicked while a frame arrives: the instrument is switched off in
    // the gap after that frame, not refused as a second exchange.
    LinkGuard& guard = ctx_.comm.guard();
    if (!guard.busy()) {
        step();
        return;
    }
    guard.whenFree([runs = QPointer<RunController>(this), step = std::move(step)] {
        if (runs)
            step();
    });
}

void RunController::switchOffAfterStop()
{
    SendPeltierOff(ctx_.link, ctx_.linkState);
    ctx_.clock.sleepMs(kCommandGapMs);
    SendFanLevel(ctx_.link, 128);
    ctx_.clock.sleepMs(kCommandGapMs);
    stage_.lightOffAfterRun();
    UnlockPulseInputs();
    stage_.switchOffAfterStop(view_.temperatureTicked());
    ctx_.clock.sleepMs(kCommandGapMs);
    ctx_.cameraBoxes.txt_cam = QString::number(kNoCamera);
    // The run is stopped whatever the echo said; the sender shows its own outcome.
    (void)sendCameraBox(ctx_.cameraBoxes, ctx_.link);
}

void RunController::UnlockPulseInputs()
{
    view_.unlockPulseInputs();
}

void RunController::stopForLostPort()
{
    if (!phase_.is(RunPhase::Phase::Running))
        return;
    // The run takes no further step; the user is told once.
    tellLostPort_ = true;
    StopAcquisition();
}

void RunController::stopRunAndCycle()
{
    // Nothing regulates while the well calibration is open: a run stops as
    // STOP stops it, and regulation outside a run is switched off, rather than
    // leaving the Peltier on its last command.
    if (phase_.is(RunPhase::Phase::Running)) {
        StopAcquisition();
        rebuildPlateAfterStop();
        view_.showStartButton(phase_.phase());
        return;
    }
    phase_.apply(RunPhase::Event::Stop);
    view_.showStartButton(phase_.phase());
    Timer2->stop();
    stage_.stopTimer3();
    if (stage_.control().tempControlOn)
        whenLinkFree([this] { stage_.switchOffAfterStop(view_.temperatureTicked()); });
}

void RunController::settleAtStartUp()
{
    phase_.apply(RunPhase::Event::Stop);
    blankRun_ = false;
    stage_.pulse().pulseOn = false;
    stage_.control().tempControlOn = false;
}

bool RunController::closeAfterWork(std::function<void()> close)
{
    // Work that lets events run (a calibration, a run's start) ends first, as
    // STOP ends it; the window closes after, with the port still its own.
    if (!work_.running())
        return false;
    if (work_.deferClose(std::move(close))) {
        work_.requestStop();
        stopRunOrCalibration();
    }
    return true;
}

void RunController::calibrateBackgroundLight()
{
    // Never under a running acquisition: the run would stop without being closed.
    if (!phase_.allows(RunPhase::Event::BeginCalibration) || refusedWhileLinkHeld())
        return;
    work_.clearStop();
    const LongWork::Scope calibrating(work_);
    LedTable leds;
    MainWindowLedSteps steps(ctx_.link, ctx_.folder, frameWindow());
    // The mapping stops with the calibrating phase: STOP, or a calibration taking the window.
    LedCalibrationRun mapping{ctx_.link, ctx_.cameraBoxes, ctx_.frameImage, phase_.token(), leds, steps};
    BackgroundLightWindow window{colourScaleMax_,
                                 [this] {
                                     phase_.apply(RunPhase::Event::BeginCalibration);
                                     view_.showRunPhase(phase_.phase());
                                     stage_.stopTimer3(); // no regulation step between its exchanges
                                 },
                                 [this] {
                                     // "STOP Setup" switched the Peltier off; only a calibration
                                     // that ran to its end lets regulation that was on go on.
                                     const bool completed = phase_.is(RunPhase::Phase::Calibrating);
                                     ctx_.state.plateFormat = view_.calibrationPlateFormat();
                                     view_.drawPlateLayout(ctx_.state.plateFormat);
                                     phase_.apply(RunPhase::Event::EndCalibration);
                                     view_.showRunPhase(phase_.phase());
                                     if (completed)
                                         stage_.showTemperature();
                                 }};
    runBackgroundLight(ctx_.link, ctx_.cameraBoxes, window, [&mapping] { mapLedPositions(mapping); });
}

// What the run loop reads, draws, shows and ends.

LightBoxes RunController::lightBoxes() const
{
    return view_.lightBoxes();
}

bool RunController::saveRawData() const
{
    return view_.saveRawData();
}

void RunController::showElapsedTime(const QString& text)
{
    view_.showElapsedTime(text);
}

void RunController::showCameraButtons(int currentCamera)
{
    view_.showCameraButtons(currentCamera);
}

void RunController::drawMaskedImageWithWellGrid(int camera, int window, const QByteArray& frame,
                                                const QByteArray& difference, int mode)
{
    DrawMaskedImageWithWellGrid({view_.liveCanvas(), ctx_.cameraBoxes, ctx_.geometry, run_.setup,
                                 runLoop_->sampleCount()},
                                camera, window, frame, difference, mode);
    view_.refreshLive();
}

void RunController::drawScanProgressMark(int sample)
{
    DrawScanProgressMark(view_.realtimeCanvas(), sample);
    view_.refreshRealtime();
}

void RunController::clearRealtime()
{
    view_.realtimeCanvas().clear();
    view_.refreshRealtime();
}

void RunController::drawWellValueMap(double elapsedMinutes, int camera, int window, int mode)
{
    const auto mapMode = static_cast<WellMapMode>(mode);
    if (mapMode == WellMapMode::Results)
        setRunMapValues(runMapView_, run_);
    AcquireState& state = ctx_.state;
    const LiveMapContext plate{view_.plateFormatText(), ctx_.formatControls.cmb_formatplate, ctx_.geometry,
                               state.cameraEnabled, ctx_.colourTable};
    if (const auto grid =
            DrawWellValueMap(view_.plateCanvas(), plate, runMapView_, elapsedMinutes, camera, window, mapMode)) {
        state.plateRows = grid->rows;
        state.plateColumns = grid->columns;
    }
    view_.refreshPlate();
}

void RunController::drawLivePlateValues(int camera, int window)
{
    DrawLivePlateValues(view_.plateCanvas(), view_.liveCanvas(), ctx_.geometry, camera, window);
    view_.refreshPlate();
    view_.refreshLive();
}

void RunController::drawWellActivityRow(int camera, int window)
{
    AcquireState& state = ctx_.state;
    const LiveMapContext plate{view_.plateFormatText(), ctx_.formatControls.cmb_formatplate, ctx_.geometry,
                               state.cameraEnabled, ctx_.colourTable};
    const PlateGrid grid = DrawWellActivityRow(view_.plateCanvas(), plate, camera, window);
    state.plateRows = grid.rows;
    state.plateColumns = grid.columns;
    view_.refreshPlate();
}

void RunController::showTemperature()
{
    stage_.showTemperature();
}

void RunController::showRunDone()
{
    qCDebug(veldoAcquisitionLog) << "run end: done" << run_.folder;
    phase_.apply(RunPhase::Event::End);
    view_.showRunPhase(phase_.phase());
    Timer2->stop();
    stage_.stopTimer3();
    // What a stop also leaves behind: no light, the pulse boxes free.
    stage_.lightOffAfterRun();
    UnlockPulseInputs();
}

void RunController::cmdreport_Click()
{
    view_.reportRun();
}

void RunController::EvaluateBlankRun(const QString& runFolder, const QString& format, double elapsedMinutes)
{
    emit blankRunEnded(runFolder, format, elapsedMinutes);
    blankRun_ = false;
}
