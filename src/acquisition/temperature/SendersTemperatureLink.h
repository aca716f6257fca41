#pragma once

#include "acquisition/temperature/LightIndicatorView.h"
#include "acquisition/temperature/TemperatureLink.h"

struct LinkContext;

// The main window's temperature and light commands: reads through the
// senders, everything that drives the stage through its owner, as `holder`.
class SendersTemperatureLink final : public TemperatureLink {
public:
    SendersTemperatureLink(LinkContext& ctx, StageOwner& owner, StageHolder& holder, int& pulseSecondsLeft,
                           LightIndicatorView& indicator)
        : ctx_(ctx), owner_(owner), holder_(holder), pulseSecondsLeft_(pulseSecondsLeft), indicator_(indicator)
    {
    }

    double readTemperature(int targetCode) override;
    double lastReading() const override;
    bool analogController() const override;
    void take(StagePart part, const QString& by, const QString& cause) override;
    void end(StagePart part, const QString& cause) override;
    void peltierHeat(int power) override;
    void peltierCool(int power) override;
    void peltierOff() override;
    void fanLevel(int level) override;
    void lightPulse(int level) override;

    StageOwner& owner() { return owner_; }

private:
    LinkContext& ctx_;
    StageOwner& owner_;
    StageHolder& holder_;
    int& pulseSecondsLeft_;  // the light pulse's countdown, kept by the window's state
    LightIndicatorView& indicator_;
};
