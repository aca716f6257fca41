// The run controller without a window, against the simulated instrument on the
// fake clock: a STOP in the middle of the start's lighting round, a run that
// ends by itself and is handed over to the report, and a blank run's end.
#include "acquisition/AcquireState.h"
#include "acquisition/PlateFormatChoice.h"
#include "acquisition/run/RunController.h"
#include "acquisition/run/RunLoop.h"
#include "acquisition/run/RunFiles.h"
#include "acquisition/temperature/StageTemperature.h"
#include "core/DateStamp.h"
#include "core/LongWorkPacer.h"
#include "link/commands/CameraBoxes.h"
#include "link/commands/LightPulse.h"
#include "link/frames/FrameImage.h"
#include "link/commands/StageOwner.h"
#include "link/protocol/LinkState.h"
#include "picture/FramePicture.h"
#include "picture/PictureCanvas.h"
#include "plate/geometry/PlateGeometry.h"
#include "plate/pictures/ColourTable.h"
#include "reporting/ReportPanelActions.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowControls.h"
#include "support/SimulatedLink.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The window as the controller sees it: what was shown, and the confirmation
// panel's names as the controller put them.
class RecordingRunView final : public RunControllerView, public RunConfirmationView {
public:
    QString lapse = QStringLiteral("5");
    QString project = QStringLiteral("default_project");
    QString acquisition;
    bool reference = false;
    int reports = 0;
    std::vector<RunPhase::Phase> phases;
    std::function<void()> onCaption; // a click while the lighting round shows its progress
    PictureCanvas plate{640, 480}, live{320, 240}, realtime{320, 40};

    void showTemperature(const TemperatureView&, bool) override {}
    void showReadouts(const QString&, const QString&) override {}
    void showLightIndicator(const LightIndicator& indicator) override { indicators.push_back(indicator); }
    std::vector<LightIndicator> indicators;

    void setLapseText(const QString& text) override { lapse = text; }
    void focusLapse() override {}
    void focusPlateFormat() override {}
    void enableReport() override {}
    void showStartButton(RunPhase::Phase phase) override { phases.push_back(phase); }
    void showRunPhase(RunPhase::Phase phase) override { phases.push_back(phase); }
    void showTemperatureOff() override {}
    void unlockPulseInputs() override {}
    void hideAutocalibration() override {}
    void setAutocalibrationCaption(const QString&) override
    {
        if (auto click = std::exchange(onCaption, nullptr))
            click();
    }
    void refreshProjectList() override {}
    void focusMainWindow() override {}
    void showElapsedTime(const QString&) override {}
    void showCameraButtons(int) override {}
    void whitenCameraButton(int) override {}
    void reportRun() override { ++reports; }

    void setNames(const QString& p, const QString& a) override
    {
        project = p;
        acquisition = a;
    }
    void setAcquisitionName(const QString& a) override { acquisition = a; }
    void lockNames(bool) override {}
    void setReferenceTicked(bool ticked) override { reference = ticked; }
    void offerReference(bool) override {}
    void lockReferenceChoice(bool) override {}
    void show() override {}
    void focusAcquisitionName() override {}
    void hide() override {}

    PictureCanvas& canvas(RunPicture which) override
    {
        return which == RunPicture::Plate ? plate : which == RunPicture::Live ? live : realtime;
    }
    void refresh(RunPicture) override {}
    void clearLivePictures() override {}
    void drawPlateLayout(const QString&) override {}
    void showWellValues(const std::vector<WellValueShown>&) override {}
    void redrawAllWells() override {}
    FrameView& framePicture() override { return *picture; }
    FramePicture* picture = nullptr;
};

struct BlankEnd {
    QString runFolder;
    QString format;
    double minutes = 0;
};

class RunControllerTest : public SimulatedLinkTest<FakeClock> {
protected:
    static constexpr int kSerial = 12;

    void SetUp() override
    {
        SimulatedLinkTest::SetUp();
        sim.setSerialNumber(kSerial);
        globals.applySerialNumber(kSerial);
        ASSERT_TRUE(copyFormatFixtures("w6", folder.path("config"), folder.path("config_SN12")));
        ASSERT_TRUE(writeBytes(folder.path("config_SN12/ledxy.dat"), "0,10,10\r\n"));
        connect();
        view.picture = &picture;
        state.plateFormat = QStringLiteral("w6");
        state.projectName = QStringLiteral("default_project");
        runs = std::make_unique<RunController>(
            RunControllerContext{globals, folder.folder(), RunInstrument{ctx, linkState, stageOwner, comm, clock, prompts, console},
                                 RunPlateTables{state, geometry, boxes, image, controls, colours}},
            view, view);
        QObject::connect(runs.get(), &RunController::blankRunEnded,
                         [this](const QString& f, const QString& code, double minutes) {
                             blankEnds.push_back({f, code, minutes});
                         });
    }

