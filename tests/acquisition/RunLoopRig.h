/*
 * Builds a whole run without a window, for the run loop's tests. RecordingRunHost takes each call
 * the loop makes of its window and keeps it in counters and lists, and moves the shared RunPhase
 * on a stop or an end. RunLoopRig copies a format's fixture tables, sets up the cameras and writes
 * a run folder with its headers. It then takes the stage for the run and builds a RunLoop on that
 * host. Its tick helpers advance the fake clock 200 ms before each tick. Call prepare() before
 * begin(), and begin() before any tick helper, since loop is null until then.
 */
#pragma once

#include "acquisition/run/CameraRunSetup.h"
#include "acquisition/run/RunFiles.h"
#include "acquisition/run/RunLoop.h"
#include "acquisition/run/RunLoopHost.h"
#include "RunPhaseSteps.h"
#include "acquisition/temperature/LightSchedule.h"
#include "acquisition/temperature/SendersTemperatureLink.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "core/TempCalibration.h"
#include "link/commands/LightPulse.h"
#include "link/protocol/LinkState.h"
#include "plate/files/FormatFiles.h"
#include "plate/files/WellSpecFile.h"
#include "support/FixtureFiles.h"
#include "support/RecordingConsole.h"
#include "support/SimulatedLink.h"
#include "support/StageHolders.h"

#include <QDir>

#include <memory>
#include <vector>

// A whole run's rig: the simulated instrument on the fake clock, a format's
// tables from the fixtures, the camera set-up, a run folder with its headers,
// and a window that records what the loop asks of it.
class RecordingRunHost final : public RunLoopHost, public LightIndicatorView {
public:
    explicit RecordingRunHost(RunPhase& phase) : phase_(phase) {}

    LightBoxes lightBoxes() const override { return light; }
    void showLightIndicator(const LightIndicator& indicator) override { indicators.push_back(indicator); }
    bool saveRawData() const override { return saveRaw; }
    void showElapsedTime(const QString& text) override { elapsedTexts << text; }
    void showCameraBoxes() override { ++cameraBoxShows; }
    void showCameraButtons(int currentCamera) override { buttonCameras.push_back(currentCamera); }
    void drawMaskedImageWithWellGrid(int, int, const QByteArray& frame, const QByteArray& difference,
                                     LiveImageMode mode) override
    {
        drawModes.push_back(int(mode));
        // Counts Difference-mode draws whose difference buffer is not the frame's size.
        if (mode == LiveImageMode::Difference && difference.size() != frame.size())
            ++badDifferences;
    }
    void drawScanProgressMark(int sample) override { progressMarks.push_back(sample); }
    void clearRealtime() override { ++realtimeClears; }
    void drawWellValueMap(double, int camera, int window, WellMapMode mode) override
    {
        mapCalls.push_back({camera, window, int(mode)});
    }
    void drawLivePlateValues(int camera, int window) override { liveViews.push_back({camera, window, -1}); }
    void drawWellActivityRow(int camera, int window) override { activityRows.push_back({camera, window, 1}); }
    void showTemperature() override { ++temperatureShows; }
    void StopAcquisition(const QString& cause) override
    {
        ++stops;
        stopCauses << cause;
        // The phase is stopped before onStop runs, so a test's callback sees the run already
        // stopped.
        phase_.apply(RunPhase::Event::Stop);
        if (onStop)
            onStop();
    }
    void showRunStoppedByError() override { ++errorStops; }
    void showRunDone() override
    {
        ++doneShows;
        // Moves the shared phase to its end, as the window would when a run finishes by itself.
        phase_.apply(RunPhase::Event::End);
    }
    void cmdreport_Click() override { ++reports; }
    void EvaluateBlankRun(const QString& runFolder, const QString& format, double minutes) override
    {
        // Folder and format joined with "|" for one comparison, while blankMinutes keeps only the
        // latest call's value.
        blankEvaluations << runFolder + "|" + format;
        blankMinutes = minutes;
    }

    struct Call {
        int camera, window, mode;
    };
    LightBoxes light;
    std::vector<LightIndicator> indicators; // each switching of the light, as the panel would show it
    bool saveRaw = false;
    QStringList elapsedTexts;
    int cameraBoxShows = 0;
    std::vector<int> buttonCameras;
    std::vector<int> drawModes;
    int badDifferences = 0;
    std::vector<int> progressMarks;
    int realtimeClears = 0;
    std::vector<Call> mapCalls;
    std::vector<Call> liveViews;
    std::vector<Call> activityRows;
    int temperatureShows = 0;
    int stops = 0;
    QStringList stopCauses; // as the trace names them
    std::function<void()> onStop;
    int errorStops = 0;
    int doneShows = 0;
    int reports = 0;
    QStringList blankEvaluations;
    // Stays -1 until EvaluateBlankRun is called.
    double blankMinutes = -1;

private:
    RunPhase& phase_;
};

class RunLoopRig : public SimulatedLinkTest<FakeClock, RecordingConsole> {
protected:
    static constexpr int kSerial = 12;
    static constexpr int kTickMs = 200;

