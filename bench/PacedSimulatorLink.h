#pragma once

#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "lib/SimulatedInstrument.h"
#include "link/port/ModCOMM.h"
#include "link/port/PortNames.h"
#include "link/port/QtSerialDevice.h"

#include <QDir>
#include <QTemporaryDir>

#include "ThreadCpu.h"

#include <ctime>
#include <functional>
#include <memory>


// The simulated instrument behind COM1, paced at a real line's baud rate, and
// the program's port to it opened: what a benchmark of a transfer runs on.
struct PacedSimulatorLink {
    // Why the link could not be made (the benchmark skips with it); nullptr when open.
    const char* open(int baud, const std::function<void(InstrumentState&)>& setUp = {})
    {
        QDir().mkpath(dir.filePath(QStringLiteral("ports")));
        if (setUp)
            sim.updateState(setUp);
        sim.setPacing(baud);
        if (!sim.isReady() || !sim.linkAs(dir.filePath(QStringLiteral("ports/COM1"))))
            return "no pseudo-terminal";
        sim.start();
        comm = std::make_unique<ModCOMM>(PortMapping(ProgramFolder(dir.path())), QtSerialDevice::factory(), trafficClock);
        if (comm->CommOpen(1, QStringLiteral("COM1"), lineSettingsText(baud)) != 0)
            return "port did not open";
        comm->usePort(1);
        return nullptr;
    }

    QTemporaryDir dir;
    SimulatedInstrument sim;
    Globals globals;
    // Times the traffic trace would give its commands; the benches pause on their own clocks.
    SystemClock trafficClock;
    std::unique_ptr<ModCOMM> comm;
};
