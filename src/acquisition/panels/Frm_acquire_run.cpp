// The main window's run control: "Start" / "STOP" / "Play" / "New", the
// confirmation panel, the run's folder and files, arming the run and stopping it.
#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/PlatePicturePanel.h"
#include "acquisition/panels/frm_confirmacq.h"
#include "acquisition/run/CameraRunSetup.h"
#include "acquisition/run/RunLoop.h"
#include "acquisition/run/RunLoopText.h"
#include "acquisition/run/RunMapView.h"
#include "acquisition/run/RunStart.h"
#include "acquisition/temperature/SendersTemperatureLink.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "calibration/InternalReferenceFactors.h"
#include "calibration/InternalReferenceRuns.h"
#include "calibration/panels/frm_calibrate.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "link/commands/CameraCommands.h"
#include "link/commands/LightPulse.h"
#include "link/commands/TemperatureSenders.h"
#include "link/port/LinkGuard.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/SendSteps.h"
#include "plate/files/FormatFiles.h"
#include "plate/files/LedFiles.h"
#include "plate/files/LedPowerFiles.h"
#include "plate/files/WellSpecFile.h"
#include "projects/panels/Frame_project.h"
#include "projects/panels/frame_group.h"
#include "ui/PictureBox.h"
#include "ui/ShapeControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kRunTickMs = 200;
constexpr int kTemperatureTickMs = 1000;
constexpr int kCommandGapMs = 10;

} // namespace

void Frm_acquire::buildRunControls()
{
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true); // each tick arms the next
    Timer2->setInterval(kRunTickMs);
    connect(Timer2, &QTimer::timeout, this, &Frm_acquire::Timer2_Timer);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(kTemperatureTickMs);

    connect(frameMenu, &Frame_menu::cmdPlayClicked, this, &Frm_acquire::cmdPlay_Click);
    connect(frameMenu, &Frame_menu::lapseChanged, this, &Frm_acquire::txtlapse_Change);
    connect(confirmPanel, &frm_confirmacq::playClicked, this, &Frm_acquire::cmd_playacq_Click);
    connect(confirmPanel, &frm_confirmacq::cancelClicked, this, &Frm_acquire::cmd_cancelacq_Click);
    connect(confirmPanel, &frm_confirmacq::internalReferenceClicked, this, &Frm_acquire::chk_internalref_Click);
    // A silent instrument shows at the run's first unanswered command, not
    // only when frames have failed: the run's start alone sends dozens.
    ctx_.comm.setNoAnswerHandler([this] {
        if (state.phase.is(RunPhase::Phase::Running))
            console_->setStatus(noAnswerText());
    });
    // A calibration that took the window leaves no timer running.
    connect(this, &Frm_acquire::runStopped, this, [this] {
        frameMenu->showStartCaption();
        Timer2->stop();
        Timer3->stop();
    });
}

int Frm_acquire::sampleCount() const
{
    return runLoop_ ? runLoop_->sampleCount() : 0;
}

void Frm_acquire::cmdPlay_Click()
{
    const RunPhase::PlayAction action = RunPhase::playAction(state.phase.phase());
    if (action == RunPhase::PlayAction::Nothing)
        return;
    if (action == RunPhase::PlayAction::ClearEndedRun) {
        cmd_cancelacq_Click();
        frameProject->cmb_project_Click();
        return;
    }
    // STOP and abort always work: the checks below gate a new run only.
    if (stopRunOrCalibration())
        return;
    work_.clearStop();
    if (const auto refusal = runBoxesRefusal(frameMenu->lapseText(), frameMenu->plateFormatText())) {
        ctx_.prompts.message(refusal->message);
        if (refusal->focus == RunStartFocus::Lapse)
            frameMenu->focusLapse();
        else
            frameMenu->focusPlateFormat();
        return;
    }
    autocalibrationPanel->hide();
    state.blankRun = false;
    if (const auto refusal = runInstrumentRefusal(ctx_.comm.dummyMode(), ctx_.comm.portOpen(),
                                                  ctx_.folder.unitFolder(ctx_.globals.serialNumber))) {
        ctx_.prompts.message(refusal->message);
        return;
    }
    Timer2->stop();
    Timer3->stop();
    openRunConfirmation();
}

