/*
 * Opens and closes instrument ports through the ModCOMM module. The port in use is recorded with
 * usePort and markPortClosed, and each change is announced through tellPortInUseChanged. Closing
 * defers to the link guard: while an exchange holds the link, the exchange is asked to stop and
 * the close is queued until the guard is free.
 */
#include "link/port/PortOwner.h"

#include "link/port/ModCOMM.h"
#include "link/port/PortNames.h"

qint32 openPort(ModCOMM& comm, int port, int baudRate)
{
    const qint32 result = comm.CommOpen(port, comDeviceName(port), lineSettingsText(baudRate));
    if (result != 0)
        comm.CommClose(port);
    return result;
}

void closePort(ModCOMM& comm, int port) { comm.CommClose(port); }

qint32 openPortInUse(ModCOMM& comm, int port, int baudRate)
{
    const qint32 result = openPort(comm, port, baudRate);
    if (result == 0) {
        comm.usePort(port);
        comm.tellPortInUseChanged(PortInUseChange::Opened);
    }
    return result;
}

namespace {

void closeNow(ModCOMM& comm)
{
    // Read before markPortClosed, so that Closed is announced only when a port really was open.
    const bool wasOpen = comm.portOpen();
    comm.markPortClosed();
    // Port 0 was never opened: nothing to close, no failure to record.
    if (comm.commPort() != 0)
        closePort(comm, comm.commPort());
    if (wasOpen)
        comm.tellPortInUseChanged(PortInUseChange::Closed);
}

} // namespace

void closePortInUse(ModCOMM& comm)
{
    LinkGuard& guard = comm.guard();
    if (guard.held()) {
        guard.requestStop();
        guard.whenFree([&comm] { closeNow(comm); });
        return;
    }
    closeNow(comm);
}

qint32 reopenPortInUse(ModCOMM& comm, int baudRate)
{
    const int port = comm.commPort();
    closePortInUse(comm);
    // The queued close has not run yet, so opening now would race it.
    if (comm.guard().held())
        return ModCOMM::kLinkBusy; // the close waits for the running exchange
    return openPortInUse(comm, port, baudRate);
}
