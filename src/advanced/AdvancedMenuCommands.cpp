#include "advanced/AdvancedMenuCommands.h"

#include "core/Globals.h"
#include "core/Prompts.h"

bool calibrateTemperatureOnPage(const Globals& globals, bool dummyMode, bool portOpen, Prompts& prompts,
                                double& formTempOffset)
{
    if (!dummyMode && !portOpen) {
        prompts.message(QStringLiteral("Operation not possible in OFFLINE Mode"));
        return false;
    }
    formTempOffset = globals.tempCalibration.offset;
    return true;
}

