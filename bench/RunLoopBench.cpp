/*
 * Benchmarks the acquisition loop in two set-ups that share the same wiring.
 * ConfigureCamerasForFormat fills a RunRecord from a one-well-per-camera geometry, the run file
 * headers are written, and a RunPhase goes through OpenConfirmation and Confirm. Then a RunLoop is
 * built over the record, link context, temperature control and a quiet host, and started with
 * begin. The virtual-time benchmark pairs this with a dummy-mode port and a clock that moves only
 * when advanced, so the ticks cost only the loop's own work. The paced benchmark pairs it with the
 * simulated instrument behind a serial port, a counting system clock and the senders' temperature
 * link, pausing 200 ms before each tick. Both report through benchmark counters, and the paced one
 * also prints its share of a core.
 */
#include "acquisition/run/CameraRunSetup.h"
#include "acquisition/run/RunFiles.h"
#include "acquisition/run/RunLoop.h"
#include "acquisition/run/RunLoopHost.h"
#include "acquisition/run/RunPhase.h"
#include "acquisition/temperature/LightSchedule.h"
#include "acquisition/temperature/SendersTemperatureLink.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/Prompts.h"
#include "lib/SimulatedInstrument.h"
#include "link/frames/FrameTransfer.h"
#include "link/port/ModCOMM.h"
#include "link/port/PortNames.h"
#include "link/port/QtSerialDevice.h"
#include "link/protocol/LinkState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "PacedSimulatorLink.h"
#include "SilentSeams.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <unistd.h>
#include <thread>

// The acquisition loop over whole runs.
// - A run of 2,000 scans on virtual time with instant (dummy) frames: the
//   time it takes and the memory it holds after 500, 1,000 and 2,000 scans,
//   which should grow no faster than the per-scan tables.
// - A w6 run against the simulated instrument paced at 115200 baud on the
//   system clock, three scans: the measured scan period against the bound of
//   its ticks at 200 ms, the waits the senders asked for and each frame's
//   bytes at ten bits a byte; and the loop's CPU time per scan.
namespace {

// The host draws nothing, shows nothing and keeps no raw data, so the loop's work is measured
// without a user interface. Its one action turns a stop request into a Stop event on the shared
// RunPhase.
class QuietHost final : public RunLoopHost, public LightIndicatorView {
public:
    explicit QuietHost(RunPhase& phase) : phase_(phase) {}
    LightBoxes lightBoxes() const override { return {}; }
    void showLightIndicator(const LightIndicator&) override {}
    bool saveRawData() const override { return false; }
    void showElapsedTime(const QString&) override {}
    void showCameraBoxes() override {}
    void showCameraButtons(int) override {}
    void drawMaskedImageWithWellGrid(int, int, const QByteArray&, const QByteArray&, LiveImageMode) override {}
    void drawScanProgressMark(int) override {}
    void clearRealtime() override {}
    void drawWellValueMap(double, int, int, WellMapMode) override {}
    void drawLivePlateValues(int, int) override {}
    void drawWellActivityRow(int, int) override {}
    void showTemperature() override {}
    void StopAcquisition(const QString&) override { phase_.apply(RunPhase::Event::Stop); }
    void showRunStoppedByError() override {}
    void showRunDone() override {}
    void cmdreport_Click() override {}
    void EvaluateBlankRun(const QString&, const QString&, double) override {}

private:
    RunPhase& phase_;
};

// The temperature link always reads 25.0 and drops every stage, Peltier, fan and light command,
// for the virtual-time run where no instrument answers.
class NoTemperature final : public TemperatureLink {
public:
    double readTemperature(int) override { return 25.0; }
    double lastReading() const override { return 25.0; }
    bool analogController() const override { return false; }
    void take(StagePart, const QString&, const QString&) override {}
    void end(StagePart, const QString&) override {}
    void peltierHeat(int) override {}
    void peltierCool(int) override {}
    void peltierOff() override {}
    void fanLevel(int) override {}
    void lightPulse(int) override {}
};

// The run's side of the stage, which holds it for the run as its start takes it.
class RunStage final : public StageHolder {
public:
    void stageReleased(StagePart) override {}
};

// Virtual time: a sleep advances it at once.
class VirtualClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 14), QTime(9, 0)).addMSecs(ms_); }
    qint64 elapsedMs() const override { return ms_; }
    // Negative waits are clamped to zero so time never runs backwards. Because nothing really
    // waits, a run of 2,000 scans costs only computation.
    void sleepMs(int ms) override { ms_ += std::max(ms, 0); }
    void processEvents() override {}
    // The benchmark calls this to add 200 ms before each tick, in place of the run timer's
    // interval.
    void advance(int ms) { ms_ += ms; }

private:
    qint64 ms_ = 0;
};

// The system clock, summing the waits asked of it.
class CountingClock final : public Clock {
public:
    QDateTime now() const override { return clock_.now(); }
    qint64 elapsedMs() const override { return clock_.elapsedMs(); }
    void sleepMs(int ms) override
    {
        // Only the waits the loop asks for are summed here. The benchmark's own 200 ms pauses go
        // through std::this_thread and stay out of sleptMs.
        sleptMs += std::max(ms, 0);
        clock_.sleepMs(ms);
    }
    void processEvents() override { clock_.processEvents(); }
    qint64 sleptMs = 0;

private:
    SystemClock clock_;
};

