#include "calibration/CalibrationResultsKept.h"

#include "calibration/CalibrationMessages.h"
#include "core/Console.h"
#include "link/port/ModCOMM.h"

bool keepsCalibrationResults(const ModCOMM& comm, int serialNumber, Console& console)
{
    if (!comm.dummyMode() || serialNumber == 0)
        return true;
    console.setStatus(kDummyResultsNotKept);
    return false;
}
