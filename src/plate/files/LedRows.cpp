#include "plate/files/LedRows.h"

#include "plate/PlateLog.h"

namespace {

constexpr int kHeaderLines = 2;
// Rows may come in any order and an LED may have two: room for each LED twice.
constexpr int kLongestLedFile = kHeaderLines + 2 * kLedCount + 2;
// A few whole numbers; the layout files' first lines are the longest.
constexpr int kLongestLedLine = 128;

// A row's values; nothing for a row outside the LEDs or, with the file then
// damaged, for a row that is no row of numbers.
std::optional<std::vector<int>> rowValues(StoredFile& file, qsizetype index, int fieldCount, int ledField)
{
    const std::optional<QStringList> fields = file.fields(index, fieldCount);
    if (!fields)
        return std::nullopt;
    std::vector<double> numbers;
    for (int i = 0; i < fieldCount; ++i) {
        const std::optional<double> v = file.number(index, fields->at(i));
        if (!v)
            return std::nullopt;
        numbers.push_back(*v);
    }
    const double led = numbers.at(static_cast<size_t>(ledField));
    if (led < 0 || led > kLedCount - 1)
        return std::nullopt;
    std::vector<int> values;
    values.reserve(numbers.size());
    for (int i = 0; i < fieldCount; ++i) {
        const std::optional<int> whole = file.whole16(index, fields->at(i));
        if (!whole)
            return std::nullopt;
        values.push_back(*whole);
    }
    return values;
}

} // namespace

LedRows readLedRows(const QString& path, int fieldCount, int ledField)
{
    StoredFile file = readStoredFile(path, {kLongestLedFile, kLongestLedLine}, veldoPlateLog());
    LedRows result;
    for (qsizetype i = kHeaderLines; file.isSound() && i < file.lines().size(); ++i) {
        if (file.lines().at(i).trimmed().isEmpty())
            continue;
        if (std::optional<std::vector<int>> values = rowValues(file, i, fieldCount, ledField))
            result.rows.push_back(std::move(*values));
        else if (file.isSound())
            ++result.skipped;
    }
    result.read = file.result();
    if (!file.isSound()) {
        result.rows.clear();
        result.skipped = 0;
    }
    return result;
}
