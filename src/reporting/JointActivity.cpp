/*
 * Turns a run file of accumulated per-well counts into per-time-point activities and damps
 * outliers with a running median. readTimePoints walks the lines through forEachJointLine, stores
 * each row's count at its well's index, and when the grid's last well arrives emits one time point
 * as the difference from the previous point's counts. The first damage found stops the reading and
 * empties the result. removeOutliers takes its medians, through MedianOfWindow, from an unchanged
 * copy of the points.
 */
#include "reporting/JointActivity.h"

#include "core/LongWorkPacer.h"
#include "core/NumberText.h"
#include "core/StoredFile.h"
#include "core/Rounding.h"
#include "reporting/JointText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

// Counts far beyond any run are held rather than overflowing.
std::int64_t wholeCount(double value)
{
    // 9e15 stays under 2^53, so the clamped value is an exact whole number that fits in int64; a
    // non-finite value counts 0.
    constexpr double kLimit = 9.0e15;
    if (!std::isfinite(value))
        return 0;
    return roundHalfEven(std::clamp(value, -kLimit, kLimit));
}

// The index of a well name ("B3", double quotes anywhere in it dropped) on the grid; -1 off the grid.
int wellIndexOfName(std::string_view quoted, const PlateGrid& grid)
{
    // Example on an 8-row, 12-column grid: "B3" gives row 1, column 3 and index (3-1)*8+1 = 17.
    // Only upper-case letters are read, and size counts characters other than quotes, so a name
    // without a digit fails.
    int size = 0;
    char letter = 0;
    int column = 0;
    for (const char c : quoted) {
        if (c == '"')
            continue;
        if (size++ == 0) {
            letter = c;
            if (c < 'A' || c > 'Z')
                return -1;
            continue;
        }
        // Once column exceeds the grid's columns the name is off the grid, so stopping here keeps
        // long digit runs from overflowing.
        if (c < '0' || c > '9' || column > grid.columns)
            return -1;
        column = column * 10 + (c - '0');
    }
    const int row = letter - 'A';
    if (size < 2 || column < 1 || column > grid.columns || row >= grid.rows)
        return -1;
    return (column - 1) * grid.rows + row;
}

// A few milliseconds of reading between two rounds of the window's events.
constexpr int kLinesPerPump = 16384;

JointTimePoints readTimePoints(QIODevice& runFile, const PlateGrid& grid, LongWorkPacer* pacer)
{
    JointTimePoints points;
    if (grid.isEmpty())
        return points;
    points.wells = grid.wells();
    const auto wells = static_cast<std::size_t>(points.wells);
    const int lastWell = points.wells - 1;
    std::vector<std::int64_t> accumulated(wells, 0);
    std::vector<std::int64_t> previous(accumulated);
    bool pointOpen = false;
    double pointTime = 0;
    qsizetype index = -1; // of the line read, from 0

    // A number field held to the rules a typed number obeys; the file is damaged at the first that is none.
    const auto number = [&](std::string_view field, std::string_view text) {
        const std::optional<double> v = strictNumberValue(text);
        if (!v)
            points.damage = noNumberCause(index, QString::fromLatin1(field.data(), qsizetype(field.size())));
        return v;
    };
    forEachJointLine(runFile, [&](std::string_view line) {
        if (++index < 2) // the two header lines
            return true;
        // A stop ends the reading with no damage set, so the points completed so far are kept.
        if (pacer && !pacer->step(kLinesPerPump))
            return false;
        JointFieldCursor fields(line);
        std::string_view time;
        std::string_view name;
        std::string_view count;
        if (!fields.next(time))
            return true; // an empty row
        if (!fields.next(name) || !fields.next(count)) {
            points.damage = shortLineCause(index, 3);
            return false;
        }
        const int well = wellIndexOfName(name, grid);
        if (well < 0)
            return true;
        // Only the first on-grid row of a point has its time parsed; times of later rows in that
        // point are never read.
        if (!pointOpen) {
            std::string pointText(time);
            std::replace(pointText.begin(), pointText.end(), ',', '.');
            const std::optional<double> minutes = number(time, pointText);
            if (!minutes)
                return false;
            pointTime = *minutes;
            pointOpen = true;
        }
        const std::optional<double> total = number(count, count);
        if (!total)
            return false;
        // The count replaces rather than adds: a well read twice in one point keeps its last
        // count.
        accumulated[static_cast<std::size_t>(well)] = wholeCount(*total);
        // Wells without a row in this point keep their earlier count, so their activity for it is
        // 0.
        if (well != lastWell)
            return true;
        points.times.push_back(pointTime);
        for (std::size_t k = 0; k < wells; ++k)
            points.activity.push_back(accumulated[k] - previous[k]);
        previous = accumulated;
        pointOpen = false;
        return true;
    });
    if (!points.damage.isEmpty()) {
        points.times.clear();
        points.activity.clear();
    }
    return points;
}

} // namespace

JointTimePoints readJointTimePoints(QIODevice& runFile, const PlateGrid& grid)
{
    return readTimePoints(runFile, grid, nullptr);
}

JointTimePoints readJointTimePoints(QIODevice& runFile, const PlateGrid& grid, LongWorkPacer& pacer)
{
    return readTimePoints(runFile, grid, &pacer);
}

double MedianOfWindow(std::span<const std::int64_t> window)
{
    if (window.empty())
        return 0;
    // The lower middle: index 2 for five values (the third smallest), 1 for four. nth_element only
    // places that value; the rest stay in no set order.
    const auto middleAt = static_cast<std::ptrdiff_t>((window.size() + 1) / 2 - 1);
    // The five-point windows of a run, once per well and time point: no allocation.
    std::array<std::int64_t, 8> few{};
    if (window.size() <= few.size()) {
        std::copy(window.begin(), window.end(), few.begin());
        const auto end = few.begin() + static_cast<std::ptrdiff_t>(window.size());
        std::nth_element(few.begin(), few.begin() + middleAt, end);
        return static_cast<double>(few[static_cast<std::size_t>(middleAt)]);
    }
    std::vector<std::int64_t> values(window.begin(), window.end());
    std::nth_element(values.begin(), values.begin() + middleAt, values.end());
    return static_cast<double>(values[static_cast<std::size_t>(middleAt)]);
}

void removeOutliers(JointTimePoints& points)
{
    const int n = points.count();
    if (n == 0 || points.wells <= 0)
        return;
    // Medians come from the activities as read, not from replaced ones.
    const JointTimePoints read = points;
    std::vector<std::int64_t> window;
    for (int t = 0; t < n; ++t) {
        int first = 0;
        int last = n - 1;
        // With ten points, t 0 to 3 use points 0 to 4, t 4 to 6 use t-2 to t+2, and t 7 to 9 use
        // points 5 to 9; the tested point is always inside its window.
        if (n >= 5) {
            if (t <= 3)
                last = 4;
            else if (t > n - 4)
                first = n - 5;
            else {
                first = t - 2;
                last = t + 2;
            }
        }
        for (int k = 0; k < points.wells; ++k) {
            window.clear();
            for (int i = first; i <= last; ++i)
                window.push_back(read.at(i, k));
            const double median = MedianOfWindow(window);
            const std::int64_t a = read.at(t, k);
            // Example: the window 2, 3, 50, 4, 5 has median 4; 50 exceeds both 14 and 10, so it
            // becomes 4.
            if (static_cast<double>(a) > 3.5 * median && a > 10)
                points.at(t, k) = static_cast<std::int64_t>(median);
        }
    }
}
