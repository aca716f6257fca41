#pragma once

class Prompts;

// The page's "Calibrate" of its temperature calibration menu. Offline without
// dummy mode it shows "Operation not possible in OFFLINE Mode" and returns
// false; otherwise it does nothing more: the page has no calibration panel to
// open, and it converts with the factors in force (Globals::tempCalibration).
bool calibrateTemperatureOnPage(bool dummyMode, bool portOpen, Prompts& prompts);

