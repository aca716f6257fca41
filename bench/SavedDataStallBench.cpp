// How long the saved-data page's event loop stalls during its long work on
// the system clock: the worst lateness of a 50 ms timer, beside the 0.25 s
// goal, while the page
// - opens a recorded w6 run of VELDO_STALL_SCANS scans (default 145,000) from
//   its list;
// - writes that run's report from its report panel (Rows, one column a scan);
// - loads the run's heat map from a wellactivity00.csv of
//   VELDO_STALL_HEATMAP_MB (default 1024) and draws its sum.
#include "analysis/panels/Frrm_offline.h"
#include "core/Clock.h"
#include "support/FakeDesktopOpener.h"
#include "support/RecordingMapPlot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "LongRecordedRun.h"
#include "SilentSeams.h"
#include "StallProbe.h"
#include "WellActivityBlocks.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>
#include <functional>
#include <string>

namespace {

int envNumber(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// The program folder with one project and its long run, heat-map file included.
struct SavedRun {
    QTemporaryDir dir;
    QString runFolder = dir.filePath(QStringLiteral("reports/proj/20240101_000000long"));
    int scans = envNumber("VELDO_STALL_SCANS", 145000);
    bool written = false;

    SavedRun()
    {
        if (writeLongW6Run(runFolder, scans) <= 0)
            return;
        const qint64 target = qint64(envNumber("VELDO_STALL_HEATMAP_MB", 1024)) * 1024 * 1024;
        QFile f(runFolder + QStringLiteral("/wellactivity00.csv"));
        if (!f.open(QIODevice::WriteOnly))
            return;
        qint64 bytes = 0;
        for (int scan = 0; bytes < target; ++scan) {
            const QByteArray block = wellActivityBlock("A1", scan, scan * 0.1, 140, 150);
            if (f.write(block) != block.size())
                return;
            bytes += block.size();
        }
        f.close();
        // The gigabyte just written goes to disk now: its write-back would
        // otherwise stall whatever the page does next, not the page's own work.
        ::sync();
        written = true;
    }
};

// The main window the page takes the place of, its size the page's; no run records.
struct IdleMainWindow final : SavedDataPageHost {
    IdleMainWindow() { main.resize(1280, 800); }
    QWidget& window() override { return main; }
    bool runRecording() const override { return false; }
    QWidget main;
};

double timed(StallProbe& probe, const std::function<void()>& work)
{
    probe.start();
    QElapsedTimer took;
    took.start();
    work();
    return double(took.elapsed()) / 1000.0;
}

void BM_StallOnSavedDataPage(benchmark::State& state)
{
    for (auto _ : state) {
        SavedRun run;
        if (!run.written) {
            state.SkipWithError("the run could not be written");
            return;
        }
        Globals globals;
        SystemClock clock;
        NoPrompts prompts;
        FakeDesktopOpener opener;
        IdleMainWindow mainWindow;
        RecordingMapPlot mapPlot;
        Frrm_offline page(
            OfflineContext{globals, ProgramFolder(run.dir.path()), clock, prompts, opener, mainWindow, mapPlot});
        page.showPage();
        auto* list = page.findChild<QListWidget*>(QStringLiteral("Listpj"));
        const auto rowOf = [&page](RunListLine::Kind kind) {
            for (std::size_t i = 0; i < page.listLines().size(); ++i)
                if (page.listLines()[i].kind == kind)
                    return int(i);
            return -1;
        };
        list->setCurrentRow(rowOf(RunListLine::Kind::Project));
        page.Listpj_DblClick(); // unfolds the project
        const int runRow = rowOf(RunListLine::Kind::Run);
        if (runRow < 0) {
            state.SkipWithError("the run is not listed");
            return;
        }

        StallProbe probe;
        list->setCurrentRow(runRow);
        double seconds = timed(probe, [&] { page.Listpj_DblClick(); });
        const std::string opening = "open a w6 run of " + std::to_string(run.scans) + " scans";
        reportStall(state, opening.c_str(), probe, seconds);
        state.counters["open_worst_stall_s"] = probe.worstSeconds();

        auto* generate = page.findChild<QPushButton*>(QStringLiteral("cmd_generatereport"));
        seconds = timed(probe, [&] { generate->click(); });
        reportStall(state, "its report (Rows, ScanTime)", probe, seconds);
        state.counters["report_worst_stall_s"] = probe.worstSeconds();
        state.counters["report_written"] = opener.opened.size();

        seconds = timed(probe, [&] { page.cmd_plotheat_Click(); });
        reportStall(state, "its heat map (1 GB), loaded and drawn", probe, seconds);
        state.counters["heatmap_worst_stall_s"] = probe.worstSeconds();
    }
}
BENCHMARK(BM_StallOnSavedDataPage)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
