#pragma once

#include "acquisition/temperature/LightIndicatorView.h"
#include "acquisition/temperature/TemperatureLink.h"

struct LinkContext;
struct LinkState;
struct LightIndicator;

// The temperature and light commands through the instrument senders.
class SendersTemperatureLink final : public TemperatureLink {
public:
    SendersTemperatureLink(LinkContext& ctx, LinkState& state, int& pulseSecondsLeft, LightIndicatorView& indicator)
        : ctx_(ctx), state_(state), pulseSecondsLeft_(pulseSecondsLeft), indicator_(indicator) {}

    double readTemperature(int targetCode) override;
    double lastReading() const override;
    void peltierHeat(int power) override;
    void peltierCool(int power) override;
    void peltierOff() override;
    void fanLevel(int level) override;
    void lightPulse(int level) override;

private:
    LinkContext& ctx_;
    LinkState& state_;
    int& pulseSecondsLeft_;  // the light pulse's countdown, kept by the window's state
    LightIndicatorView& indicator_;
};
