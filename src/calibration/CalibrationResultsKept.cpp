#include "calibration/CalibrationResultsKept.h"

#include "calibration/CalibrationMessages.h"
#include "core/Console.h"
#include "link/port/ModCOMM.h"

bool keepsCalibrationResults(const ModCOMM& comm, Console& console)
{
    if (!comm.dummyMode())
        return true;
    console.setStatus(kDummyResultsNotKept);
    return false;
}
