#include "acquisition/run/RunStarter.h"

#include "acquisition/AcquireState.h"
#include "acquisition/AcquisitionLog.h"
#include "acquisition/PlateFormatChoice.h"
#include "acquisition/run/CameraRunSetup.h"
#include "acquisition/run/RunControllerView.h"
#include "acquisition/run/RunLoop.h"
#include "acquisition/run/RunLoopDriver.h"
#include "acquisition/run/RunStart.h"
#include "acquisition/temperature/StageTemperature.h"
#include "calibration/BlankRecord.h"
#include "calibration/InternalReferenceFactors.h"
#include "calibration/InternalReferenceRuns.h"
#include "calibration/LightingRound.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Windows1252Names.h"
#include "core/LongWork.h"
#include "core/Prompts.h"
#include "link/frames/FrameReaders.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/LinkContext.h"
#include "picture/PictureCanvas.h"
#include "plate/files/FormatFiles.h"
#include "plate/files/LedFiles.h"
#include "plate/files/LedPowerFiles.h"
#include "plate/files/WellSpecFile.h"
#include "plate/geometry/WellMask.h"
#include "plate/pictures/WindowStrip.h"

#include <QRandomGenerator>

#include <optional>

namespace {

constexpr int kCommandGapMs = 10;

const QString kRunNotStartedText = QStringLiteral("Run not started");

// Why a run did not begin, as the trace keeps it: the reason, then the box's
// text on the same line.
QString refusalCause(const QString& reason, const QString& told)
{
    return reason + QStringLiteral(": ") + told.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral(" - "));
}

// The prompts the cameras' set-up tells through, keeping its last message:
// the refusal it told is the one the trace names.
class LastMessageKept final : public Prompts {
public:
    explicit LastMessageKept(Prompts& shown) : shown_(shown) {}
    void message(const QString& text, const QString& title) override
    {
        last = text;
        shown_.message(text, title);
    }
    PromptAnswer question(const QString& text, PromptButtons buttons, const QString& title) override
    {
        return shown_.question(text, buttons, title);
    }
    QString input(const QString& prompt, const QString& title, const QString& typedFirst) override
    {
        return shown_.input(prompt, title, typedFirst);
    }
    QString passwordInput(const QString& prompt) override { return shown_.passwordInput(prompt); }

    QString last;

private:
    Prompts& shown_;
};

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

// The lighting round at a run's start: the window's pictures and buttons, and
// the run's tables the round reads and sizes.
class LightingRoundSide final : public LightingRoundView, public RunWindowTables, public AutocalibrationView {
public:
    LightingRoundSide(RunControllerView& view, RunRecord& run, const QString& plateFormat)
        : view_(view), run_(run), plateFormat_(plateFormat)
    {
    }

    void prepareLivePicture() override
    {
        PictureCanvas& live = view_.canvas(RunPicture::Realtime);
        live.setScale(0, 0, 100, 100);
        live.clear();
        view_.refresh(RunPicture::Realtime);
    }
    void showCameraButtons(int grey) override { view_.showCameraButtons(grey); }
    void whitenCameraButton(int button) override { view_.whitenCameraButton(button); }
    void redrawPlate() override { view_.drawPlateLayout(plateFormat_); }
    void hideCalibrationPanel() override { view_.hideAutocalibration(); }

    WindowPixelTables pixels(int camera, int window) const override
    {
        const WindowPixelList& l = run_.setup.pixels[size_t(camera)][size_t(window)];
        return {l.pixelWellIndex, l.pixelX, l.pixelY};
    }
    void resetRunCounters() override {} // the run loop starts its counters at zero when it begins
    void sizeWindowBuffers(int windowPixels) override { run_.window.reset(windowPixels); }

    void setCaption(const QString& text) override { view_.setAutocalibrationCaption(text); }
    void showProgress(double percent) override
    {
        drawAutocalibrationProgress(view_.canvas(RunPicture::Realtime), percent);
        view_.refresh(RunPicture::Realtime);
    }
    void focusMainWindow() override { view_.focusMainWindow(); }

private:
    RunControllerView& view_;
    RunRecord& run_;
    const QString& plateFormat_; // the window's plate format, as the round redraws it
};

} // namespace

