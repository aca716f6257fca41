// chgroup.dat: any file gives wells and groups inside the tables, and the
// file written from what was read reads back to the same file.
#include "FuzzFolder.h"

#include "core/Globals.h"
#include "projects/WellGroupFile.h"
#include "support/RecordingPrompts.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFolder& f = fuzzFolder();
    f.clear();
    const QString project = QStringLiteral("p1");
    f.put(QStringLiteral("reports/p1/chgroup.dat"), inputBytes(data, size));

    // A damaged file is told in a box; the prompts only record it.
    RecordingPrompts prompts;
    // The tables are large; on the heap so the sanitizer sees each one's bounds.
    auto groups = std::make_unique<WellGroupTable>();
    LoadWellGroups(f.folder(), project, *groups, prompts);
    for (int well = 0; well < kWellSlots; ++well)
        check(groups->wellGroup[well] >= -1 && groups->wellGroup[well] < kWellSlots, "group outside the table");

    check(SaveWellGroups(f.folder(), project, *groups), "write failed");
    const QByteArray written = FuzzFolder::readBytes(f.path(QStringLiteral("reports/p1/chgroup.dat")));
    // Every line ends in CR LF, and no line read can hold a line end: the
    // header and a line a well, and the lines the load passed over kept
    // besides (one that names no well adds a line).
    check(written.count('\n') == written.count("\r\n"), "a line not ending in CR LF");
    check(written.count('\r') == written.count("\r\n"), "a line end inside a line");
    check(written.count('\n') >= 385, "fewer than the file's 385 lines");

    auto again = std::make_unique<WellGroupTable>();
    LoadWellGroups(f.folder(), project, *again, prompts);
    check(SaveWellGroups(f.folder(), project, *again), "second write failed");
    check(FuzzFolder::readBytes(f.path(QStringLiteral("reports/p1/chgroup.dat"))) == written,
          "the written chgroup.dat read back differently");
    return 0;
}
