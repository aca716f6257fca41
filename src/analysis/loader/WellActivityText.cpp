/*
 * Reads well-activity text in place: it finds a file's line end, splits a line at its first comma,
 * and turns fields into whole numbers and cells. Whole numbers and cells each have a fast path for
 * short plain digits. Anything else falls back to the strict number parser, so both paths agree.
 * commaMask finds the commas of 64 bytes at once for the cell reader, which relies on kLinePadding
 * readable bytes after each line.
 */
#include "analysis/loader/WellActivityText.h"

#include "core/NumberText.h"
#include "core/Rounding.h"

#include <cmath>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

char lineEndOf(QIODevice& device)
{
    // Only the first 64 KiB are peeked; a file whose first line is longer than that is taken as
    // LF.
    constexpr qint64 kLook = qint64(1) << 16;
    const QByteArray head = device.peek(kLook);
    for (qsizetype k = 0; k < head.size(); ++k) {
        if (head[k] == '\n')
            return '\n';
        // "a\rb" gives CR and "a\r\nb" gives LF. A CR that is the last byte peeked gives LF, since
        // the byte after it is not known.
        if (head[k] == '\r')
            return k + 1 < head.size() && head[k + 1] != '\n' ? '\r' : '\n';
    }
    return '\n';
}

std::optional<QByteArray> firstField(const QByteArray& line)
{
    const qsizetype comma = line.indexOf(',');
    // A missing comma (-1) and a comma at the very start (0) both give none.
    if (comma < 1)
        return std::nullopt;
    return line.left(comma);
}

// With no comma indexOf gives -1, so the whole line is returned.
QByteArray afterFirstComma(const QByteArray& line) { return line.mid(line.indexOf(',') + 1); }

std::optional<int> wholeNumber(QByteArray text)
{
    const std::optional<double> v = strictNumberValue(std::string_view(text.constData(), size_t(text.size())));
    // "4.0" passes as 4; "4.5" and any value outside int's range give none.
    if (!v || *v != std::floor(*v) || *v < -2147483648.0 || *v > 2147483647.0)
        return std::nullopt;
    return int(*v);
}

std::optional<int> fastWholeNumber(const char* p, qsizetype n)
{
    const bool negative = n > 0 && p[0] == '-';
    qsizetype i = negative ? 1 : 0;
    // At most nine digits keep v * 10 + d within int (999999999). A lone "-", empty text and
    // longer numbers take the strict path.
    if (n - i < 1 || n - i > 9)
        return wholeNumber(QByteArray(p, n));
    int v = 0;
    for (; i < n; ++i) {
        // The unsigned wrap makes any byte below '0' large, so one test rejects bytes on both
        // sides of the digits.
        const unsigned d = unsigned(p[i]) - '0';
        if (d > 9)
            return wholeNumber(QByteArray(p, n));
        v = v * 10 + int(d);
    }
    return negative ? -v : v;
}

qint64 cellValue(const char* p, qsizetype n)
{
    while (n > 0 && *p == ' ') {
        ++p;
        --n;
    }
    while (n > 0 && p[n - 1] == ' ')
        --n;
    // Tested after trimming, so " - " is also -1.
    if (n == 1 && p[0] == '-')
        return -1;
    const std::optional<double> v = strictNumberValue(std::string_view(p, size_t(n)));
    if (!v)
        return kNoNumberCell;
    // Zero and every negative number read as 0.
    if (!(*v > 0))
        return 0;
    // Halves go to even: 2.5 gives 2, 3.5 gives 4.
    return *v >= double(kLargestCell) ? kLargestCell : roundHalfEven(*v);
}

// Digits of up to eight characters are summed eight bytes at once;
// "-", blanks, signs and long cells go through cellValue.
qint64 cellAt(const char* p, qsizetype n)
{
    // Reading p[1] for a one-character cell relies on the padding after the line. "7" gives 7,
    // "42" gives 42, "-" gives -1.
    if (n == 1 || n == 2) {
        // The common short counts, still without a branch on their length.
        const unsigned d0 = unsigned(uchar(p[0])) - '0';
        const unsigned d1 = unsigned(uchar(p[1])) - '0';
        const bool two = n == 2;
        if ((d0 <= 9) & (!two | (d1 <= 9)))
            return two ? d0 * 10 + d1 : d0;
        if (!two && p[0] == '-')
            return -1;
    }
    if (n < 1 || n > 8)
        return cellValue(p, n);
    quint64 x;
    // Eight bytes are loaded even for a shorter cell; the padding keeps them readable.
    std::memcpy(&x, p, 8);
    // The cell's characters in the top bytes, '0' below them.
    const int shift = 8 * (8 - int(n));
    // The first character is the lowest byte loaded, so the fill below it acts as leading zeros:
    // "12345" is read as "00012345".
    quint64 digits = x << shift;
    if (shift > 0)
        digits |= 0x3030303030303030ULL >> (64 - shift);
    // Any byte that is not a digit sets a high bit here, so "1.5" or " 3" goes to cellValue.
    if ((((digits + 0x4646464646464646ULL) | (digits - 0x3030303030303030ULL)) & 0x8080808080808080ULL) != 0)
        return cellValue(p, n);
    digits -= 0x3030303030303030ULL;
    // Digits are joined in pairs, then pairs of pairs, and the final shift leaves the whole value:
    // "00012345" gives 12345.
    digits = digits * 10 + (digits >> 8);
    digits = (((digits & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
              (((digits >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
             32;
    return qint64(digits);
}

quint64 commaMask(const char* block)
{
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    quint64 mask = 0;
    // Each compare marks one 16-byte quarter; movemask packs it into 16 bits, placed at bit 16 *
    // k.
    for (int k = 0; k < 4; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
        mask |= quint64(quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma)))) << (16 * k);
    }
    return mask;
#else
    quint64 mask = 0;
    for (int k = 0; k < 64; ++k)
        mask |= quint64(block[k] == ',') << k;
    return mask;
#endif
}
