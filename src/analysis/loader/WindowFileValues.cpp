#include "analysis/loader/WindowFileValues.h"

#include "analysis/loader/ChunkLineReader.h"
#include "core/NumberText.h"

#include <algorithm>
#include <string_view>
#include <cstring>

namespace {

bool is(const char* p, qsizetype n, const char* word, qsizetype wordLength)
{
    return n == wordLength && std::memcmp(p, word, size_t(n)) == 0;
}

// A field that is no number: the file is damaged at the line that starts at `at`.
void markDamaged(WindowFileValues& values, qint64 at, const QByteArray& field)
{
    values.damagedLine = at;
    values.damagedField = field;
}

// The first of the cells read (up to `lastCell`) that is no number.
QByteArray firstNoNumberCell(Bytes cells, int lastCell)
{
    qsizetype from = 0;
    for (int i = 0; i <= lastCell && from <= cells.n; ++i) {
        const qsizetype comma = cells.find(',', from);
        const qsizetype to = comma < 0 ? cells.n : comma;
        if (cellValue(cells.p + from, to - from) == kNoNumberCell)
            return QByteArray(cells.p + from, to - from);
        if (comma < 0)
            break;
        from = comma + 1;
    }
    return QByteArray();
}

// The values stop short at the line that starts at `at`, which `what`.
void fail(WindowFileValues& values, qint64 at, const QString& what)
{
    values.failed = true;
    values.failedLine = at;
    values.failure = what;
}

const QString kPastTheBounds = QStringLiteral("holds a %1 beyond the map's bounds, which well A1 sets");

// A scan or position field that is no whole number: damage when it is no
// number at all, else a number the tables cannot hold.
void notWhole(WindowFileValues& values, qint64 at, const char* field, qsizetype n, const QString& what)
{
    if (!strictNumberValue(std::string_view(field, size_t(n))))
        markDamaged(values, at, QByteArray(field, n));
    else
        fail(values, at, what.arg(QString::fromLatin1(field, n).trimmed()));
}

// One pixel line of a well into the sums; false for a line the tables cannot
// hold, or one with a cell that is no number.
bool addPixelLine(const WindowFileWell& slot, Bytes line, qint64 at, int scan, const WindowFileShape& shape,
                  WindowFileValues& values)
{
    const qsizetype c1 = line.find(',', 0);
    const qsizetype c2 = line.find(',', c1 + 1);
    const qsizetype positionEnd = c2 < 0 ? line.n : c2;
    const std::optional<int> position = fastWholeNumber(line.p + c1 + 1, positionEnd - c1 - 1);
    if (!position) {
        notWhole(values, at, line.p + c1 + 1, positionEnd - c1 - 1,
                 QStringLiteral("holds the line position %1, which no window has"));
        return false;
    }
    int& last = values.lastPosition[size_t(slot.well)];
    if (*position >= 0) {
        last = *position; // position 0 is a position
        values.positionKnown[size_t(slot.well)] = true;
    } else if (!values.positionKnown[size_t(slot.well)]) {
        values.lostPosition = true;
        return true;
    }
    if (last < slot.g.firstDataLine || c2 < 0)
        return true;
    const int lineIndex = last - slot.g.firstDataLine;
    if (scan < 0) {
        fail(values, at, QStringLiteral("holds a line of a well before any \"scan\" line"));
        return false;
    }
    if (lineIndex > shape.lastLine) {
        fail(values, at, kPastTheBounds.arg(QStringLiteral("line")));
        return false;
    }
    // Cells after the leading ones, each up to the next comma or the line's end.
    const char* q = line.p + c2;
    const char* const end = line.p + line.n;
    for (int skip = 0; skip < slot.g.firstCell; ++skip) {
        q = static_cast<const char*>(std::memchr(q + 1, ',', size_t(end - q - 1)));
        if (!q)
            return true;
    }
    // The commas of 64 bytes are found at once, so no cell waits for the one
    // before it to be read.
    qint64* const sums =
        values.sums.data() + (size_t(slot.well) * size_t(shape.lastLine + 1) + size_t(lineIndex)) * size_t(shape.lastCell + 1);
    qint64 maxScan = values.maxScanActivity;
    const auto take = [&](int i, qint64 v) {
        if (i > shape.lastCell) {
            fail(values, at, kPastTheBounds.arg(QStringLiteral("cell")));
            return false;
        }
        // Without branches: cells of 0 and "-" mix unpredictably. A cell that
        // is no number lifts the maximum past every value kept: the line is
        // then found damaged at its end, and nothing of its sums is used.
        sums[i] += std::max<qint64>(v, 0);
        maxScan = std::max(maxScan, v);
        return true;
    };
    const char* const first = q + 1;
    const auto done = [&](bool ok) {
        if (maxScan < kNoNumberCell) [[likely]] {
            values.maxScanActivity = maxScan;
            return ok;
        }
        markDamaged(values, at, firstNoNumberCell(Bytes{first, end - first}, slot.g.cellCount));
        return false;
    };
    const char* cell = first;
    int i = 0;
    for (const char* block = cell; block < end && i <= slot.g.cellCount; block += 64) {
        quint64 commas = commaMask(block);
        if (end - block < 64)
            commas &= (quint64(1) << (end - block)) - 1;
        for (; commas != 0 && i <= slot.g.cellCount; ++i) {
            const char* const comma = block + __builtin_ctzll(commas);
            commas &= commas - 1;
            if (!take(i, cellAt(cell, comma - cell)))
                return done(false);
            cell = comma + 1;
        }
    }
    if (i <= slot.g.cellCount && !take(i, cellAt(cell, end - cell)))
        return done(false);
    return done(true);
}

} // namespace

