#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QtGlobal>

#include <cstring>
#include <optional>

// How the well-activity files' text is read: lines as bytes in place, whole
// numbers, cells. Shared by the loader's passes and the scan grids.

// A line as bytes in a reader's buffer.
struct Bytes {
    const char* p = nullptr;
    qsizetype n = 0;
    qsizetype find(char c, qsizetype from) const
    {
        if (from >= n)
            return -1;
        const void* hit = std::memchr(p + from, c, size_t(n - from));
        return hit ? static_cast<const char*>(hit) - p : -1;
    }
};

// Lines handed to the cell reader have this many readable bytes after their
// end, so a cell or a block of 64 can be loaded whole near the line's end.
inline constexpr qsizetype kLinePadding = 64;

// The line end of a text file, from its first line: CR when that ends in a CR
// alone (as an old Mac editor saves text), else LF (with or without a CR
// before it). The device's position is kept.
char lineEndOf(QIODevice& device);

// The first field of a line, when the line has a comma after at least one character.
std::optional<QByteArray> firstField(const QByteArray& line);
// The text after the first comma.
QByteArray afterFirstComma(const QByteArray& line);

// A whole number, blanks around it allowed ("12", " 3", "4.0"); none when
// not, as for any text that is no number ("x", "nan", "1e3").
std::optional<int> wholeNumber(QByteArray text);
// The same, plain digits read in place.
std::optional<int> fastWholeNumber(const char* p, qsizetype n);

// The largest cell value kept; a larger number is held there.
inline constexpr qint64 kLargestCell = 999999999999999999;
// A cell that is no number ("x", "nan", "1e5", nothing at all): no cell of a
// sound file reads so, and a reader that meets it names its file damaged.
// It lies above every value kept, so that a line's running maximum shows it
// without a test per cell; nothing summed with it is used.
inline constexpr qint64 kNoNumberCell = qint64(1) << 61;
static_assert(kNoNumberCell > kLargestCell);

// A cell's value: -1 for "-"; a number (blanks around it allowed) rounded to
// a whole number, halves to even, 0 for one of 0 or below; kNoNumberCell for
// any other text.
qint64 cellValue(const char* p, qsizetype n);
// The same for a cell with kLinePadding readable bytes after it, short digit
// cells read without a branch per character.
qint64 cellAt(const char* p, qsizetype n);

// Bit k set where block[k] is a comma, for the 64 bytes at block.
quint64 commaMask(const char* block);