// Every camera sees one well in one window: lines start..end, row pixels rowStart..rowEnd.
PlateGeometry oneWellPerCamera(int lineStart, int lineEnd, int rowStart, int rowEnd)
{
    PlateGeometry g;
    // Camera c takes column c/2 and row c%2, so six cameras cover two rows of three columns. For
    // example, camera 3 gets column 1 labelled 2 and row 1 labelled B, which makes well B2 with
    // data index 3.
    for (size_t c = 0; c < 6; ++c) {
        g.firstColumn[c] = g.lastColumn[c] = int(c / 2);
        g.firstRow[c] = g.lastRow[c] = int(c % 2);
        g.columnStart[c][0] = lineStart;
        g.columnEnd[c][0] = lineEnd;
        g.rowStart[c][0] = rowStart;
        g.rowEnd[c][0] = rowEnd;
        g.columnLabel[c][0] = QString::number(c / 2 + 1);
        g.rowLabel[c][0] = c % 2 ? QStringLiteral("B") : QStringLiteral("A");
        g.spcDataIndex[c][0][0] = int(c);
        g.spcWellName[c][0][0] = g.rowLabel[c][0] + g.columnLabel[c][0];
        g.spcColEnd[c][0][0] = 100;
        g.spcRowEnd[c][0][0] = 100;
    }
    return g;
}