void readWindowFileValues(ChunkLineReader& reader, const WindowFileShape& shape, bool positionsKnown,
                          WindowFileValues& values)
{
    values.sums.assign(size_t(shape.formatWells) * size_t(shape.lastLine + 1) * size_t(shape.lastCell + 1), 0);
    values.positionKnown.fill(positionsKnown);
    int scan = -1;
    Bytes l;
    qint64 at = 0;
    while (reader.next(l, at)) {
        const qsizetype comma = l.find(',', 0);
        if (comma < 1)
            continue;
        const WindowFileWell* slot = nullptr;
        for (const WindowFileWell& s : shape.wells)
            if (is(l.p, comma, s.name.constData(), s.name.size())) {
                slot = &s;
                break;
            }
        // A scan the run did not finish is no value.
        if (scan >= 0 && scan == shape.unfinishedScan && !is(l.p, comma, "scan", 4))
            continue;
        if (slot) {
            if (!addPixelLine(*slot, l, at, scan, shape, values)) {
                if (values.damagedLine >= 0)
                    values.failed = false; // a field that is no number: damage, named as such
                return;
            }
        } else if (is(l.p, comma, "scan", 4)) {
            const std::optional<int> n = fastWholeNumber(l.p + comma + 1, l.n - comma - 1);
            if (!n) {
                notWhole(values, at, l.p + comma + 1, l.n - comma - 1,
                         QStringLiteral("holds scan %1, which no run reaches"));
                return;
            }
            if (*n < 0 || *n > kMostScans) {
                fail(values, at, QStringLiteral("holds scan %1, which no run reaches").arg(*n));
                return;
            }
            if (*n > shape.lastScan) {
                fail(values, at, QStringLiteral("holds scan %1, past the run's last scan %2").arg(*n).arg(shape.lastScan));
                return;
            }
            if (*n != shape.unfinishedScan)
                values.scanStarts.emplace_back(*n, at);
            scan = *n;
        } else if (is(l.p, comma, "time[m]", 7) && shape.holdsA1 && scan >= 0) {
            // Its minutes in quotes, with a decimal point or the system's comma.
            const QString text = QString::fromLatin1(l.p + comma + 1, l.n - comma - 1).remove(QLatin1Char('"'));
            const std::optional<double> minutes = strictNumberValue(withDecimalPoint(text));
            if (!minutes) {
                // Named as read, without its quotes: the cause quotes it once.
                markDamaged(values, at, text.toLatin1());
                return;
            }
            values.scanMinutes.emplace_back(scan, *minutes);
        }
    }
}