void RunStarter::offerRun(const QString& lapseText, const QString& formatText)
{
    p_.work.clearStop();
    if (const auto refusal = runBoxesRefusal(lapseText, formatText)) {
        p_.instrument.prompts.message(refusal->message);
        if (refusal->focus == RunStartFocus::Lapse)
            p_.view.focusLapse();
        else
            p_.view.focusPlateFormat();
        return;
    }
    // A code typed and not yet taken (Start pressed without leaving the box)
    // is refused as leaving the box refuses it: the run would record another plate.
    const QString current = p_.plate.state.plateFormat;
    if (!isOfferedFormat(p_.plate.formatControls, current, formatText)) {
        p_.instrument.prompts.message(unofferedFormatText(formatText, current));
        p_.view.focusPlateFormat();
        return;
    }
    p_.view.hideAutocalibration();
    blankRun_ = false;
    if (const auto refusal = runInstrumentRefusal(p_.instrument.comm.dummyMode(), p_.instrument.comm.portOpen(),
                                                  p_.folder.unitFolder(p_.globals.serialNumber))) {
        p_.instrument.prompts.message(refusal->message);
        return;
    }
    p_.loop.stopTimers();
    openRunConfirmation(lapseText);
}

void RunStarter::openRunConfirmation(const QString& lapseText)
{
    const AcquireState& state = p_.plate.state;
    RunConfirmationView& panel = p_.confirmation;
    p_.view.drawPlateLayout(state.plateFormat);
    p_.view.setLapseText(panelLapseText(lapseText));

    // A box left ticked by an earlier confirmation starts unticked; the names below unlock.
    panel.setReferenceTicked(false);
    panel.setNames(state.projectName, kAcquisitionPlaceholder);
    panel.lockNames(false);
    p_.view.clearLivePictures();

    panel.lockReferenceChoice(false);
    if (formatNeedsInternalReference(state.plateFormat) &&
        !HasInternalReferenceRun(p_.folder, p_.globals.serialNumber, state.plateFormat)) {
        panel.offerReference(true);
        panel.setReferenceTicked(true);
        chk_internalref_Click(true);
        panel.lockReferenceChoice(true);
        p_.instrument.prompts.message(kReferenceMandatory);
    }

    panel.show();
    p_.phase.apply(RunPhase::Event::OpenConfirmation);
    p_.view.showRunPhase(p_.phase.phase());
    panel.focusAcquisitionName();
}

void RunStarter::chk_internalref_Click(bool ticked)
{
    if (ticked)
        p_.confirmation.setNames(referenceProjectName(p_.globals.serialNumber),
                                 referenceAcquisitionName(p_.plate.state.plateFormat));
    p_.confirmation.lockNames(ticked);
}

