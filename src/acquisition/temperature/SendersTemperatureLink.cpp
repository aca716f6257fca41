#include "acquisition/temperature/SendersTemperatureLink.h"

#include "core/Globals.h"
#include "link/commands/TemperatureSenders.h"
#include "link/protocol/LinkContext.h"
#include "link/protocol/LinkState.h"

double SendersTemperatureLink::readTemperature(int targetCode)
{
    return SendTemperatureTarget(ctx_, owner_.linkState(), targetCode);
}

double SendersTemperatureLink::lastReading() const
{
    return owner_.linkState().lastTemperature;
}

bool SendersTemperatureLink::analogController() const
{
    // The second generation is always driven as a digital controller.
    return ctx_.globals.hardwareGeneration < 2 && owner_.linkState().analogController;
}

void SendersTemperatureLink::take(StagePart part, const QString& by, const QString& cause)
{
    owner_.take(ctx_, part, holder_, by, cause);
}

void SendersTemperatureLink::end(StagePart part, const QString& cause)
{
    owner_.end(ctx_, part, cause);
    // The light panel shows the light off, as the light sent at level 0 shows it.
    if (part == StagePart::Light)
        indicator_.showLightIndicator(lightIndicatorFor(0, 0));
}

void SendersTemperatureLink::peltierHeat(int power) { owner_.heat(ctx_, holder_, power, false); }

void SendersTemperatureLink::peltierCool(int power) { owner_.cool(ctx_, holder_, power, false); }

void SendersTemperatureLink::peltierOff() { owner_.driveOff(ctx_, holder_); }

void SendersTemperatureLink::fanLevel(int level) { owner_.fanLevel(ctx_, holder_, level); }

void SendersTemperatureLink::lightPulse(int level)
{
    const std::optional<LightIndicator> shown = owner_.light(ctx_, holder_, level, pulseSecondsLeft_);
    // A light lost meanwhile (a lost port, another holder) shows as its loss left it.
    if (shown && owner_.holds(StagePart::Light, holder_))
        indicator_.showLightIndicator(*shown);
}
