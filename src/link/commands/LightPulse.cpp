/*
 * Chooses the light check box caption and indicator colour from a level and the seconds left of
 * the pulse.
 */
#include "link/commands/LightPulse.h"

LightIndicator lightIndicatorFor(int level, int pulseSecondsLeft)
{
    if (level != 0)
        return {QString::number(pulseSecondsLeft), QColor(0, 0, 255)};
    return {QStringLiteral("Pulse"), QColor(255, 255, 255)};
}
