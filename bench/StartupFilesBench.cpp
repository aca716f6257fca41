// Start-up of the main window (offline, on virtual time) with what the program
// folder holds: a plain folder as the first start leaves it, then the same
// folder with every file grown to VELDO_HUGE_MB megabytes (default 50), once
// as short lines after its records and once as one endless line. Each reports
// the seconds start-up took and its peak memory above the size before it; the
// goal is under 1 s and 100 MB above a plain start.
#include "OffscreenWidgetBenchmarks.h"
#include "acquisition/panels/Frm_acquire.h"
#include "core/ProgramFolder.h"
#include "link/port/ModCOMM.h"
#include "support/CountingPages.h"
#include "support/FakeClock.h"
#include "support/FakeDesktopOpener.h"
#include "support/PortlessComm.h"
#include "support/RecordingMapPlot.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "ProcessMemory.h"
#include "SilentSeams.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Files a start may read that a first start does not make.
const char* const kAlsoRead[] = {
    "flash0.dat", "flash1.dat", "flash2.dat", "flash3.dat", "flash4.dat", "flash5.dat", "flash6.dat",
    "config/w6_col.dat", "config/w6_row.dat", "config/camconf.dat",
    "reports/_internal_blank_measurement/blank_w6.dat",
};

qint64 hugeBytes()
{
    const char* mb = std::getenv("VELDO_HUGE_MB");
    return qint64(mb ? std::atoi(mb) : 50) * 1024 * 1024;
}

struct StartFigures {
    double seconds = 0;
    double peakAboveMb = 0;
    bool started = false;
};

// One start-up of a fresh window on the folder.
StartFigures startOnce(const QString& root)
{
    Globals globals;
    const ProgramFolder folder(root);
    FakeClock clock;
    NoPrompts prompts; // the port question gets Enter: offline
    FakeDesktopOpener opener;
    CountingPages pages;
    RecordingMapPlot mapPlot;
    ModCOMM comm = portlessComm(folder, clock);
    StartFigures figures;
    const long before = statusKb("VmRSS:");
    resetPeak();
    QElapsedTimer took;
    took.start();
    {
        Frm_acquire window(AppContext{globals, folder, clock, prompts, opener, comm, pages, mapPlot});
        figures.started = window.Form_Load();
        figures.seconds = double(took.nsecsElapsed()) / 1e9;
        figures.peakAboveMb = double(statusKb("VmHWM:") - before) / 1024.0;
    }
    return figures;
}

enum class Growth { None, ShortLines, OneLine };

// Every file of the folder, and those a start may also read, grown to `bytes`
// after what it holds.
bool grow(const QString& root, Growth growth, qint64 bytes)
{
    if (growth == Growth::None)
        return true;
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    for (const char* name : kAlsoRead)
        if (!files.contains(root + QLatin1Char('/') + QLatin1String(name)))
            files << root + QLatin1Char('/') + QLatin1String(name);
    const QByteArray piece = growth == Growth::ShortLines ? QByteArray("0,0,0,0,0,0,0,0,0,0\r\n").repeated(50000)
                                                          : QByteArray(1024 * 1024, 'x');
    for (const QString& path : files) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        while (file.size() < bytes)
            if (file.write(piece) != piece.size())
                return false;
    }
    return true;
}

void runStart(benchmark::State& state, Growth growth)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // The first start makes the folder as a plain start finds it.
    if (!startOnce(root).started || !grow(root, growth, hugeBytes())) {
        state.SkipWithError("the program folder could not be prepared");
        return;
    }
    StartFigures figures;
    for (auto _ : state) {
        figures = startOnce(root);
        if (!figures.started)
            state.SkipWithError("start-up did not finish");
    }
    state.counters["startup_s"] = figures.seconds;
    state.counters["peak_above_start_MB"] = figures.peakAboveMb;
}

void BM_StartupPlainFolder(benchmark::State& state) { runStart(state, Growth::None); }
void BM_StartupEveryFileHugeShortLines(benchmark::State& state) { runStart(state, Growth::ShortLines); }
void BM_StartupEveryFileHugeOneLine(benchmark::State& state) { runStart(state, Growth::OneLine); }

BENCHMARK(BM_StartupPlainFolder)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupEveryFileHugeShortLines)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupEveryFileHugeOneLine)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarksOffscreen(argc, argv); }
