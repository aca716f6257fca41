#pragma once

#include "core/ProgramFolder.h"
#include "link/port/ModCOMM.h"
#include "link/port/PortMapping.h"

// The serial module of a computer without serial ports: no port ever opens, so
// every command answers as on a closed port and a search finds nothing.
inline ModCOMM portlessComm(const ProgramFolder& folder, const Clock& clock)
{
    return ModCOMM(PortMapping(folder), SerialDeviceFactory{}, clock);
}