    QTimer* timer2() { return runs->findChild<QTimer*>(QStringLiteral("Timer2")); }
    // The Start button, then PLAY with the boxes as the window would hand them over.
    void start() { runs->cmdPlay_Click(view.lapse, QStringLiteral("w6")); }
    void play()
    {
        runs->cmd_playacq_Click(RunSettings::fromBoxes(view.lapse, QStringLiteral("w6"), QStringLiteral("20"), false),
                                ConfirmationBoxes{view.project, view.acquisition, view.reference});
    }
    // Timer2 firing 200 ms after each armed tick, `ticks` times or until the run stops arming it.
    void tick(int ticks)
    {
        for (int t = 0; t < ticks && timer2()->isActive(); ++t) {
            clock.advance(200);
            fireTimer(*runs, "Timer2");
        }
    }
    // Timer2 firing 200 ms after each armed tick until the run ends itself.
    void tickToTheEnd()
    {
        for (int ticks = 0; ticks < 20000 && timer2()->isActive(); ++ticks) {
            clock.advance(200);
            fireTimer(*runs, "Timer2");
        }
    }

    LinkState linkState;
    StageOwner stageOwner{ctx, linkState};
    AcquireState state;
    PlateGeometry geometry;
    CameraBoxes boxes;
    FrameImage image;
    PictureCanvas frameCanvas{640, 480};
    FramePicture picture{frameCanvas, boxes, image};
    FormatControls controls;
    ColourTable colours = BuildColourTable();
    RecordingRunView view;
    std::vector<BlankEnd> blankEnds;
    std::unique_ptr<RunController> runs;
};

TEST_F(RunControllerTest, StopDuringTheStartsLightingRoundLeavesNoLoopAndSwitchesOffAfterTheRound)
{
    start();
    ASSERT_TRUE(runs->phase().is(RunPhase::Phase::Confirming));
    bool stoppedInsideTheRound = false;
    view.onCaption = [&] {
        stoppedInsideTheRound = runs->work().running();
        start(); // STOP
    };
    play();

    EXPECT_TRUE(stoppedInsideTheRound);
    EXPECT_TRUE(runs->phase().is(RunPhase::Phase::Idle));
    EXPECT_EQ(runs->runLoop(), nullptr) << "no loop is armed after a stopped start";
    EXPECT_FALSE(timer2()->isActive());
    EXPECT_FALSE(runs->work().running());
    // The switch-off followed the round: stage off, fan at 128, no light, camera 6 last.
    const auto commands = sim.receivedCommands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().letter, 'C');
    EXPECT_EQ(commands.back().a, 6);
    EXPECT_EQ(sim.state().stage.fanLevel, 128);
    EXPECT_EQ(sim.state().stage.drive, 0);
    EXPECT_EQ(sim.state().stage.lightLevel, 0);
    EXPECT_EQ(view.reports, 0);
    EXPECT_TRUE(blankEnds.empty());
}

// A run whose folder is made is the run to report, though STOP came in the
// start's lighting round, before its loop began: its files hold the heading lines.
TEST_F(RunControllerTest, ARunStoppedBeforeItsLoopBeganIsTheRunToReport)
{
    start();
    view.acquisition = QStringLiteral("early");
    const QString stamp = formatDateStamp(clock.now(), QStringLiteral("yyyymmdd_hhmmss"));
    view.onCaption = [&] { start(); }; // STOP
    play();
    ASSERT_TRUE(runs->phase().is(RunPhase::Phase::Idle));
    ASSERT_EQ(runs->runLoop(), nullptr);

    ReportRunHolder& holder = runs->reportHolder();
    EXPECT_TRUE(holder.holdsRun());
    const QString runFolder = folder.path("reports/default_project/" + stamp + "early");
    EXPECT_EQ(QDir(holder.runFolder()).absolutePath(), QDir(runFolder).absolutePath());
    LongWork reading;
    LongWorkPacer pacer(clock, reading);
    const RunResults* held = holder.heldRun(pacer);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->scanCount(), 0);
}

