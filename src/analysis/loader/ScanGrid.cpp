// The scan view's grids, read again from the window files one scan at a
// time: out of each file's read-ahead, so a view that follows the one before
// costs no new read, and without a copy of a line or a cell.
#include "analysis/HeatMapData.h"

#include "analysis/loader/WellActivityText.h"
#include "analysis/loader/WindowFileDamage.h"

#include "core/NumberText.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr qsizetype kReadAheadBytes = qsizetype(1) << 18;

// The lines of a window file from a scan's offset on. What is read joins the
// file's read-ahead, which keeps the scan's block whole: a window of two
// wells reads its block for each.
class ReadAheadLines {
public:
    ReadAheadLines(const QString& path, WindowFileReadAhead& ahead, qint64 from, char lineEnd)
        : file_(path), ahead_(ahead), lineEnd_(lineEnd)
    {
        const bool held = from >= ahead.start &&
                          (from < ahead.start + ahead.filled || (from == ahead.start + ahead.filled && ahead.reachedEnd));
        if (held) {
            at_ = from - ahead.start;
            block_ = at_;
            ok_ = true;
            return;
        }
        ok_ = file_.open(QIODevice::ReadOnly) && file_.seek(from);
        ahead_.start = from;
        ahead_.filled = 0;
        ahead_.reachedEnd = false;
    }

    // False when the file cannot be opened at the offset.
    bool ok() const { return ok_; }
    // Where the line last handed out starts in the file.
    qint64 lineStart() const { return lineStart_; }

    // The next line without its CR LF; kLinePadding readable bytes follow it.
    bool next(Bytes& line)
    {
        for (;;) {
            const char* const base = ahead_.bytes.data();
            // A CR LF in a file of CR line ends: the LF begins the next line, and is passed over.
            if (lineEnd_ == '\r' && at_ < ahead_.filled && base[at_] == '\n') {
                ++at_;
                continue;
            }
            const void* nl = at_ < ahead_.filled ? std::memchr(base + at_, lineEnd_, size_t(ahead_.filled - at_)) : nullptr;
            if (nl || (ahead_.reachedEnd && at_ < ahead_.filled)) {
                const qsizetype end = nl ? static_cast<const char*>(nl) - base : ahead_.filled;
                qsizetype n = end - at_;
                while (n > 0 && base[at_ + n - 1] == '\r')
                    --n;
                lineStart_ = ahead_.start + at_;
                line = {base + at_, n};
                at_ = nl ? end + 1 : end;
                return true;
            }
            if (ahead_.reachedEnd || !readMore())
                return false;
        }
    }

private:
    // Drops what lies before the block, then reads on after what is held.
    bool readMore()
    {
        if (block_ > 0) {
            std::memmove(ahead_.bytes.data(), ahead_.bytes.data() + block_, size_t(ahead_.filled - block_));
            ahead_.start += block_;
            ahead_.filled -= block_;
            at_ -= block_;
            block_ = 0;
        }
        const qsizetype room = std::max(kReadAheadBytes, 2 * ahead_.filled);
        if (qsizetype(ahead_.bytes.size()) < room + kLinePadding)
            ahead_.bytes.resize(size_t(room + kLinePadding));
        if (!file_.isOpen() && !(file_.open(QIODevice::ReadOnly) && file_.seek(ahead_.start + ahead_.filled))) {
            ahead_.reachedEnd = true;
            return false;
        }
        const qint64 n = file_.read(ahead_.bytes.data() + ahead_.filled, room - ahead_.filled);
        if (n <= 0) {
            ahead_.reachedEnd = true;
            return ahead_.filled > at_;
        }
        ahead_.filled += n;
        return true;
    }

    QFile file_;
    WindowFileReadAhead& ahead_;
    qsizetype block_ = 0; // where the scan's block starts in the read-ahead
    qsizetype at_ = 0;    // where the next line starts
    qint64 lineStart_ = 0;
    bool ok_ = false;
    char lineEnd_;
};

// A cell as the scan view keeps it: -1 for "-", a whole number above 0 (at
// most INT32_MAX), else 0; nothing for a cell that is no number.
std::optional<qint32> gridCell(const char* p, qsizetype n)
{
    const qint64 v = cellValue(p, n);
    if (v == kNoNumberCell)
        return std::nullopt;
    return v < 0 ? -1 : qint32(std::min<qint64>(v, INT32_MAX));
}

