// Opening a recorded w6 run of 145,000 scans on the saved-data page: its
// current_activity.txt and current_temperature.txt read into the page's
// tables. Bounds: under 1 s and under 100 MB. Then opening against a plain
// read of the same files at 1,000, 10,000 and 100,000 scans.
#include "analysis/OfflineRunOpening.h"
#include "core/LongWorkPacer.h"
#include "core/Prompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LongRecordedRun.h"
#include "ProcessMemory.h"

#include "SilentSeams.h"
#include "ThreadCpu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kScans = 145000;

// The saved-data page's opening of the run under `programFolder`, as its list's double click opens it.
struct RunOpening {
    explicit RunOpening(const QString& programFolder) : folder(programFolder) {}

    bool opensWhole(OfflinePageState& page, int scans)
    {
        return openRecordedRun(folder, line, false, prompts, page, pacer) == RunOpeningResult::Opened &&
               page.run.scanCount() == scans;
    }

    const ProgramFolder folder;
    const RunListLine line{RunListLine::Kind::Run, QStringLiteral("  > 2024.0101\t ACQ00:00 \"long\""),
                           QStringLiteral("proj"), QStringLiteral("20240101_000000long")};
    NoPrompts prompts;
    NoWaitClock clock;
    LongWork work;
    LongWorkPacer pacer{clock, work};
};

struct GeneratedRun {
    QTemporaryDir dir;
    QString runFolder = dir.filePath(QStringLiteral("reports/proj/20240101_000000long"));
    qint64 bytes = writeLongW6Run(runFolder, kScans);
};

void BM_OpenRecordedW6Run(benchmark::State& state)
{
    static GeneratedRun r;
    RunOpening opening(r.dir.path());
    const long before = statusKb("VmRSS:");
    const bool peakReset = resetPeak();
    for (auto _ : state) {
        OfflinePageState page;
        if (!opening.opensWhole(page, kScans))
            state.SkipWithError("the run did not open whole");
        benchmark::DoNotOptimize(page.run.wellActivity.data());
    }
    state.SetBytesProcessed(state.iterations() * r.bytes);
    state.counters["peak_MB_above_start"] = peakReset ? double(statusKb("VmHWM:") - before) / 1024.0 : -1.0;
    state.counters["files_MB"] = double(r.bytes) / (1024.0 * 1024.0);
}

// A plain read of the same two files, line by line: what opening could cost at least.
double plainReadSeconds(const QString& runFolder)
{
    const double start = threadCpuSeconds();
    char line[4096];
    for (const char* name : {"/current_activity.txt", "/current_temperature.txt"}) {
        QFile f(runFolder + QLatin1String(name));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        while (f.readLine(line, sizeof line) > 0) {
        }
    }
    return threadCpuSeconds() - start;
}

// Opening against a plain read of the files, at 1,000, 10,000 and 100,000
// scans, in CPU time (the machine's other work left out): opening grows as
// the run does and stays within 10x of the read.
void BM_OpenAgainstPlainRead(benchmark::State& state)
{
    constexpr double kGoal = 10;
    const int scans = int(state.range(0));
    QTemporaryDir dir;
    const QString runFolder = dir.filePath(QStringLiteral("reports/proj/20240101_000000long"));
    const qint64 bytes = writeLongW6Run(runFolder, scans);
    RunOpening opening(dir.path());
    double openS = 1e30;
    double readS = 1e30;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            readS = std::min(readS, plainReadSeconds(runFolder));
            const double start = threadCpuSeconds();
            OfflinePageState page;
            if (!opening.opensWhole(page, scans)) {
                state.SkipWithError("the run did not open whole");
                return;
            }
            openS = std::min(openS, threadCpuSeconds() - start);
        }
    }
    state.counters["files_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["open_ms"] = openS * 1000;
    state.counters["read_ms"] = readS * 1000;
    state.counters["open/read"] = openS / readS;
    state.counters["goal"] = kGoal;
    std::printf("%6d scans: open %.1f ms, plain read %.2f ms, %.1fx (goal %.0fx)\n", scans, openS * 1000, readS * 1000,
                openS / readS, kGoal);
}

} // namespace

BENCHMARK(BM_OpenRecordedW6Run)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAgainstPlainRead)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(200000)->Arg(400000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
