// How long the saved-data page's event loop stalls during its long work on
// the system clock: the worst lateness of a 50 ms timer, beside the 0.25 s
// goal, while the page
// - opens a recorded w6 run of VELDO_STALL_SCANS scans (default 145,000) from
//   its list;
// - writes that run's report from its report panel (Rows, one column a scan);
// - makes the joint table of that run and two more like it, and its joint
//   report (ScanTime);
// - loads the run's heat map from a wellactivity00.csv of
//   VELDO_STALL_HEATMAP_MB (default 1024) and draws its sum.
#include "OffscreenWidgetBenchmarks.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "LongRecordedRun.h"
#include "SavedDataPageRig.h"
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
        // The joint report reads the run as the evaluation adjusted it (rows
        // of the same form); two more runs of the project are links to it.
        if (!QFile::copy(runFolder + QStringLiteral("/current_activity.txt"),
                         runFolder + QStringLiteral("/adjusted_activity.txt")))
            return;
        for (const char* other : {"20240101_000100long", "20240101_000200long"}) {
            const QString folder = dir.filePath(QStringLiteral("reports/proj/") + QLatin1String(other));
            QDir().mkpath(folder);
            for (const char* name : {"subpj.dat", "current_activity.txt", "current_temperature.txt", "adjusted_activity.txt"})
                if (::link((runFolder + QLatin1Char('/') + QLatin1String(name)).toLocal8Bit().constData(),
                           (folder + QLatin1Char('/') + QLatin1String(name)).toLocal8Bit().constData()) != 0)
                    return;
        }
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
        SavedDataPageRig rig(run.dir.path());
        Frrm_offline& page = rig.page;
        FakeDesktopOpener& opener = rig.opener;
        QListWidget* list = rig.list;
        rig.doubleClick(RunListLine::Kind::Project); // unfolds the project
        const int runRow = rig.rowOf(RunListLine::Kind::Run);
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

        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(page.listLines()[std::size_t(i)].kind == RunListLine::Kind::Run);
        seconds = timed(probe, [&] { page.mnjointrep_Click(); });
        reportStall(state, "joint table of 3 such runs", probe, seconds);
        state.counters["joint_table_worst_stall_s"] = probe.worstSeconds();
        seconds = timed(probe, [&] { generate->click(); });
        reportStall(state, "its joint report (ScanTime)", probe, seconds);
        state.counters["joint_report_worst_stall_s"] = probe.worstSeconds();
        state.counters["joint_reports_written"] = double(opener.opened.size()) - 1;

        seconds = timed(probe, [&] { page.cmd_plotheat_Click(); });
        reportStall(state, "its heat map (1 GB), loaded and drawn", probe, seconds);
        state.counters["heatmap_worst_stall_s"] = probe.worstSeconds();
    }
}
BENCHMARK(BM_StallOnSavedDataPage)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarksOffscreen(argc, argv); }
