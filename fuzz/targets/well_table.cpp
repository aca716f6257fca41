// The well table (<code>_spc.dat): the table read from any file stays in its
// ranges, and a damaged one gives no well at all.
#include "FuzzFolder.h"

#include "plate/files/WellSpecFile.h"
#include "plate/geometry/PlateGeometry.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFolder& f = fuzzFolder();
    f.clear();
    const QByteArray input = inputBytes(data, size);
    f.put(QStringLiteral("config/w6_spc.dat"), input);

    auto table = std::make_unique<WellSpecTable>();
    const TableReadReport report = ReadWellSpecFile(f.folder(), QStringLiteral("w6"), *table);
    check(report.found, "the file was not found");
    check(report.rowsRead >= 0 && report.rowsSkipped >= 0, "negative counts");
    check(!report.read.isDamaged() || report.rowsRead == 0, "wells of a damaged table were read");
    for (int c = 0; c < kCameraCount; ++c)
        for (int k = 0; k < kSpcColumns; ++k)
            for (int w = 0; w < kSpcRows; ++w)
                check(table->spcDataIndex[c][k][w] >= 0 && table->spcDataIndex[c][k][w] <= kMaxDataIndex,
                      "a data index outside the tables");
    return 0;
}
