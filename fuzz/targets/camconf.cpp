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
    const CamConfRead read = ReadCamConf(path, prompts);
    check(prompts.messages.size() <= 1, "the file was named more than once");
    check(read.told == prompts.messages.value(0), "what start-up traces is not what the box said");
    check(WriteCamConf(path, read.enabled), "write failed");
    RecordingPrompts again;
    const CamConfRead back = ReadCamConf(path, again);
    check(back.enabled == read.enabled && again.messages.isEmpty() && back.told.isEmpty(),
          "the written flags read back differently");
    return 0;
}