    void SetUp() override
    {
        SimulatedLinkTest::SetUp();
        sim.setSerialNumber(kSerial);
        globals.applySerialNumber(kSerial);
    }

    // The format's tables and the run's camera set-up; the run folder with its headers.
    void prepare(const QString& code, bool withInstrument = true)
    {
        format = code;
        ASSERT_TRUE(copyFormatFixtures(code, folder.path("config"), folder.path("config_SN12")));
        ReadWellSpecFile(folder.folder(), code, geometry);
        ReadWellFormatFiles(folder.folder(), kSerial, code, geometry);
        // One is the only result the rig accepts from the camera set-up, with the format's
        // geometry and the globals' hardware generation and exposure unit.
        ASSERT_EQ(ConfigureCamerasForFormat({geometry, globals.hardwareGeneration, globals.exposureUnit, "30"}, run,
                                            console, prompts),
                  1);
        // A fixed folder name, not one stamped from the clock, so tests can name it directly.
        runFolder = folder.path("reports/default_project/20260314_092653");
        ASSERT_TRUE(QDir().mkpath(runFolder));
        ASSERT_TRUE(writeRunFileHeaders(runFolder, clock.now()));
        // With false the link stays unconnected, for tests that only need the tables.
        if (withInstrument)
            connect();
    }

    // Arms the run as the run start does once its folder is written.
    bool begin(double minutes, CameraFlags enabled = {true, true, true, true, true, true})
    {
        bringToPhase(phase, RunPhase::Phase::Running);
        lightLink.take(StagePart::Drive, QStringLiteral("the run's step"), QStringLiteral("a run's start"));
        // The light is held under the name "the run", the holder a run's start is expected to
        // leave.
        lightLink.take(StagePart::Light, QStringLiteral("the run"), QStringLiteral("a run's start"));
        loop = std::make_unique<RunLoop>(
            RunLoopParts{run, ctx, boxes, geometry, temperature, lightLink, pulse,
                         hostInstead ? *hostInstead : static_cast<RunLoopHost&>(host), phase});
        return loop->begin({runFolder, resolvePlateFormat(format), minutes, enabled});
    }

    // Timer2 firing 200 ms after each re-armed tick; gives the ticks run.
    int tickWhile(const std::function<bool()>& goOn, int most = 100000)
    {
        int ticks = 0;
        bool armed = true;
        // armed and the tick limit are checked before goOn, so goOn is never called after the loop
        // stops re-arming. If the eleventh tick returns false, the result is 11 with lastArmed
        // false.
        while (armed && ticks < most && goOn()) {
            clock.advance(kTickMs);
            armed = loop->tick();
            ++ticks;
        }
        // Stays true when goOn or the limit ended the ticking, false only when the loop itself
        // stopped re-arming.
        lastArmed = armed;
        return ticks;
    }
    bool tickOnce()
    {
        clock.advance(kTickMs);
        return loop->tick();
    }
    int ticksToEnd() { return tickWhile([] { return true; }); }
    int ticksToScan(int scan) { return tickWhile([&] { return loop->scanIndex() < scan; }); }

    QString runFile(const QString& name) const { return QDir(runFolder).filePath(name); }
    // Lines of a CRLF file, the empty text after the last CRLF left out.
    QStringList lines(const QString& name) const
    {
        QStringList l = fileLines(runFile(name));
        // Drops only a final empty element, the text after the last CRLF.
        if (!l.isEmpty() && l.back().isEmpty())
            l.removeLast();
        return l;
    }
    int lineCount(const QString& name) const { return int(lines(name).size()); }

    // Frame requests ("C", camera, "+") the instrument received, per camera.
    std::array<int, 6> frameRequests() const
    {
        std::array<int, 6> n{};
        for (const SimCommand& c : sim.receivedCommands())
            if (c.letter == 'C' && c.b == '+' && c.a < 6)
                ++n[c.a];
        return n;
    }

    QString format;
    PlateGeometry geometry;
    RunRecord run;
    QString runFolder;
    CameraBoxes boxes;
    int pulseSecondsLeft = 0;
    RunPhase phase;
    // Declared after phase, so the reference it takes is to a phase already constructed.
    RecordingRunHost host{phase};
    // The run holds the stage as its start takes it.
    TestStageOwner stage{ctx};
    RecordingStageHolder runStage;
    // Shares pulseSecondsLeft and host by reference; members initialise in declaration order, so
    // stage, runStage and pulseSecondsLeft must stay above this line and temperature below it.
    SendersTemperatureLink lightLink{ctx, stage.owner, runStage, pulseSecondsLeft, host};
    TempCalibration stageFactors{0, 1}; // the readings taken as they stand
    TemperatureControl temperature{lightLink, clock, phase, stageFactors};
    PulseState pulse;
    RunLoopHost* hostInstead = nullptr; // a window of the test's own, else the recording one
    std::unique_ptr<RunLoop> loop;
    bool lastArmed = true;
};
