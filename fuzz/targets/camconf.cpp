// camconf.dat: any file gives six flags, a damaged one named once; written
// back they read the same and sound.
#include "FuzzFolder.h"

#include "plate/files/CamConf.h"
#include "support/RecordingPrompts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFolder& f = fuzzFolder();
    f.clear();
    const QString path = camConfPath(f.folder(), 0);
    FuzzFolder::writeBytes(path, inputBytes(data, size));
    RecordingPrompts prompts;
    const CameraFlags flags = ReadCamConf(path, prompts);
    check(prompts.messages.size() <= 1, "the file was named more than once");
    check(WriteCamConf(path, flags), "write failed");
    RecordingPrompts again;
    check(ReadCamConf(path, again) == flags && again.messages.isEmpty(), "the written flags read back differently");
    return 0;
}