bool Frm_acquire::stopRunOrCalibration()
{
    const RunPhase::PlayAction action = RunPhase::playAction(state.phase.phase());
    if (action != RunPhase::PlayAction::AbortCalibration && action != RunPhase::PlayAction::StopRun)
        return false;
    Timer2->stop();
    Timer3->stop();
    work_.requestStop();
    if (action == RunPhase::PlayAction::AbortCalibration) {
        state.phase.apply(RunPhase::Event::Stop);
        whenLinkFree([this] {
            SendPeltierOff(link(), linkState);
            SendLightPulse(link(), 0, pulse.pulseSecondsLeft);
        });
        frameMenu->showTemperature(QStringLiteral("Temperature"), kLampOff);
        showRunPhase();
    } else {
        StopAcquisition();
    }
    rebuildPlateAfterStop();
    return true;
}

void Frm_acquire::showRunPhase()
{
    const RunPhase::Phase phase = state.phase.phase();
    frameMenu->showRunPhase(phase);
    // The group column while idle; the live picture in its place from the
    // confirmation on, and still after a run's end until "New".
    if (phase == RunPhase::Phase::Idle) {
        frameGroup->show();
        Picact2->hide();
    } else if (phase == RunPhase::Phase::Confirming || phase == RunPhase::Phase::Running) {
        frameGroup->hide();
        Picact2->show();
    }
}

void Frm_acquire::rebuildPlateAfterStop()
{
    // A run that drew live values keeps them on screen.
    if (sampleCount() > 1)
        return;
    state.plateFormat = frameMenu->plateFormatText();
    const PlateFormat format = resolvePlateFormat(state.plateFormat);
    platePicture->DrawPlateLayout(format);
    ReadWellSpecFile(ctx_.folder, state.plateFormat, geometry);
    RedrawAllWells();
}

void Frm_acquire::openRunConfirmation()
{
    platePicture->DrawPlateLayout(resolvePlateFormat(state.plateFormat));
    frameMenu->setLapseText(panelLapseText(frameMenu->lapseText()));

    frm_confirmacq& panel = *confirmPanel;
    if (panel.referenceTicked()) {
        panel.setReferenceTicked(false);
        chk_internalref_Click();
    }
    panel.setNames(state.projectName, kAcquisitionPlaceholder);
    panel.lockNames(false);
    for (PictureBox* picture : {Picact2, Picrealtime}) {
        picture->fitCanvas();
        picture->canvas().clear();
        picture->update();
    }

    panel.lockReferenceChoice(false);
    if (formatNeedsInternalReference(state.plateFormat) &&
        !HasInternalReferenceRun(ctx_.folder, ctx_.globals.serialNumber, state.plateFormat)) {
        panel.offerReference(true);
        panel.setReferenceTicked(true);
        chk_internalref_Click();
        panel.lockReferenceChoice(true);
        ctx_.prompts.message(kReferenceMandatory);
    }

    panel.show();
    panel.raise();
    state.phase.apply(RunPhase::Event::OpenConfirmation);
    showRunPhase();
    panel.focusAcquisitionName();
}

void Frm_acquire::chk_internalref_Click()
{
    frm_confirmacq& panel = *confirmPanel;
    const bool reference = panel.referenceTicked();
    if (reference)
        panel.setNames(referenceProjectName(ctx_.globals.serialNumber), referenceAcquisitionName(state.plateFormat));
    panel.lockNames(reference);
}

