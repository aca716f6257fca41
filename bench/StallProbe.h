#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

// A 50 ms timer on the window's thread: how late its worst tick came, beside
// the 0.25 s goal.
class StallProbe {
public:
    static constexpr int kProbeMs = 50;
    static constexpr double kGoalS = 0.25;

    StallProbe()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kProbeMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = since_.elapsed();
            worstMs_ = std::max(worstMs_, now - lastMs_ - kProbeMs);
            lastMs_ = now;
            ++ticks_;
        });
    }
    void start()
    {
        since_.start();
        lastMs_ = 0;
        worstMs_ = 0;
        ticks_ = 0;
        timer_.start();
    }
    // The worst lateness so far, counting the wait for a tick still to come.
    double worstSeconds() const
    {
        const qint64 pending = since_.elapsed() - lastMs_ - kProbeMs;
        return double(std::max(worstMs_, pending)) / 1000.0;
    }
    int ticks() const { return ticks_; }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 lastMs_ = 0;
    qint64 worstMs_ = 0;
    int ticks_ = 0;
};

inline void reportStall(benchmark::State& state, const char* what, const StallProbe& probe, double seconds)
{
    state.counters["worst_stall_s"] = probe.worstSeconds();
    state.counters["goal_s"] = StallProbe::kGoalS;
    state.counters["measured_s"] = seconds;
    std::printf("%-34s worst stall %.3f s (goal %.2f s) over %.3f s, %d probe ticks\n", what, probe.worstSeconds(),
                StallProbe::kGoalS, seconds, probe.ticks());
}
