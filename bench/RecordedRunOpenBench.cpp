// Opening a recorded w6 run of 145,000 scans on the saved-data page: its
// current_activity.txt and current_temperature.txt read into the page's
// tables. Bounds: under 1 s and under 100 MB.
#include "analysis/OfflineRunOpening.h"
#include "core/LongWorkPacer.h"
#include "core/Prompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LongRecordedRun.h"
#include "ProcessMemory.h"

#include "SilentSeams.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kScans = 145000;

struct GeneratedRun {
    QTemporaryDir dir;
    QString runFolder = dir.filePath(QStringLiteral("reports/proj/20240101_000000long"));
    qint64 bytes = writeLongW6Run(runFolder, kScans);
};

void BM_OpenRecordedW6Run(benchmark::State& state)
{
    static GeneratedRun r;
    const ProgramFolder folder(r.dir.path());
    const RunListLine line{RunListLine::Kind::Run, QStringLiteral("  > 2024.0101\t ACQ00:00 \"long\""),
                           QStringLiteral("proj"), QStringLiteral("20240101_000000long")};
    NoPrompts prompts;
    NoWaitClock clock;
    LongWork work;
    LongWorkPacer pacer(clock, work);
    const long before = statusKb("VmRSS:");
    const bool peakReset = resetPeak();
    for (auto _ : state) {
        OfflinePageState page;
        QString runFolder;
        if (openRecordedRun(folder, line, false, prompts, page, runFolder, pacer) != RunOpeningResult::Opened ||
            page.run.scanCount() != kScans)
            state.SkipWithError("the run did not open whole");
        benchmark::DoNotOptimize(page.run.wellActivity.data());
    }
    state.SetBytesProcessed(state.iterations() * r.bytes);
    state.counters["peak_MB_above_start"] = peakReset ? double(statusKb("VmHWM:") - before) / 1024.0 : -1.0;
    state.counters["files_MB"] = double(r.bytes) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_OpenRecordedW6Run)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
