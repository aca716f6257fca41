#include "link/port/PortInUseStatus.h"

#include "link/port/ModCOMM.h"
#include "link/port/PortNames.h"

QString portInUseStatus(const ModCOMM& comm)
{
    if (!comm.portOpen())
        return QStringLiteral("COMPORT closed");
    return QStringLiteral("OK. Connected to ") + comDeviceName(comm.commPort());
}
