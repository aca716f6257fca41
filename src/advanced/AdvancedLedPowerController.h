#pragma once

class AdvancedLedPowerView;
class AdvancedPageWork;

// "Apply" and "All": every LED at the power of "led power:", one LED after
// the other (a loop of the page's, a click meanwhile run between two LEDs) or
// all in one command.
class AdvancedLedPowerController {
public:
    AdvancedLedPowerController(AdvancedPageWork& work, AdvancedLedPowerView& view);

    // cmd_ledpower's procedure.
    void applyToEachLed();
    // cmd_ledpowerall's procedure.
    void sendToAllLeds();

private:
    AdvancedPageWork& work_;
    AdvancedLedPowerView& view_;
};
