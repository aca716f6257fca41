/*
 * Decides whether a calibration writes its results: never after a stop, yes outside dummy mode or
 * with serial number 0, otherwise no, after setting the status.
 */
#include "calibration/CalibrationResultsKept.h"

#include "calibration/CalibrationMessages.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/StopToken.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/LinkContext.h"

bool keepsCalibrationResults(const LinkContext& ctx, const StopToken& procedure)
{
    if (procedure.stopRequested())
        return false;
    if (!ctx.comm.dummyMode() || ctx.globals.serialNumber == 0)
        return true;
    ctx.console.setStatus(kDummyResultsNotKept);
    return false;
}
