#include "plate/pixelsets/PixelFlagFile.h"

#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "plate/PlateLog.h"
#include "plate/pixelsets/PixelMask.h"

#include <optional>
#include <vector>

namespace {

constexpr int kLongestFlagFile = 1 + PixelMask::kCells * PixelMask::kCells + 2;
// A line, a pixel and a 16-bit value.
constexpr int kLongestFlagRow = 32;

} // namespace

QStringList pixelValueFileLines(const std::function<QString(int line, int pixel)>& valueAt)
{
    QStringList lines;
    lines.reserve(1 + PixelMask::kSensorLines * PixelMask::kSensorPixels);
    lines << kPixelFlagFileHeader;
    for (int line = 0; line < PixelMask::kSensorLines; ++line) {
        const QString linePrefix = QString::number(line) + QLatin1Char(',');
        for (int pixel = 0; pixel < PixelMask::kSensorPixels; ++pixel)
            lines << linePrefix + QString::number(pixel) + QLatin1Char(',') + valueAt(line, pixel);
    }
    return lines;
}

QStringList pixelFlagFileLines(const std::function<bool(int line, int pixel)>& enabledAt)
{
    const QString on = QStringLiteral("1");
    const QString off = QStringLiteral("0");
    return pixelValueFileLines([&](int line, int pixel) { return enabledAt(line, pixel) ? on : off; });
}

bool readPixelFlagRows(const QString& path, const std::function<void(const PixelFlagRow&)>& onRow)
{
    // Its heading and a row per cell of the grid at most; what lies beyond is no row.
    StoredFile file = readStoredFile(path, {kLongestFlagFile, kLongestFlagRow}, veldoPlateLog());
    std::vector<PixelFlagRow> rows;
    for (qsizetype i = 1; file.isSound() && i < file.lines().size(); ++i) {
        if (file.lines().at(i).isEmpty())
            continue;
        const std::optional<QStringList> fields = file.fields(i, 3);
        if (!fields)
            break;
        const std::optional<int> line = file.whole16(i, fields->at(0));
        const std::optional<int> pixel = file.whole16(i, fields->at(1));
        const std::optional<int> flag = file.whole16(i, fields->at(2));
        if (line && pixel && flag)
            rows.push_back(PixelFlagRow{*line, *pixel, *flag});
    }
    // Nothing of a damaged file is used: its rows go only once it is read whole.
    if (!file.isSound())
        return false;
    for (const PixelFlagRow& row : rows)
        onRow(row);
    return true;
}