void RunStarter::confirm(const RunSettings& settings, const ConfirmationBoxes& typed)
{
    // The name goes into subpj.dat as typed: what that file cannot store is
    // refused here, before anything is asked or made; the panel stays open.
    if (const auto refusal = typedNameRefusal(acquisitionNameRoom(), typed.acquisitionName)) {
        p_.instrument.prompts.message(*refusal);
        p_.instrument.console.setStatus(kRunNotStartedText);
        p_.confirmation.focusAcquisitionName();
        return;
    }
    const bool reference = typed.reference;
    // Asked before anything is made, so a declined reference leaves no empty run behind.
    if (reference && p_.instrument.prompts.question(kReferenceQuestion, PromptButtons::YesNoCancel) != PromptAnswer::Yes)
        return;

    // A run whose cameras cannot be set up, or whose factory factors or LED
    // tables are damaged, never begins: it leaves no run folder. The sources
    // of its factors are read once, here.
    std::optional<QString> refusal = setUpRunCameras(settings);
    std::optional<InternalReferenceSources> factorSources;
    if (!refusal && !reference) {
        factorSources = readInternalReferenceSources(p_.folder, p_.globals.serialNumber, settings.format.code);
        refusal = factoryFactorsRefusal(*factorSources);
    }
    if (!refusal)
        refusal = ledTablesRefusal();
    if (refusal) {
        p_.loop.stopShowing(*refusal, kRunNotStartedText);
        p_.confirmation.hide(); // once Start can take the focus it held
        return;
    }

    const RunConfirmation confirmation{typed.projectName,
                                       typed.acquisitionName,
                                       settings.lapseText,
                                       settings.format.code,
                                       settings.setPointText,
                                       p_.globals.serialNumber,
                                       p_.globals.groups,
                                       p_.plate.state.cameraEnabled,
                                       lastRunStamp_};
    // The blank copy's values; they become the run's as it starts.
    BlankRecord blank = p_.run.blank;
    const CreatedRun created =
        createRunFolder(p_.folder, p_.instrument.clock, p_.instrument.prompts, confirmation, blank);
    if (!created.created) {
        // It said why; the panel stays open for another try. The line said
        // the cameras' set-up, which is not what holds.
        p_.instrument.console.setStatus(kRunNotStartedText);
        return;
    }
    lastRunStamp_ = created.stamp;
    startedRunFolder_ = created.runFolder;

    if (reference) {
        p_.run.intRefFactor.fill(1.0);
    } else {
        // A reference run left out is told with the factors taken instead.
        const InternalReferenceFactors factors = LoadInternalReferenceFactors(
            {p_.folder, p_.instrument.clock, p_.instrument.prompts, 0}, *factorSources, created.runFolder, 0);
        p_.run.intRefFactor = factors.table;
        // The run goes on with the factors; only its copy in the run folder is missing.
        if (!factors.failureText.isEmpty())
            p_.instrument.prompts.message(factors.failureText +
                                          QStringLiteral(" The run's reports compute its internal-reference factors again."));
    }
    StartAcquisitionRun(settings, created.runFolder, blank);
}

void RunStarter::cmd_cancelacq_Click()
{
    p_.confirmation.setAcquisitionName(kAcquisitionPlaceholder);
    if (p_.phase.holdsWindow()) {
        // A run or calibration begun meanwhile is STOP's to end, however a key reached Cancel.
        p_.confirmation.hide();
        return;
    }
    p_.phase.apply(RunPhase::Event::Stop);
    p_.view.showRunPhase(p_.phase.phase());
    p_.confirmation.hide(); // once Start can take the focus it held
    p_.view.redrawAllWells();
    p_.instrument.clock.processEvents();
    p_.loop.stopShowing(QStringLiteral("Cancel on the run's confirmation"), {}); // the line stays as it was
}

void RunStarter::txtlapse_Change(const QString& lapseText)
{
    if (const auto limited = typedLapseLimit(lapseText)) {
        p_.instrument.prompts.message(kLapseLimitMessage);
        p_.view.setLapseText(*limited);
    }
}

void RunStarter::prepareBlankRun(const QString& project, const QString& acquisition)
{
    p_.confirmation.setNames(project, acquisition);
    // A box left ticked by an earlier confirmation would make the blank a reference run.
    p_.confirmation.setReferenceTicked(false);
    p_.confirmation.lockNames(false);
    blankRun_ = true;
}

std::optional<QString> RunStarter::factoryFactorsRefusal(const InternalReferenceSources& sources)
{
    if (!sources.factoryDamaged())
        return std::nullopt;
    // Its values read as 0 would zero the wells' activity. The reference runs
    // it stands in for, left out as damaged, are named with it.
    const QString told = sources.factoryRefusalText();
    p_.instrument.prompts.message(told);
    return refusalCause(QStringLiteral("the factory factors are damaged"), told);
}

std::optional<QString> RunStarter::ledTablesRefusal()
{
    LedTable leds;
    const LedLoadReport read = LoadLedSetup(leds, p_.folder, p_.globals);
    if (read.damaged.isEmpty())
        return std::nullopt;
    // Its LEDs would light empty rectangles, and the round would save their powers.
    const QString told = configurationErrorText(read.damaged.first());
    p_.instrument.prompts.message(told);
    return refusalCause(QStringLiteral("the LED tables are damaged"), told);
}