// Resident memory now, in MiB.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is the resident page count. For example, 25,600 pages of 4,096
    // bytes divided by 1 MiB give 100. A file that won't open, or a line with fewer than two
    // fields, gives 0.
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void BM_LongRunVirtualTime(benchmark::State& state)
{
    const int scans = int(state.range(0));
    for (auto _ : state) {
        QTemporaryDir dir;
        Globals globals;
        VirtualClock clock;
        ModCOMM comm(PortMapping(ProgramFolder(dir.path())), QtSerialDevice::factory(), clock);
        // In dummy mode the frames are instant, so the loop's per-scan work is what gets timed.
        comm.setDummyMode(true);
        MemoryConsole console;
        NoPrompts prompts;
        LinkContext ctx{globals, comm, clock, console, prompts};
        // A small window (21 lines of 21 pixels), so the files stay small and the loop itself is measured.
        const PlateGeometry geometry = oneWellPerCamera(5, 25, 10, 30);
        RunRecord run;
        // Only a result of 1 counts as a working camera set-up; anything else skips the benchmark.
        if (ConfigureCamerasForFormat({geometry, 1, 20, QStringLiteral("30")}, run, console, prompts) != 1) {
            state.SkipWithError("camera set-up failed");
            return;
        }
        const QString runFolder = dir.filePath(QStringLiteral("run"));
        QDir().mkpath(runFolder);
        if (!writeRunFileHeaders(runFolder, clock.now())) {
            state.SkipWithError("the run files could not be written");
            return;
        }
        CameraBoxes boxes;
        NoTemperature link;
        // The run as PLAY arms it: the confirmation opened, then confirmed.
        RunPhase phase;
        phase.apply(RunPhase::Event::OpenConfirmation);
        phase.apply(RunPhase::Event::Confirm);
        TemperatureControl temperature(link, clock, phase, ctx.globals.tempCalibration);
        PulseState pulse;
        QuietHost host(phase);
        RunLoop loop({run, ctx, boxes, geometry, temperature, link, pulse, host, phase});
        loop.begin({runFolder, resolvePlateFormat(QStringLiteral("w6")), 1e9, {true, true, true, true, true, true}});

        // Resident memory before the first tick is the baseline for the later readings.
        const double before = residentMiB();
        std::map<int, double> memoryAt;
        const auto start = std::chrono::steady_clock::now();
        while (loop.scanIndex() < scans) {
            // Virtual time moves 200 ms per tick, so the loop sees its timer interval pass without
            // any real wait.
            clock.advance(200);
            // A false tick ends the run early, and the counters then report the scans it reached.
            if (!loop.tick())
                break;
            const int scan = loop.scanIndex();
            // The scan index can stay the same over several ticks, so count() keeps only the
            // reading from the first tick that reached 500, 1,000 or 2,000.
            if ((scan == 500 || scan == 1000 || scan == 2000) && !memoryAt.count(scan))
                memoryAt[scan] = residentMiB();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["scans"] = loop.scanIndex();
        // The max avoids a division by zero when no scan completed. For example, 2,000 scans in 4
        // s give 2 s per 1,000 scans.
        state.counters["s_per_1000_scans"] = seconds / std::max(loop.scanIndex(), 1) * 1000;
        state.counters["MiB_at_start"] = before;
        for (const auto& [scan, mib] : memoryAt)
            state.counters["MiB_at_" + std::to_string(scan)] = mib;
        // The per-scan tables at 12 bytes an entry, the size that the memory growth is compared
        // against.
        state.counters["table_MiB"] =
            double(run.results.wellActivity.size() * 12 + run.results.scanTime.size() * 12) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_LongRunVirtualTime)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_PacedScanPeriod(benchmark::State& state)
{
    const int baud = 115200;
    const int scans = int(state.range(0));
    for (auto _ : state) {
        PacedSimulatorLink line;
        // open returns nullptr on success and a reason otherwise, and that reason becomes the skip
        // message.
        if (const char* failure = line.open(baud)) {
            state.SkipWithError(failure);
            return;
        }
        QTemporaryDir& dir = line.dir;
        CountingClock clock;
        MemoryConsole console;
        NoPrompts prompts;
        // The context carries the counting clock, so every wait the senders ask for is summed.
        LinkContext ctx{line.globals, *line.comm, clock, console, prompts};
        // The w6 tables: lines 5..140, row pixels 10..165 of every camera.
        const PlateGeometry geometry = oneWellPerCamera(5, 140, 10, 165);
        RunRecord run;
        ConfigureCamerasForFormat({geometry, 1, 20, QStringLiteral("30")}, run, console, prompts);
        const QString runFolder = dir.filePath(QStringLiteral("run"));
        QDir().mkpath(runFolder);
        if (!writeRunFileHeaders(runFolder, clock.now())) {
            state.SkipWithError("the run files could not be written");
            return;
        }
        CameraBoxes boxes;
        LinkState linkState;
        int pulseSecondsLeft = 0;
        // The run as PLAY arms it: the confirmation opened, then confirmed.
        RunPhase phase;
        phase.apply(RunPhase::Event::OpenConfirmation);
        phase.apply(RunPhase::Event::Confirm);
        QuietHost host(phase);
        StageOwner stageOwner(ctx, linkState);
        RunStage runStage;
        SendersTemperatureLink link(ctx, stageOwner, runStage, pulseSecondsLeft, host);
        // The run's start takes the drive and light parts of the stage before the temperature
        // control is built.
        link.take(StagePart::Drive, QStringLiteral("the run's step"), QStringLiteral("a run's start"));
        link.take(StagePart::Light, QStringLiteral("the run"), QStringLiteral("a run's start"));
        TemperatureControl temperature(link, clock, phase, ctx.globals.tempCalibration);
        PulseState pulse;
        RunLoop loop({run, ctx, boxes, geometry, temperature, link, pulse, host, phase});
        loop.begin({runFolder, resolvePlateFormat(QStringLiteral("w6")), 1e9, {true, true, true, true, true, true}});

        // Measured from the first scan change on, so every scan measured is whole.
        const qint64 frameBytes = expectedFrameLength(kFrameModeFull, {136, 156, 0});
        int ticks = 0;
        qint64 slept = 0;
        double cpu = 0;
        auto from = std::chrono::steady_clock::now();
        bool measuring = false;
        while (loop.scanIndex() <= scans) {
            // This real pause bypasses CountingClock, so it enters the bound as ticks × 0.2 s and
            // not through sleptMs.
            std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the timer's interval
            const int scanBefore = loop.scanIndex();
            const double cpuBefore = threadCpuSeconds();
            if (!loop.tick())
                break;
            // The tick that starts measuring is not counted itself. Only the ticks and CPU time
            // after it enter the bound and the per-scan figures.
            if (measuring) {
                cpu += threadCpuSeconds() - cpuBefore;
                ++ticks;
            }
            if (loop.scanIndex() != scanBefore && !measuring) {
                measuring = true;
                from = std::chrono::steady_clock::now();
                // Waits asked for before measuring are dropped, so slept covers the same span as
                // measured.
                clock.sleptMs = 0;
            }
        }
        const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        slept = clock.sleptMs;
        // Each window: eleven samples and the discarded frame.
        const double frames = double(scans) * 6 * 12;
        // The bound in seconds is 0.2 s per counted tick, plus the senders' waits, plus each
        // frame's bytes at ten bits a byte. With 3 scans that is 3 × 6 × 12 = 216 frames.
        const double bound = ticks * 0.2 + double(slept) / 1000.0 + frames * double(frameBytes) * 10.0 / baud;
        state.counters["scans"] = scans;
        state.counters["scan_period_s"] = measured / scans;
        state.counters["bound_s"] = bound / scans;
        // This is the percent by which the measured span exceeds the bound: 3.3 s measured against
        // a 3.0 s bound gives 10.
        state.counters["over_bound_pct"] = (measured / bound - 1) * 100;
        state.counters["cpu_s_per_scan"] = cpu / scans;
        // The run's share of a core, against its goal.
        state.counters["cpu_%_of_core"] = 100.0 * cpu / measured;
        state.counters["cpu_goal_%"] = 4;
        std::printf("paced run of %d scans: %.2f%% of a core (goal 4%%)\n", scans, 100.0 * cpu / measured);
        // The simulator is stopped before the link and its port go out of scope.
        line.sim.stop();
    }
}
// Three scans, then one, each run once, because a paced run takes real seconds.
BENCHMARK(BM_PacedScanPeriod)->Arg(3)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // The core application is created before any benchmark runs and lives until all of them have
    // ended.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