void Frm_acquire::cmd_playacq_Click()
{
    const bool reference = confirmPanel->referenceTicked();
    // Asked before anything is made, so a declined reference leaves no empty run behind.
    if (reference && ctx_.prompts.question(kReferenceQuestion, PromptButtons::YesNoCancel) != PromptAnswer::Yes)
        return;

    // A run whose cameras cannot be set up never begins: it leaves no run folder.
    if (!setUpRunCameras()) {
        confirmPanel->hide();
        StopAcquisition();
        return;
    }

    const QString format = frameMenu->plateFormatText();
    const QString lapse = frameMenu->lapseText();
    const RunConfirmation confirmation{confirmPanel->projectName(),
                                       confirmPanel->acquisitionName(),
                                       lapse,
                                       format,
                                       frameMenu->setPointText(),
                                       ctx_.globals.serialNumber,
                                       ctx_.globals.groups,
                                       state.cameraEnabled,
                                       lastRunStamp};
    const CreatedRun created = createRunFolder(ctx_.folder, ctx_.clock, ctx_.prompts, confirmation, runBlank);
    if (!created.created)
        return; // it said why; the panel stays open
    runProjectFolder = created.projectFolder;
    runName = created.runName;
    lastRunStamp = created.stamp;
    ctx_.globals.runFolder = created.runFolder;

    if (reference) {
        run.intRefFactor.fill(1.0);
    } else {
        const InternalReferenceFactors factors = LoadInternalReferenceFactors(
            {ctx_.folder, ctx_.clock, ctx_.prompts, 0}, created.runFolder, format, ctx_.globals.serialNumber, 0);
        run.intRefFactor = factors.table;
        // The run goes on with the factors; only its copy in the run folder is missing.
        if (!factors.failureText.isEmpty())
            ctx_.prompts.message(factors.failureText +
                                 QStringLiteral(" The run's reports compute its internal-reference factors again."));
    }
    confirmPanel->hide();
    StartAcquisitionRun();
}

void Frm_acquire::cmd_cancelacq_Click()
{
    confirmPanel->setAcquisitionName(kAcquisitionPlaceholder);
    confirmPanel->hide();
    state.phase.apply(RunPhase::Event::Stop);
    showRunPhase();
    RedrawAllWells();
    ctx_.clock.processEvents();
    StopAcquisition();
}

void Frm_acquire::txtlapse_Change()
{
    if (const auto limited = typedLapseLimit(frameMenu->lapseText())) {
        ctx_.prompts.message(kLapseLimitMessage);
        frameMenu->setLapseText(*limited);
    }
}

bool Frm_acquire::setUpRunCameras()
{
    const QString format = frameMenu->plateFormatText();
    const int serial = ctx_.globals.serialNumber;
    const TableReadReport wellTable = ReadWellSpecFile(ctx_.folder, format, geometry);
    const FormatReadReport windows = ReadWellFormatFiles(ctx_.folder, serial, format, geometry);
    const CameraTableFiles files{{wellSpecFilePath(ctx_.folder, format), wellTable.found},
                                 {columnFilePath(ctx_.folder, serial, format), windows.columnFileFound},
                                 {rowFilePath(ctx_.folder, serial, format), windows.rowFileFound}};
    const CameraSetupInput setup{geometry, ctx_.globals.hardwareGeneration, ctx_.globals.exposureUnit,
                                 frameMenu->lapseText()};
    // It says "Configuration error" and which file is at fault.
    return ConfigureCamerasForFormat(setup, run, *console_, ctx_.prompts, files) > 0;
}

