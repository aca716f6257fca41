// The raw export of a run's lastread00.csv (SaveRawData ticked: every
// evaluation appended) into bmp_last/1.csv, against a plain read of the same
// file: what checking every exported pixel costs.
// VELDO_RAWEXPORT_MB sets the file's size (default 64).
#include "analysis/sequence/RawExport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Evaluations of one window of 60 lines of 60 pixels, eleven samples each: a
// scan and time line, the pixel rows (a row label, its position, then each
// sample after ",,,"; "-" outside the well, differences of the samples after
// the first), the temperature.
struct GeneratedLastRead {
    QTemporaryDir dir;
    qint64 bytes = 0;

    GeneratedLastRead()
    {
        const char* mb = std::getenv("VELDO_RAWEXPORT_MB");
        const qint64 target = qint64(mb ? std::atol(mb) : 64) * 1024 * 1024;
        QFile f(dir.filePath("lastread00.csv"));
        if (!f.open(QIODevice::WriteOnly))
            return;
        for (int scan = 0; bytes < target; ++scan) {
            QByteArray block = "scan," + QByteArray::number(scan) + "\r\ntime[m],\"" +
                               QByteArray::number(scan * 0.1, 'f', 1) + "\"\r\n";
            for (int line = 0; line < 60; ++line) {
                block += "A1," + QByteArray::number(line);
                for (int sample = 0; sample < 11; ++sample) {
                    block += ",,";
                    for (int pixel = 0; pixel < 60; ++pixel) {
                        const int dx = pixel - 30, dy = line - 30;
                        if (dx * dx + dy * dy > 900)
                            block += ",-";
                        else
                            block += ',' + QByteArray::number(sample == 0 ? (line * 7 + pixel * 13) % 200
                                                                          : (scan + pixel) % 9 - 4);
                    }
                }
                block += "\r\n";
            }
            block += "\r\nTemperature,20.5\r\n";
            f.write(block);
            bytes += block.size();
        }
    }
};

GeneratedLastRead& lastRead()
{
    static GeneratedLastRead run;
    return run;
}

void BM_PlainRead(benchmark::State& state)
{
    GeneratedLastRead& run = lastRead();
    for (auto _ : state) {
        QFile f(run.dir.filePath("lastread00.csv"));
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no file");
            return;
        }
        qint64 total = 0;
        while (!f.atEnd())
            total += f.read(1 << 20).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * run.bytes);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_RawExport(benchmark::State& state)
{
    GeneratedLastRead& run = lastRead();
    for (auto _ : state) {
        if (!(exportRawSamples(run.dir.path()) == RawExportResult::Written)) {
            state.SkipWithError("the export was not written");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * run.bytes);
}
BENCHMARK(BM_RawExport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
