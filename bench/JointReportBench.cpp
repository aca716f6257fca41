// The joint report of 3 and 10 w6 runs of 1,000, 10,000 and 100,000 scans,
// against opening the same runs on the saved-data page, in CPU time of the
// window's thread: the joint table (each run's adjusted_activity.txt read once)
// at most twice the opening, the report from the table (ScanTime) at most the
// opening.
#include "analysis/OfflineRunOpening.h"
#include "core/LongWorkPacer.h"
#include "reporting/JointRebin.h"
#include "reporting/JointTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LongRecordedRun.h"
#include "SilentSeams.h"
#include "ThreadCpu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

// Both goals are ratios of CPU time against the opening of the same runs, not absolute times.
constexpr double kTableGoal = 2.0;
constexpr double kReportGoal = 1.0;

// Keeps the written report from being opened on the desktop.
class NoOpener final : public DesktopOpener {
public:
    bool open(const QString&) override { return true; }
};

// The run number is padded to two digits: run 3 gives "20240101_0003run" and run 12 gives
// "20240101_0012run".
QString runName(int run) { return QStringLiteral("20240101_00%1run").arg(run, 2, 10, QLatin1Char('0')); }

// One project of `runs` equal runs; the first is written, the others are links to its files.
struct JointRuns {
    QTemporaryDir dir;
    QString project = dir.filePath(QStringLiteral("reports/proj"));
    bool written = false;

    // Only run 0 is generated. writeLongW6Run returning zero or less leaves `written` false.
    JointRuns(int scans, int runs)
    {
        const QString first = project + QLatin1Char('/') + runName(0);
        if (writeLongW6Run(first, scans) <= 0)
            return;
        // The joint report reads the run as the evaluation adjusted it: rows of the same form.
        if (!QFile::copy(first + QStringLiteral("/current_activity.txt"), first + QStringLiteral("/adjusted_activity.txt")))
            return;
        // The other runs get POSIX hard links to run 0's four files, so every run reads the same
        // bytes without writing the data again. Any link failure leaves `written` false.
        for (int r = 1; r < runs; ++r) {
            const QString folder = project + QLatin1Char('/') + runName(r);
            QDir().mkpath(folder);
            for (const char* name : {"subpj.dat", "current_activity.txt", "current_temperature.txt", "adjusted_activity.txt"}) {
                const QByteArray from = (first + QLatin1Char('/') + QLatin1String(name)).toLocal8Bit();
                const QByteArray to = (folder + QLatin1Char('/') + QLatin1String(name)).toLocal8Bit();
                if (::link(from.constData(), to.constData()) != 0)
                    return;
            }
        }
        written = true;
    }
};

// The least CPU time of a few rounds of `work`.
double leastCpu(int rounds, const std::function<bool()>& work)
{
    // The least of the rounds is kept, dropping rounds slowed by other work. One failed round
    // returns -1 at once.
    double least = 1e30;
    for (int i = 0; i < rounds; ++i) {
        // Thread CPU time counts only this thread. Waiting and other threads' work are left out.
        const double start = threadCpuSeconds();
        if (!work())
            return -1;
        least = std::min(least, threadCpuSeconds() - start);
    }
    return least;
}

void BM_JointReportAgainstOpening(benchmark::State& state)
{
    const int scans = int(state.range(0));
    const int runs = int(state.range(1));
    const JointRuns jointRuns(scans, runs);
    if (!jointRuns.written) {
        state.SkipWithError("the runs could not be written");
        return;
    }
    const ProgramFolder folder(jointRuns.dir.path());
    NoPrompts prompts;
    NoWaitClock clock;
    NoOpener opener;
    // Runs of 100,000 scans get one round and smaller runs get three.
    const int rounds = scans >= 100000 ? 1 : 3;

    // Entry 0 is the project's unselected header line, and entry r + 1 is run r's selected line.
    // The opening below relies on that offset.
    std::vector<JointListEntry> entries{{QStringLiteral("+proj\tproj"), false}};
    for (int r = 0; r < runs; ++r)
        entries.push_back({QStringLiteral("  > 2024.0101\t ACQ00:%1 \"run\"").arg(r, 2, 10, QLatin1Char('0')), true});

    for (auto _ : state) {
        // Each run is opened with a fresh page state and pacer. Any result other than Opened, or a
        // scan count differing from `scans`, fails the round.
        const double opening = leastCpu(rounds, [&] {
            for (int r = 0; r < runs; ++r) {
                LongWork work;
                LongWorkPacer pacer(clock, work);
                OfflinePageState page;
                const RunListLine line{RunListLine::Kind::Run, entries[std::size_t(r) + 1].text, QStringLiteral("proj"),
                                       runName(r)};
                if (openRecordedRun(folder, line, false, prompts, page, pacer) != RunOpeningResult::Opened ||
                    page.run.scanCount() != scans)
                    return false;
            }
            return true;
        });
        JointTableResult table;
        // `table` keeps the last round's result. Its file path is what the report reads below.
        const double tableCpu = leastCpu(rounds, [&] {
            table = writeJointTable(folder, entries, false, clock.now());
            return table.written && table.runs == runs;
        });
        // The same table written with the flag set to true, timed separately as the outliers
        // figure.
        const double outliersCpu = leastCpu(rounds, [&] { return writeJointTable(folder, entries, true, clock.now()).written; });
        ReportChoices choices;
        const JointReportContext context{table.filePath, jointRuns.project, clock.now()};
        const double reportCpu = leastCpu(rounds, [&] {
            return generateJointReport(choices, context, prompts, opener).status == ReportResult::Status::Written;
        });
        // Opening must be above zero, since it divides every ratio below.
        if (opening <= 0 || tableCpu < 0 || outliersCpu < 0 || reportCpu < 0) {
            state.SkipWithError("a step failed");
            return;
        }
        // Six wells a scan in w6: 1,000 scans of 3 runs gives 18,000 lines.
        const double lines = double(scans) * 6 * runs;
        state.counters["open_us/line"] = opening * 1e6 / lines;
        state.counters["table_us/line"] = tableCpu * 1e6 / lines;
        state.counters["table/open"] = tableCpu / opening;
        state.counters["table_goal"] = kTableGoal;
        state.counters["outliers/open"] = outliersCpu / opening;
        state.counters["report/open"] = reportCpu / opening;
        state.counters["report_goal"] = kReportGoal;
        std::printf("%6d scans x %2d runs: open %.3f s, table %.3f s (%.2fx, goal %.0fx), with outliers %.3f s "
                    "(%.2fx), report %.3f s (%.2fx, goal %.0fx)\n",
                    scans, runs, opening, tableCpu, tableCpu / opening, kTableGoal, outliersCpu, outliersCpu / opening,
                    reportCpu, reportCpu / opening, kReportGoal);
    }
}

} // namespace

// ArgsProduct yields six cases, each scan count with 3 and with 10 runs.
BENCHMARK(BM_JointReportAgainstOpening)
    ->ArgsProduct({{1000, 10000, 100000}, {3, 10}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Nothing here draws, so the plain benchmark main is used with no Qt application.
BENCHMARK_MAIN();
