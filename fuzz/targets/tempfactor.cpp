// tempfactor.dat: any file gives a usable calibration, and the one taken is
// written back and read again unchanged.
#include "FuzzFolder.h"

#include "core/Globals.h"
#include "plate/files/TempFactorFile.h"
#include "support/RecordingConsole.h"
#include "support/RecordingPrompts.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFolder& f = fuzzFolder();
    // Empties the shared folder so that no file left by an earlier input is read with this one.
    f.clear();
    Globals globals;
    f.put(QStringLiteral("config/tempfactor.dat"), inputBytes(data, size));
    RecordingConsole console;
    RecordingPrompts prompts;
    ReadTempFactor(f.folder(), globals, console, prompts);
    // Copied before the write, so the round trip compares against what the first read gave.
    const TempCalibration read = globals.tempCalibration;
    check(std::isfinite(read.offset) && std::isfinite(read.slope), "calibration not finite");

    check(WriteTempFactorFile(f.folder(), globals.serialNumber, globals.tempCalibration), "write failed");
    // A fresh Globals, so the second read cannot see the first read's values.
    Globals again;
    RecordingPrompts prompts2;
    ReadTempFactor(f.folder(), again, console, prompts2);
    const TempCalibration reread = again.tempCalibration;
    // Only the second read must give no message; the fuzzed input itself may be refused.
    check(prompts2.messages.isEmpty(), "the written file was refused");
    // The values need only agree within 0.01, not exactly.
    check(std::fabs(reread.offset - read.offset) < 0.01 && std::fabs(reread.slope - read.slope) < 0.01,
          "the written calibration read back differently");
    return 0;
}