// Nothing of a damaged file is shown: the grid is left empty.
FileReadResult damagedGrid(const QString& path, qint64 lineStart, const QByteArray& field, WellGrid& grid)
{
    grid.lines = 0;
    grid.cells = 0;
    grid.values.clear();
    return windowFileDamage(path, lineStart, field);
}

bool isScanLine(const Bytes& line, qsizetype comma) { return comma == 4 && std::memcmp(line.p, "scan", 4) == 0; }

} // namespace

FileReadResult readScanGrid(const HeatMapData& data, int well, int scan, WellGrid& grid)
{
    grid.lines = 0;
    grid.cells = 0;
    grid.values.clear();
    if (!data.loaded() || well < 0 || well >= kHeatMapWells)
        return FileReadResult::missing(QString());
    const HeatWellGeometry& g = data.geometry[size_t(well)];
    if (g.file < 0 || size_t(g.file) >= data.files.size())
        return FileReadResult::missing(QString());
    const HeatMapData::WindowFile& f = data.files[size_t(g.file)];
    if (scan < 0 || size_t(scan) >= f.scanOffsets.size() || f.scanOffsets[size_t(scan)] < 0)
        return FileReadResult::missing(f.path);
    ReadAheadLines lines(f.path, f.readAhead, f.scanOffsets[size_t(scan)], f.lineEnd);
    if (!lines.ok())
        return FileReadResult::missing(f.path);
    grid.lines = data.lastLine + 1;
    grid.cells = data.lastCell + 1;
    grid.values.assign(size_t(grid.lines) * size_t(grid.cells), 0);
    // The well's name from its index; rows of the index from the data's format.
    const int rows = data.wells == 24 ? 4 : 2;
    const QByteArray name = QByteArray(1, char('A' + well % rows)) + QByteArray::number(well / rows + 1);
    const int lastCell = std::min(g.cellCount, data.lastCell);
    Bytes line;
    lines.next(line); // its scan line
    int position = 0;
    while (lines.next(line)) {
        const qsizetype comma = line.find(',', 0);
        if (comma < 1)
            continue;
        if (isScanLine(line, comma))
            break;
        if (comma != name.size() || std::memcmp(line.p, name.constData(), size_t(comma)) != 0)
            continue;
        const qsizetype second = line.find(',', comma + 1);
        const char* const positionText = line.p + comma + 1;
        const qsizetype positionLength = (second < 0 ? line.n : second) - comma - 1;
        const std::optional<int> p = fastWholeNumber(positionText, positionLength);
        // A position below 0 keeps the last one; one that is no number damages the file.
        if (!p && !strictNumberValue(std::string_view(positionText, size_t(positionLength))))
            return damagedGrid(f.path, lines.lineStart(), QByteArray(positionText, positionLength), grid);
        if (p && *p >= 0)
            position = *p;
        if (position < g.firstDataLine || position - g.firstDataLine > data.lastLine || second < 0)
            continue;
        qint32* const row = grid.values.data() + size_t(position - g.firstDataLine) * size_t(grid.cells);
        // Each cell follows a comma; the well's leading cells are passed over.
        const char* const end = line.p + line.n;
        const char* at = line.p + second;
        for (int skip = 0; skip < g.firstCell && at; ++skip)
            at = static_cast<const char*>(std::memchr(at + 1, ',', size_t(end - at - 1)));
        for (int i = 0; at && i <= lastCell; ++i) {
            const char* const cell = at + 1;
            // Most cells are a few digits or "-", read here; any other form
            // goes to gridCell whole.
            const char* next = cell;
            qint64 v = 0;
            while (next < end && next - cell < 18 && unsigned(*next - '0') <= 9)
                v = v * 10 + (*next++ - '0');
            if (next > cell && (next == end || *next == ',')) {
                row[i] = qint32(std::min<qint64>(v, INT32_MAX));
            } else if (next == cell && next < end && *next == '-' && (next + 1 == end || next[1] == ',')) {
                row[i] = -1;
                ++next;
            } else {
                while (next < end && *next != ',')
                    ++next;
                const std::optional<qint32> value = gridCell(cell, next - cell);
                if (!value)
                    return damagedGrid(f.path, lines.lineStart(), QByteArray(cell, next - cell), grid);
                row[i] = *value;
            }
            at = next < end ? next : nullptr;
        }
    }
    return FileReadResult::sound(f.path);
}

WellGrid scanGrid(const HeatMapData& data, int well, int scan)
{
    WellGrid grid;
    (void)readScanGrid(data, well, scan, grid);
    return grid;
}
