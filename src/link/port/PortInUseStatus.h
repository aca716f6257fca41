#pragma once

#include <QString>

class ModCOMM;

// The status line once the instrument's port is open: "OK. Connected to VELDO
// SN" and the serial number of the unit, as start-up names it.
QString connectedToUnitStatus(int serialNumber);

// The status line once a page opened or closed the port in use: the unit as
// start-up names it, or "COMPORT closed".
QString portInUseStatus(const ModCOMM& comm, int serialNumber);
