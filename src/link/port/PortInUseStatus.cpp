/*
 * Builds the status-line text for the instrument port: the connected unit with its serial number,
 * or that the port is closed.
 */
#include "link/port/PortInUseStatus.h"

#include "link/port/ModCOMM.h"

QString connectedToUnitStatus(int serialNumber)
{
    return QStringLiteral("OK. Connected to VELDO SN") + QString::number(serialNumber);
}

QString portInUseStatus(const ModCOMM& comm, int serialNumber)
{
    if (!comm.portOpen())
        return QStringLiteral("COMPORT closed");
    return connectedToUnitStatus(serialNumber);
}