std::optional<QString> RunStarter::setUpRunCameras(const RunSettings& settings)
{
    const QString& format = settings.format.code;
    const int serial = p_.globals.serialNumber;
    PlateGeometry& geometry = p_.plate.geometry;
    const TableReadReport wellTable = ReadWellSpecFile(p_.folder, format, geometry);
    const FormatReadReport windows = ReadWellFormatFiles(p_.folder, serial, format, geometry);
    const auto fileAsRead = [](const QString& path, const FileReadResult& read) {
        return CameraTableFile{path, !read.isMissing(), read.isDamaged(), read.cause()};
    };
    const CameraTableFiles files{fileAsRead(wellSpecFilePath(p_.folder, format), wellTable.read),
                                 fileAsRead(columnFilePath(p_.folder, serial, format), windows.columnFile),
                                 fileAsRead(rowFilePath(p_.folder, serial, format), windows.rowFile)};
    const CameraSetupInput setup{geometry, p_.globals.hardwareGeneration, p_.globals.exposureUnit,
                                 settings.lapseText};
    // It says "Configuration error" and which file is at fault.
    LastMessageKept prompts(p_.instrument.prompts);
    if (ConfigureCamerasForFormat(setup, p_.run, p_.instrument.console, prompts, files) > 0)
        return std::nullopt;
    return refusalCause(QStringLiteral("the cameras could not be set up"), prompts.last);
}

void RunStarter::StartAcquisitionRun(const RunSettings& settings, const QString& runFolder, const BlankRecord& blank)
{
    if (!p_.phase.apply(RunPhase::Event::Confirm))
        return;
    qCDebug(veldoAcquisitionLog) << "run start:" << runFolder;
    p_.loop.prepare(settings, runFolder);
    // Until the run's timer takes over, the start lets events run: a close waits for it.
    const LongWork::Scope starting(p_.work);
    p_.view.showRunPhase(p_.phase.phase());
    p_.confirmation.hide(); // once STOP can take the focus it held
    p_.view.enableReport();
    // The run's step and its light switching hold the stage from here to the run's end.
    p_.stage.takeForRun();
    p_.stage.link().fanLevel(settings.temperatureTicked ? 255 : 128);

    RunRecord& run = p_.run;
    run.blankRun = blankRun_;
    run.blank = blank;

    p_.stage.link().peltierOff();
    p_.stage.stopTimer3();
    p_.instrument.clock.sleepMs(kCommandGapMs);
    p_.stage.link().lightPulse(0);
    p_.plate.cameraBoxes.txt_gain = QString::number(p_.globals.defaultGain);
    p_.instrument.console.setStatus(QStringLiteral("Starting autoreference round"));
    RunAutoreferenceRound(settings.format.code); // a STOP during the round ends the phase
    if (!p_.phase.is(RunPhase::Phase::Running)) {
        // The round's progress bar is no longer so: a stopped start shows it
        // empty, as a begun run does.
        p_.view.canvas(RunPicture::Realtime).clear();
        p_.view.refresh(RunPicture::Realtime);
        return;
    }

    SendAllLedPowersFromFile(p_.instrument.link, ledPowerFilePath(p_.folder, p_.globals.serialNumber));
    p_.view.drawPlateLayout(p_.plate.state.plateFormat);
    p_.loop.begin(RunLoopStart{runFolder, settings.format, settings.lapseMinutes, p_.plate.state.cameraEnabled});
}

void RunStarter::RunAutoreferenceRound(const QString& format)
{
    LightingRoundSide side(p_.view, p_.run, p_.plate.state.plateFormat);
    LedTable leds;
    LoadLedSetup(leds, p_.folder, p_.globals);
    const WellMask mask = runWellMask(p_.run.setup);
    LightingRound round{p_.instrument.link,
                        p_.folder,
                        mainWindowFrames(p_.plate.cameraBoxes, p_.plate.frameImage, p_.view.framePicture(), p_.work.token()),
                        leds,
                        mask,
                        p_.phase.token(),
                        format,
                        p_.plate.state.cameraEnabled,
                        p_.run.cameraSpeed,
                        p_.run.cameraExposure,
                        p_.plate.geometry,
                        side,
                        p_.view.canvas(RunPicture::Plate),
                        side,
                        side,
                        [] { return QRandomGenerator::global()->generateDouble(); }};
    ::RunAutoreferenceRound(round);
    p_.view.refresh(RunPicture::Plate);
}
