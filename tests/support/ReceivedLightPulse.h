#pragma once

#include "lib/SimulatedInstrument.h"

#include <QtGlobal>

#include <chrono>
#include <optional>
#include <vector>

// A blue-light pulse as the instrument received it: the instrument's time, in
// ms of its clock, of the first light level other than 0 and of the first
// level 0 after it. Header-only: the executable that uses it links the simulator.
struct ReceivedLightPulse {
    std::optional<qint64> beganMs;
    std::optional<qint64> endedMs;

    bool ended() const { return endedMs.has_value(); }
    qint64 lengthMs() const { return *endedMs - *beganMs; }
};

// The pulse among the commands the instrument received from the `first` on
// (the blue light is the temperature command's sub-command 15).
inline ReceivedLightPulse receivedLightPulse(const SimulatedInstrument& sim, size_t first)
{
    constexpr quint8 kLetterT = 'T';
    constexpr quint8 kBlueLight = 15;
    const std::vector<SimCommand> commands = sim.receivedCommands();
    const std::vector<SimTimeSource::Time> times = sim.receiptTimes();
    ReceivedLightPulse pulse;
    for (size_t i = first; i < commands.size() && i < times.size() && !pulse.endedMs; ++i) {
        const SimCommand& c = commands[i];
        if (c.letter != kLetterT || c.a != kBlueLight)
            continue;
        const qint64 at = std::chrono::duration_cast<std::chrono::milliseconds>(times[i].time_since_epoch()).count();
        if (c.b != 0 && !pulse.beganMs)
            pulse.beganMs = at;
        else if (c.b == 0 && pulse.beganMs)
            pulse.endedMs = at;
    }
    return pulse;
}
