/*
 * Reads the internal-reference factor sections from the instrument's flash, one per plate format,
 * and writes each section found as "intfactor_<format>.dat" in the unit folder named by the serial
 * suffix. A FlashReaderRun does the reading, the writing and the final outcome. A section that
 * run.read does not return is skipped, and a write that fails stops the whole read-back.
 */
#include "flash/FlashReaderRun.h"
#include "flash/FlashReaders.h"

#include "core/NumberText.h"
#include "plate/geometry/PlateFormat.h"
#include "plate/geometry/WellNumbering.h"

#include <array>

namespace {

const FlashReaderTexts kTexts{
    QStringLiteral("Internal REF Calibration not found at VELDO memory"),
    QStringLiteral("Error reading Internal REF Calibration from VELDO equipment memory"),
};

// The plate format of each section of intFactorSections(), in its order.
const std::array<const char*, 3> kFormats{"w6", "p35", "w24"};

// A factor byte is the factor times 100.
QStringList factorFileLines(const QString& timeLine, const QString& code, const QByteArray& data)
{
    const PlateGrid grid = plateGrid(code);
    QString names = QStringLiteral("well");
    QString factors = QStringLiteral("mult_factor");
    for (int well = 0; well < grid.wells(); ++well) {
        names += QLatin1Char(' ') + wellNameOfIndex(well, grid);
        // A byte is read unsigned, so byte 150 gives 1.5, formatted "1.50", and byte 255 gives
        // "2.55"; the grid's well count sets how many bytes are read.
        factors += QLatin1Char(' ')
            + formatNumber(static_cast<quint8>(data.at(well)) / 100.0, QStringLiteral("0.00"));
    }
    return {timeLine, names, factors};
}

} // namespace

FlashReadBack ReadIntFactorFromFlash(LinkContext& ctx, const ProgramFolder& folder, const QString& serialSuffix,
                              FlashWriteFailureTold told)
{
    FlashReaderRun run(ctx, folder, unitFolderFromSuffix(serialSuffix), kTexts, told);
    const std::vector<FlashSection>& sections = intFactorSections();
    // kFormats[i] names the format of sections[i], so the two lists must keep the same order and
    // length.
    for (size_t i = 0; i < sections.size(); ++i) {
        const std::optional<QByteArray> joined = run.read(sections[i]);
        if (!joined)
            continue;
        const QString code = QLatin1String(kFormats[i]);
        if (!run.write(QStringLiteral("intfactor_") + code + QStringLiteral(".dat"),
                       factorFileLines(run.readingTimeLine(), code, flashSectionData(*joined))))
            return run.stop();
    }
    return run.finish();
}