void Frm_acquire::StartAcquisitionRun()
{
    if (!state.phase.apply(RunPhase::Event::Confirm))
        return;
    run.folder.clear(); // the last run's tables go with the set-up
    // Until the run's timer takes over, the start lets events run: a close waits for it.
    const LongWork::Scope starting(work_);
    showRunPhase();
    frameMenu->enableReport();
    SendFanLevel(link(), frameMenu->temperatureTicked() ? 255 : 128);

    const QString format = frameMenu->plateFormatText();
    run.blankRun = state.blankRun;
    for (int well = 0; well < kWellSlots; ++well)
        run.blankValue[size_t(well)] = runBlank.blankValue[size_t(well)];
    run.blankLapse = runBlank.blankLapse;
    setRunMapPixels(runMapView_, run, geometry, resolvePlateFormat(format).rows);

    SendPeltierOff(link(), linkState);
    Timer3->stop();
    ctx_.clock.sleepMs(kCommandGapMs);
    SendLightPulse(link(), 0, pulse.pulseSecondsLeft);
    cameraBoxes.txt_gain = QString::number(ctx_.globals.defaultGain);
    console_->setStatus(QStringLiteral("Starting autoreference round"));
    RunAutoreferenceRound(); // a STOP during the round ends the phase
    if (!state.phase.is(RunPhase::Phase::Running))
        return;

    SendAllLedPowersFromFile(link(), ledPowerFilePath(ctx_.folder, ctx_.globals.serialNumber));
    platePicture->DrawPlateLayout(resolvePlateFormat(state.plateFormat));
    runLoop_ = std::make_unique<RunLoop>(RunLoopParts{run, link(), cameraBoxes, geometry, *temperature_,
                                                      *temperatureLink_, pulse, runSide(), state.phase});
    const RunLoopStart start{ctx_.globals.runFolder, format, textValue(frameMenu->lapseText()),
                             state.cameraEnabled};
    run.folder = start.runFolder;
    if (runLoop_->begin(start))
        Timer2->start();
}

void Frm_acquire::StopAcquisition()
{
    state.phase.apply(RunPhase::Event::Stop);
    showRunPhase();
    Timer2->stop();
    Timer3->stop();
    // A STOP clicked while the run's start (its lighting round) or a frame
    // holds the link would have its commands refused as "Link busy": they
    // follow once that work has ended, so the instrument is left as after a scan.
    if (!work_.running() && !ctx_.comm.guard().busy()) {
        switchOffAfterStop();
        return;
    }
    work_.whenDone([window = QPointer<Frm_acquire>(this)] {
        if (!window)
            return;
        window->whenLinkFree([window] {
            window->switchOffAfterStop();
            // A port lost meanwhile keeps its own line, not the refusals of the commands.
            if (!window->ctx_.comm.portOpen() && !window->ctx_.comm.dummyMode())
                window->console_->setStatus(kPortLostText);
        });
    });
}

void Frm_acquire::whenLinkFree(std::function<void()> step)
{
    // A STOP clicked while a frame arrives: the instrument is switched off in
    // the gap after that frame, not refused as a second exchange.
    LinkGuard& guard = ctx_.comm.guard();
    if (!guard.busy()) {
        step();
        return;
    }
    guard.whenFree([window = QPointer<Frm_acquire>(this), step = std::move(step)] {
        if (window)
            step();
    });
}

void Frm_acquire::switchOffAfterStop()
{
    SendPeltierOff(link(), linkState);
    ctx_.clock.sleepMs(kCommandGapMs);
    SendFanLevel(link(), 128);
    ctx_.clock.sleepMs(kCommandGapMs);
    SendLightPulse(link(), 0, pulse.pulseSecondsLeft);
    UnlockPulseInputs();
    TemperatureView& temperatureView = temperature_->view;
    temperatureView.caption = QStringLiteral("Temperature");
    if (temperatureView.boxTicked || frameMenu->temperatureTicked()) {
        temperature_->tempBoxChanged(
            false, [this](const QString& q) { return ctx_.prompts.question(q) == PromptAnswer::Yes; },
            [this](const QString& m) { ctx_.prompts.message(m); });
    }
    temperatureView.lamp = kLampOff;
    showTemperatureView();
    ctx_.clock.sleepMs(kCommandGapMs);
    cameraBoxes.txt_cam = QString::number(kNoCamera);
    // The run is stopped whatever the echo said; the sender shows its own outcome.
    (void)sendCameraBox(cameraBoxes, link());
}
