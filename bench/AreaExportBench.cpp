// "Export %ACTIVITY AREA .csv" of a long w6 run: each scan view read on demand
// from the run's files, drawn with the area count on, and its row appended to
// percent_activity.csv. Reported per scan view, against the 10 ms goal.
// VELDO_EXPORT_MB sets the run's size (default 1024: six wellactivity files of
// about 170 MB, some 3,500 scans of 140 x 150 cells a well);
// VELDO_EXPORT_SCANS limits the scan views exported (default all of them).
#include "analysis/HeatMapData.h"
#include "analysis/WellActivityLoader.h"
#include "analysis/heatmap/ActivityAreaFile.h"
#include "analysis/heatmap/HeatMapDrawing.h"
#include "picture/PictureCanvas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "OffscreenBenchmarks.h"
#include "SilentSeams.h"
#include "WellActivityBlocks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr double kGoalMsPerScanView = 10;

// Camera c's one window holds well index c of the 2 x 3 grid (A1, B1, A2, ...).
struct GeneratedW6Run {
    QTemporaryDir dir;
    qint64 bytes = 0;
    int scans = 0;

    GeneratedW6Run()
    {
        const char* mb = std::getenv("VELDO_EXPORT_MB");
        const qint64 target = qint64(mb ? std::atol(mb) : 1024) * 1024 * 1024;
        const qint64 perFile = target / 6;
        for (int camera = 0; camera < 6; ++camera) {
            QFile f(dir.filePath(QStringLiteral("wellactivity%1%2.csv").arg(camera).arg(0)));
            if (!f.open(QIODevice::WriteOnly))
                return;
            const QByteArray well = QByteArray(1, char('A' + camera % 2)) + QByteArray::number(camera / 2 + 1);
            qint64 written = 0;
            int scan = 0;
            for (; written < perFile; ++scan) {
                const QByteArray block = wellActivityBlock(well, scan, scan * 0.1, 140, 150);
                if (f.write(block) != block.size())
                    return;
                written += block.size();
            }
            bytes += written;
            scans = camera == 0 ? scan : std::min(scans, scan);
        }
    }
};

void BM_AreaExportPerScanView(benchmark::State& state)
{
    GeneratedW6Run run;
    NoPrompts prompts;
    HeatMapData data;
    QElapsedTimer loadTime;
    loadTime.start();
    if (LoadWellActivityFiles(run.dir.path(), "w6", data, {}, prompts) != WellActivityLoad::Loaded) {
        state.SkipWithError("the load did not finish");
        return;
    }
    const double loadSeconds = double(loadTime.elapsed()) / 1000.0;
    const PlateGrid w6{2, 3};
    const char* limit = std::getenv("VELDO_EXPORT_SCANS");
    const int views = limit ? std::min(std::atoi(limit), data.lastScan) : data.lastScan;
    const QString csv = QDir(run.dir.path()).filePath(kActivityAreaFile);
    PictureCanvas canvas(600, 400);
    NoWaitClock clock;
    HeatMapOptions options;
    options.areaExportActive = true;
    double seconds = 0;
    for (auto _ : state) {
        if (!writeActivityAreaHeader(csv, {run.dir.path(), clock.now(), "bench", "run", w6})) {
            state.SkipWithError("percent_activity.csv not written");
            return;
        }
        QElapsedTimer t;
        t.start();
        setHeatMapScale(canvas, w6);
        canvas.clear();
        for (int k = 1; k <= views; ++k) {
            const HeatMapDrawn drawn =
                DrawHeatMap(canvas, data, w6, HeatMapMode::Scan, k, options, [] { return true; }, clock);
            if (!appendActivityAreaRow(csv, drawn.minutes, drawn.areaPercent)) {
                state.SkipWithError("a row was not appended");
                return;
            }
        }
        seconds += double(t.nsecsElapsed()) / 1e9;
    }
    const double msPerView = seconds * 1000.0 / double(state.iterations()) / std::max(views, 1);
    state.counters["run_MB"] = double(run.bytes) / (1024.0 * 1024.0);
    state.counters["scan_views"] = views;
    state.counters["load_s"] = loadSeconds;
    state.counters["ms_per_scan_view"] = msPerView;
    state.counters["goal_ms"] = kGoalMsPerScanView;
    state.counters["whole_run_s"] = msPerView * data.lastScan / 1000.0;
}

} // namespace

BENCHMARK(BM_AreaExportPerScanView)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
// The drawing prints well names: fonts need a GUI application (offscreen).
int main(int argc, char** argv) { return runBenchmarksOffscreen(argc, argv); }
