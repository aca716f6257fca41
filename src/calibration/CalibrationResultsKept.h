#pragma once

class Console;
class ModCOMM;

// Dummy mode's frames are random bytes: what a calibration or a lighting round
// makes of them is shown, never written over an instrument's calibration files.
// False in dummy mode with an instrument known (serial number not 0), once the
// status has said the results are not kept. With none, the folder `config`
// holds no instrument's calibration, and a dummy run needs the mapping there.
bool keepsCalibrationResults(const ModCOMM& comm, int serialNumber, Console& console);
