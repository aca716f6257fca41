#pragma once

class AdvancedFrameView;
class AdvancedPageFrames;
class AdvancedPageWork;

// "Transmit": the raw command console, a loop of the page's while its bytes
// go out and its reply comes in.
class AdvancedConsoleController {
public:
    AdvancedConsoleController(AdvancedPageWork& work, AdvancedPageFrames& frames, AdvancedFrameView& view);

    // cmd_transmit's procedure.
    void transmit();

private:
    AdvancedPageWork& work_;
    AdvancedPageFrames& frames_;
    AdvancedFrameView& view_;
};
