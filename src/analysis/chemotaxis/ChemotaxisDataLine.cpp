/*
 * Reads one comma-separated data line of a chemotaxis file into a well grid and running region
 * sums. The second field sets the line's position; a line before the first data line or past the
 * grid is passed over, and text that is no number is reported in noNumber. Cells follow
 * firstDataPixel more fields, and each positive value goes whole into its cell and into the sums.
 */
#include "analysis/chemotaxis/ChemotaxisDataLine.h"

#include "core/NumberText.h"
#include "core/Rounding.h"

#include <QString>

#include <limits>
#include <string_view>

std::optional<double> chemotaxisFieldValue(QByteArrayView field)
{
    // Plain digits, the common case, without a text conversion.
    if (!field.isEmpty() && field.size() <= 15) {
        // At most fifteen digits stay below 2^63, so v cannot overflow.
        qint64 v = 0;
        bool digits = true;
        for (const char ch : field) {
            if (ch < '0' || ch > '9') {
                digits = false;
                break;
            }
            v = v * 10 + (ch - '0');
        }
        if (digits)
            return double(v);
    }
    return strictNumberValue(std::string_view(field.data(), size_t(field.size())));
}

ChemotaxisDataLineRead readChemotaxisDataLine(QByteArrayView line, const WellExtent& extent, int& position,
                                              WellGrid& grid, RegionSums& running)
{
    ChemotaxisDataLineRead read;
    const qsizetype first = line.indexOf(',');
    if (first < 0)
        return read;
    const qsizetype second = line.indexOf(',', first + 1);
    const QByteArrayView number = second < 0 ? line.sliced(first + 1) : line.sliced(first + 1, second - first - 1);
    const std::optional<double> value = chemotaxisFieldValue(number);
    if (!value) {
        read.noNumber = number.toByteArray();
        return read;
    }
    // A position outside 0 to int's maximum leaves position as an earlier line set it, since it is
    // kept by reference.
    if (*value >= 0 && *value <= std::numeric_limits<int>::max())
        position = int(*value); // position 0 is a position
    if (position < extent.firstDataLine)
        return read;
    // Example: firstDataLine 5 and position 7 give row 2.
    const int r = position - extent.firstDataLine;
    if (r >= grid.lines)
        return read;
    read.stored = true;
    if (second < 0)
        return read;

    qsizetype at = second;
    // With firstDataPixel 2, fields three and four are skipped and the first cell is field five.
    for (int skip = 0; skip < extent.firstDataPixel && at >= 0; ++skip)
        at = line.indexOf(',', at + 1);
    qint64 lineSum = 0;
    for (int c = 0; c <= extent.dataWidth && at >= 0 && c < grid.cells; ++c) {
        const qsizetype next = line.indexOf(',', at + 1);
        const QByteArrayView field = next < 0 ? line.sliced(at + 1) : line.sliced(at + 1, next - at - 1);
        at = next; // the line's last field is read too
        qint32& cell = grid.at(r, c);
        // A "-" cell is kept as -1 and added to no sum.
        if (field == QByteArrayView("-")) {
            cell = -1;
            continue;
        }
        const std::optional<double> v = chemotaxisFieldValue(field);
        if (!v) {
            // The pass ends here: nothing more of the file is used.
            read.stored = false;
            read.noNumber = field.toByteArray();
            return read;
        }
        // Zero, negative and NaN values all store 0 and add nothing.
        if (!(*v > 0)) {
            cell = 0;
            continue;
        }
        // Values at or past qint32's maximum are held to it; others round half to even, so 2.5
        // gives 2.
        const qint64 whole = *v >= std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max()
                                                                       : roundHalfEven(*v);
        cell = qint32(whole);
        lineSum += whole;
        addRegionCell(running, r, c, extent.dataLineCount, extent.dataWidth, whole);
    }
    addRegionLine(running, r, extent.dataLineCount, lineSum);
    return read;
}
