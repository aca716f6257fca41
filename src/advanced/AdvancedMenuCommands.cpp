/*
 * Gates the page's temperature calibration: allowed in dummy mode or with the port open.
 */
#include "advanced/AdvancedMenuCommands.h"

#include "core/Prompts.h"

bool calibrateTemperatureOnPage(bool dummyMode, bool portOpen, Prompts& prompts)
{
    if (!dummyMode && !portOpen) {
        prompts.message(QStringLiteral("Operation not possible in OFFLINE Mode"));
        return false;
    }
    return true;
}

