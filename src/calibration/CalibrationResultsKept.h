#pragma once

class Console;
class ModCOMM;

// Dummy mode's frames are random bytes: what a calibration or a lighting round
// makes of them is shown, never written over the instrument's calibration
// files. False in dummy mode, once the status has said the results are not kept.
bool keepsCalibrationResults(const ModCOMM& comm, Console& console);
