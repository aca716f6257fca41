/*
 * Converts between well names such as "B12", zero-based row and column positions, and a well's
 * index in a PlateGrid. Column parsing works on both Qt and byte strings through one template.
 */
#include "plate/geometry/WellNumbering.h"

namespace {

// Past any plate's columns, far short of overflowing.
constexpr qsizetype kLongestColumnDigits = 4;

// `code(i)` is the character code at i of a name of n characters.
template <typename Code>
std::optional<int> columnDigits(qsizetype n, Code code)
{
    // Below 2 characters there is no digit; above 4 digits the name is refused, so column * 10
    // never overflows. "B12" has n 3 and gives column 12. The first character is never checked.
    if (n < 2 || n - 1 > kLongestColumnDigits)
        return std::nullopt;
    int column = 0;
    for (qsizetype i = 1; i < n; ++i) {
        // A character below '0' wraps to a huge unsigned value, so the single test against 9
        // rejects it too.
        const unsigned digit = unsigned(code(i)) - unsigned('0');
        if (digit > 9)
            return std::nullopt;
        column = column * 10 + int(digit);
    }
    return column;
}

} // namespace

std::optional<int> wellColumnOfName(QStringView name)
{
    return columnDigits(name.size(), [name](qsizetype i) { return name.at(i).unicode(); });
}

std::optional<int> wellColumnOfName(std::string_view name)
{
    return columnDigits(qsizetype(name.size()), [name](qsizetype i) { return uchar(name[std::size_t(i)]); });
}

QString wellName(int row, int column)
{
    // Rows map to the letters A to Z; the column is written one-based, so row 1, column 0 gives
    // "B1".
    if (row < 0 || row >= 26 || column < 0)
        return QString();
    return QChar(u'A' + row) + QString::number(column + 1);
}

std::optional<WellPosition> wellPosition(int index, const PlateGrid& grid)
{
    if (grid.isEmpty() || index < 0 || index >= grid.wells())
        return std::nullopt;
    // Indices run down each column first: with 8 rows, index 10 gives column 1, row 2, named "C2".
    return WellPosition{index / grid.rows, index % grid.rows};
}

QString wellNameOfIndex(int index, const PlateGrid& grid)
{
    const auto p = wellPosition(index, grid);
    return p ? wellName(p->row, p->column) : QString();
}