// However PLAY is pressed, it confirms only the open panel, and no start comes
// over a run that goes on: refused with the running one's name, the run's
// folder, loop and blank left as they were.
TEST_F(RunControllerTest, PlayConfirmsOnlyTheOpenPanelAndStartsNoSecondRun)
{
    const auto runFolders = [&](const char* project) {
        return QDir(folder.path(QStringLiteral("reports/") + project)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    };
    const RunSettings settings = RunSettings::fromBoxes(view.lapse, QStringLiteral("w6"), QStringLiteral("20"), false);
    play(); // no panel open
    EXPECT_TRUE(runs->phase().is(RunPhase::Phase::Idle));
    EXPECT_TRUE(runFolders("default_project").isEmpty());

    start();
    view.acquisition = QStringLiteral("first");
    play();
    ASSERT_TRUE(timer2()->isActive());
    tick(20);
    const QStringList made = runFolders("default_project");
    ASSERT_EQ(made.size(), 1);
    const RunLoop* loop = runs->runLoop();
    const double elapsed = runs->elapsedSeconds();
    clock.advance(2000); // a second start would have a stamp of its own
    view.acquisition = QStringLiteral("second");
    play();
    runs->startBlankRun(QStringLiteral("_internal_blank_measurementSN12"), QStringLiteral("_blank_two"), settings);
    EXPECT_EQ(prompts.messages,
              (QStringList{"Link busy: Acquisition is running", "Link busy: Acquisition is running"}));
    EXPECT_EQ(runFolders("default_project"), made);
    EXPECT_TRUE(runFolders("_internal_blank_measurementSN12").isEmpty());
    EXPECT_FALSE(runs->blankRun());
    EXPECT_EQ(runs->runLoop(), loop);
    tick(20);
    EXPECT_GT(runs->elapsedSeconds(), elapsed) << "the run goes on";

    tickToTheEnd();
    ASSERT_TRUE(runs->phase().is(RunPhase::Phase::Done));
    EXPECT_EQ(view.reports, 1);
    play(); // "New" on Start, the panel closed
    EXPECT_TRUE(runs->phase().is(RunPhase::Phase::Done));
    EXPECT_EQ(runFolders("default_project"), made);
}

TEST_F(RunControllerTest, ARunThatEndsByItselfIsHandedOverToTheReport)
{
    ReportRunHolder& holder = runs->reportHolder();
    LongWork reading;
    LongWorkPacer pacer(clock, reading);
    EXPECT_FALSE(holder.holdsRun()) << "no run recorded yet";
    EXPECT_EQ(holder.heldRun(pacer), nullptr);

    start();
    view.acquisition = QStringLiteral("five");
    const QString stamp = formatDateStamp(clock.now(), QStringLiteral("yyyymmdd_hhmmss"));
    play();
    ASSERT_TRUE(timer2()->isActive());
    tickToTheEnd();

    EXPECT_TRUE(runs->phase().is(RunPhase::Phase::Done));
    EXPECT_EQ(view.reports, 1);
    EXPECT_TRUE(blankEnds.empty());
    const QString runFolder = folder.path("reports/default_project/" + stamp + "five");
    EXPECT_EQ(QDir(holder.runFolder()).absolutePath(), QDir(runFolder).absolutePath());
    const RunResults* held = holder.heldRun(pacer);
    ASSERT_NE(held, nullptr);
    EXPECT_GE(held->scanCount(), 1);
}

TEST_F(RunControllerTest, ABlankRunsEndIsEvaluatedNotReported)
{
    const QString stamp = formatDateStamp(clock.now(), QStringLiteral("yyyymmdd_hhmmss"));
    runs->startBlankRun(QStringLiteral("_internal_blank_measurementSN12"), QStringLiteral("_blank_one"),
                        RunSettings::fromBoxes(view.lapse, QStringLiteral("w6"), QStringLiteral("20"), false));
    ASSERT_TRUE(runs->blankRun());
    ASSERT_TRUE(timer2()->isActive());
    tickToTheEnd();

    EXPECT_TRUE(runs->phase().is(RunPhase::Phase::Done));
    EXPECT_EQ(view.reports, 0);
    ASSERT_EQ(blankEnds.size(), 1u);
    const QString runFolder = folder.path("reports/_internal_blank_measurementSN12/" + stamp + "_blank_one");
    EXPECT_EQ(QDir(blankEnds[0].runFolder).absolutePath(), QDir(runFolder).absolutePath());
    EXPECT_EQ(blankEnds[0].format, "w6");
    EXPECT_GE(blankEnds[0].minutes, 5.0);
    EXPECT_FALSE(runs->blankRun()) << "the next run measures no blank";
}

// The light panel's boxes reach the run by their signal, not by a read in the
// middle of an evaluation: a change waits for the next evaluation, which uses it.
TEST_F(RunControllerTest, ALightBoxChangedDuringARunIsUsedFromTheNextEvaluationOn)
{
    start();
    play();
    ASSERT_TRUE(timer2()->isActive());
    tick(30); // past the first window's evaluation: the schedule was off
    ASSERT_TRUE(runs->phase().is(RunPhase::Phase::Running));
    EXPECT_EQ(sim.state().stage.lightLevel, 0);

    // Enabled, on from minute 0 to 10 of the run, power 3: level 8 - 3.
    LightBoxes light;
    light.enabled = true;
    light.pulseOff = QStringLiteral("0");
    light.pulseOn = QStringLiteral("10");
    light.power = QStringLiteral("3");
    runs->stage().lightBoxesChanged(light);
    EXPECT_EQ(sim.state().stage.lightLevel, 0) << "nothing is sent before the next evaluation";
    tick(12);
    EXPECT_EQ(sim.state().stage.lightLevel, 5);

    light.power = QStringLiteral("1");
    runs->stage().lightBoxesChanged(light);
    tick(12);
    EXPECT_EQ(sim.state().stage.lightLevel, 7);
    ASSERT_TRUE(runs->phase().is(RunPhase::Phase::Running));
}

// A hand pulse still on at PLAY ends with the run's start: the light goes
// off, the panel shows it off and its countdown stops; the run, with no
// schedule of its own, never lights it, and light.csv says so in every row.
TEST_F(RunControllerTest, AHandPulseEndsAtTheRunsStartAndTheRunNeverLightsIt)
{
    StageTemperature& stage = runs->stage();
    LightBoxes light;
    light.pulseOn = QStringLiteral("1");
    light.power = QStringLiteral("7");
    stage.lightBoxesChanged(light);
    ASSERT_EQ(lightButton(stage.pulse(), light, false, 0, stage.link()), LightClick::Started);
    stage.startTimer3();
    for (int second = 0; second < 5; ++second) {
        clock.advance(1000);
        fireTimer(*runs, "Timer3");
    }
    ASSERT_EQ(sim.state().stage.lightLevel, 1); // 8 - power
    ASSERT_EQ(stage.pulse().pulseSecondsLeft, 55);

    const size_t atPlay = sim.receivedCommands().size();
    start();
    play();
    ASSERT_TRUE(timer2()->isActive());
    EXPECT_EQ(sim.state().stage.lightLevel, 0);
    EXPECT_FALSE(stage.pulse().pulseOn);
    EXPECT_EQ(stage.pulse().pulseSecondsLeft, 0);
    EXPECT_FALSE(stage.timerActive());
    EXPECT_EQ(stageOwner.holderName(StagePart::Light), "the run");
    ASSERT_FALSE(view.indicators.empty());
    EXPECT_EQ(view.indicators.back(), lightIndicatorFor(0, 0));

    // Past the pulse's minute as a second of the run, and on for another.
    const size_t shown = view.indicators.size();
    for (int t = 0; t < 600 && timer2()->isActive(); ++t) {
        tick(1);
        ASSERT_EQ(sim.state().stage.lightLevel, 0) << "lit in the run's second " << runs->elapsedSeconds();
    }
    ASSERT_TRUE(runs->phase().is(RunPhase::Phase::Running));
    ASSERT_GT(runs->elapsedSeconds(), 100);
    const std::vector<SimCommand> heard = sim.receivedCommands();
    for (size_t i = atPlay; i < heard.size(); ++i) {
        if (heard[i].letter == 'T' && heard[i].a == 15) {
            EXPECT_EQ(heard[i].b, 0) << "command " << i;
        }
    }
    for (size_t i = shown; i < view.indicators.size(); ++i)
        EXPECT_EQ(view.indicators[i], lightIndicatorFor(0, 0));
    QStringList rows = fileLines(QDir(runs->runLoop()->runFolder()).filePath(kLightFile));
    ASSERT_GT(rows.size(), 40); // header, six evaluations a scan, the last line's end
    EXPECT_EQ(rows.takeFirst(), "\"#scan\",\"time[m]\",\"light power[0=off]\"");
    EXPECT_EQ(rows.takeLast(), "");
    for (const QString& row : rows)
        EXPECT_TRUE(row.endsWith(",0")) << row.toStdString();
}

// The boxes PLAY found are the run's: a lapse box rewritten while the start's
// lighting round lets events run (a project chosen meanwhile shows its own
// time) changes neither the run's length nor its files.
TEST_F(RunControllerTest, TheRunKeepsTheBoxesReadAtPlay)
{
    start();
    view.acquisition = QStringLiteral("kept");
    const QString stamp = formatDateStamp(clock.now(), QStringLiteral("yyyymmdd_hhmmss"));
    view.onCaption = [&] { view.lapse = QStringLiteral("600"); };
    play();
    ASSERT_EQ(view.lapse, "600") << "the box changed during the round";
    ASSERT_TRUE(timer2()->isActive());
    tickToTheEnd();

    EXPECT_TRUE(runs->phase().is(RunPhase::Phase::Done)) << "ended after the 5 minutes PLAY found";
    EXPECT_GE(runs->elapsedSeconds(), 5 * 60.0);
    EXPECT_LT(runs->elapsedSeconds(), 10 * 60.0);
    QFile subpj(folder.path("reports/default_project/" + stamp + "kept/subpj.dat"));
    ASSERT_TRUE(subpj.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = subpj.readAll().split('\n');
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const QByteArray& line) { return line.trimmed() == "acq_time=5"; }));
}

} // namespace
