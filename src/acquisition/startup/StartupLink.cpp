/*
 * Brings the link up at start-up. startLink switches dummy mode off and installs the port-lost
 * handler before the search, so a loss during the search is caught; then it searches and shows
 * startupLinkStatus's verdict.
 */
#include "acquisition/startup/StartupLink.h"

#include "link/protocol/LinkState.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "link/port/ModCOMM.h"
#include "link/port/PortInUseStatus.h"
#include "link/protocol/SendSteps.h"

#include <stdexcept>

QString startupLinkStatus(const Globals& globals, const ModCOMM& comm, const LinkState& state)
{
    if (state.offlineMode)
        return QStringLiteral("Offline Mode");
    // Offline is checked first, so offline mode reads "Offline Mode" whether a port is open or
    // not.
    if (!comm.portOpen())
        return kPortLostText; // found, then lost during start-up
    return connectedToUnitStatus(globals.serialNumber);
}

void startLink(PortSearchContext& search, std::function<void()> lost)
{
    if (!lost)
        throw std::invalid_argument("the link needs what a lost port stops first");
    search.link.comm.setDummyMode(false);
    // From now on a lost instrument is told in the window's status line.
    Console& console = search.link.console;
    // Runs lost before setting the status, so the lost-port text is the last status shown.
    search.link.comm.setPortLostHandler([&console, lost = std::move(lost)](int) {
        lost();
        console.setStatus(kPortLostText);
    });
    OpenComPort(search);
    search.link.console.setStatus(startupLinkStatus(search.link.globals, search.link.comm, search.state));
}
