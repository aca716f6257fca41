#pragma once

class StopToken;
struct LinkContext;

// Whether a calibration or a lighting round writes what it made. Not once
// `procedure` was stopped (STOP, a closing window, its port closed or lost),
// whose owner tells why: what it made may come from frames that never came.
// Not in dummy mode with an instrument known (serial number not 0), once the
// status has said the results are not kept: dummy frames are random bytes,
// never written over an instrument's calibration files. With no instrument
// known, the folder `config` holds no instrument's calibration, and a dummy
// run needs the mapping there.
bool keepsCalibrationResults(const LinkContext& ctx, const StopToken& procedure);
