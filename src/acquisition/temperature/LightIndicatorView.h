#pragma once

struct LightIndicator;

// Where the light panel shows the indicator each switching of the light gives.
class LightIndicatorView {
public:
    virtual ~LightIndicatorView() = default;
    virtual void showLightIndicator(const LightIndicator& indicator) = 0;
};
