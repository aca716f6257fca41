// "Export %ACTIVITY AREA .csv" through the saved-data page against the same
// export without the page, per scan view, on one long w6 run: what the page
// adds per scan (the scroll bar, the progress label, the events) should cost
// no more than half of the export itself. VELDO_EXPORT_MB sets the run's
// well-activity files (default 128: some 450 scans of 140 x 150 cells a well).
#include "OffscreenWidgetBenchmarks.h"
#include "analysis/heatmap/ActivityAreaFile.h"
#include "analysis/heatmap/HeatMapDrawing.h"
#include "core/Clock.h"
#include "picture/PictureCanvas.h"
#include "support/OfflinePageTestAccess.h"
#include "ui/PictureBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "LongRecordedRun.h"
#include "SavedDataPageRig.h"
#include "SilentSeams.h"
#include "WellActivityBlocks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kGoal = 0.5;

struct ExportRun {
    QTemporaryDir dir;
    QString runFolder = dir.filePath(QStringLiteral("reports/proj/20240101_000000long"));
    bool written = false;

    ExportRun()
    {
        if (writeLongW6Run(runFolder, 100) <= 0)
            return;
        const char* mb = std::getenv("VELDO_EXPORT_MB");
        const qint64 perFile = qint64(mb ? std::atol(mb) : 128) * 1024 * 1024 / 6;
        for (int camera = 0; camera < 6; ++camera) {
            QFile f(runFolder + QStringLiteral("/wellactivity%1%2.csv").arg(camera).arg(0));
            if (!f.open(QIODevice::WriteOnly))
                return;
            const QByteArray well = QByteArray(1, char('A' + camera % 2)) + QByteArray::number(camera / 2 + 1);
            for (qint64 bytes = 0, scan = 0; bytes < perFile; ++scan) {
                const QByteArray block = wellActivityBlock(well, int(scan), double(scan) * 0.1, 140, 150);
                if (f.write(block) != block.size())
                    return;
                bytes += block.size();
            }
        }
        written = true;
    }
};

void BM_AreaExportThroughThePage(benchmark::State& state)
{
    for (auto _ : state) {
        ExportRun run;
        if (!run.written) {
            state.SkipWithError("the run could not be written");
            return;
        }
        SavedDataPageRig rig(run.dir.path());
        Frrm_offline& page = rig.page;
        rig.doubleClick(RunListLine::Kind::Project);
        rig.doubleClick(RunListLine::Kind::Run);
        page.cmd_plotheat_Click();
        const HeatMapData& data = OfflinePageTestAccess::heatMap(page);
        if (data.lastScan < 2) {
            state.SkipWithError("the heat map did not load");
            return;
        }
        // The kinetic view, stopped at its first scan: the export steps through the scans itself.
        QTimer::singleShot(0, &page, [&page] { page.cmd_plotheatkin_Click(); });
        page.cmd_plotheatkin_Click();

        // The same export without the page: drawing and rows alone.
        const PlateGrid w6{2, 3};
        const QString csv = QDir(run.dir.path()).filePath(kActivityAreaFile);
        const PictureCanvas& shown = page.findChild<PictureBox*>(QStringLiteral("Picreal"))->canvas();
        PictureCanvas canvas(shown.widthPx(), shown.heightPx());
        NoWaitClock noWait;
        HeatMapOptions options;
        options.areaExportActive = true;
        // Rounds in turn, the least of each: the machine's other work left out as far as it can be.
        double pageMs = 1e30;
        double bareMs = 1e30;
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer t;
            t.start();
            page.bmpexporta_csvseq_Click();
            pageMs = std::min(pageMs, double(t.nsecsElapsed()) / 1e6 / data.lastScan);
            if (rig.opener.opened.size() != round + 1) {
                state.SkipWithError("the export did not finish");
                return;
            }
            writeActivityAreaHeader(csv, {run.dir.path(), noWait.now(), "bench", "run", w6});
            t.restart();
            setHeatMapScale(canvas, w6);
            canvas.clear();
            for (int k = 1; k <= data.lastScan; ++k) {
                const HeatMapDrawn drawn =
                    DrawHeatMap(canvas, data, w6, HeatMapMode::Scan, k, options, [] { return true; }, noWait);
                appendActivityAreaRow(csv, drawn.minutes, drawn.areaPercent);
            }
            bareMs = std::min(bareMs, double(t.nsecsElapsed()) / 1e6 / data.lastScan);
        }
        const double added = (pageMs - bareMs) / bareMs;
        state.counters["scan_views"] = data.lastScan;
        state.counters["page_ms_per_scan"] = pageMs;
        state.counters["export_ms_per_scan"] = bareMs;
        state.counters["page_added/export"] = added;
        state.counters["goal"] = kGoal;
        std::printf("area export of %d scan views: through the page %.2f ms a scan, alone %.2f ms: the page adds "
                    "%.2fx the export (goal %.1fx)\n",
                    data.lastScan, pageMs, bareMs, added, kGoal);
    }
}
BENCHMARK(BM_AreaExportThroughThePage)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarksOffscreen(argc, argv); }
