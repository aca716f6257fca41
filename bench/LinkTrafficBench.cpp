#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "link/LinkLog.h"
#include "link/port/ModCOMM.h"
#include "link/port/RawPortWrites.h"
#include "link/protocol/CommandFrame.h"

#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

// One exchange through the serial module, as a sender makes it: a five-byte
// frame written, its three-byte reply read, its line ended. The device answers
// from memory, so what is measured is the module's own work, with the traffic
// trace ("veldo.link.traffic") off, as every user runs, and on. Reported: the
// time an exchange takes and how often it read the program's clock (the time
// of day, which only a traffic line shows).
namespace {

// Answers every write with a reply of three bytes, at once.
class EchoDevice final : public SerialDevice {
public:
    bool open(const QString&) override { return true; }
    bool setQueueSizes(int, int) override { return true; }
    bool purge() override
    {
        waiting_.clear();
        return true;
    }
    bool setTimeouts(const CommTimeouts&) override { return true; }
    bool currentSettings(SerialSettings&) override { return true; }
    bool applySettings(const SerialSettings&) override { return true; }
    qint64 read(QByteArray& data, int maxBytes) override
    {
        data = waiting_.first(std::min<qsizetype>(maxBytes, waiting_.size()));
        waiting_.remove(0, data.size());
        return data.size();
    }
    qint64 write(const QByteArray& data) override
    {
        waiting_ += QByteArrayLiteral("T\x01\x90");
        return data.size();
    }
    bool close() override { return true; }
    qint32 lastErrorCode() const override { return 0; }
    quint32 takeLineErrorFlags() override { return 0; }

private:
    QByteArray waiting_;
};

// The system's clock, counting how often the time of day is asked.
class CountingClock final : public Clock {
public:
    QDateTime now() const override
    {
        ++reads;
        return system_.now();
    }
    qint64 elapsedMs() const override { return system_.elapsedMs(); }
    void sleepMs(int) override {}
    void processEvents() override {}

    mutable qint64 reads = 0;

private:
    SystemClock system_;
};

// What a user switched on reaches nobody here: the lines are made and dropped.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

void BM_Exchange(benchmark::State& state)
{
    const bool traced = state.range(0) != 0;
    QLoggingCategory::setFilterRules(traced ? QStringLiteral("veldo.link.traffic=true") : QString());
    const QtMessageHandler previous = qInstallMessageHandler(dropMessage);
    CountingClock clock;
    {
        ModCOMM comm(PortMapping(ProgramFolder(QString())), [] { return std::make_unique<EchoDevice>(); }, clock);
        if (comm.CommOpen(1, QStringLiteral("COM1"), QStringLiteral("baud=115200 parity=N data=8 stop=1")) != 0) {
            state.SkipWithError("the port did not open");
            return;
        }
        // Alternating commands, so that the trace has no run of one line to fold.
        const QByteArray frames[] = {makeCommandFrame('N', 0, 0)->toByteArray(),
                                     makeCommandFrame('G', 1, 44)->toByteArray()};
        QByteArray reply;
        qint64 exchanges = 0;
        for (auto _ : state) {
            RawPortWrites::CommWrite(comm, 1, frames[exchanges++ % 2]);
            if (comm.CommRead(1, reply, 3) != 3) {
                state.SkipWithError("no reply");
                break;
            }
            comm.endExchange(1);
            benchmark::DoNotOptimize(reply);
        }
        state.counters["clock_reads/exchange"] = double(clock.reads) / double(std::max<qint64>(exchanges, 1));
        comm.CommClose(1);
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
}

BENCHMARK(BM_Exchange)->ArgName("traffic_traced")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
