#include "reporting/JointText.h"

#include "core/DecimalDigits.h"
#include "core/NumberText.h"
#include "core/TextFile.h"

#include <QByteArray>
#include <QString>

#include <charconv>
#include <cstring>

namespace {

// Longer numbers (far beyond any count) take the general reading.
constexpr std::size_t kShortNumber = 20;
constexpr qint64 kReadSize = 1 << 20;

} // namespace

std::optional<double> jointFieldValue(std::string_view s, bool decimalComma)
{
    // Blanks around a number are no part of it, as for a typed one.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    char digits[kShortNumber + 1];
    std::size_t n = 0;
    bool dot = false;
    bool digit = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if ((c == '.' || (decimalComma && c == ',')) && !dot) {
            dot = true;
        } else {
            return std::nullopt;
        }
        if (n < kShortNumber)
            digits[n] = c == ',' ? '.' : c;
        ++n;
    }
    if (!digit)
        return std::nullopt;
    if (n <= kShortNumber) {
        const double v = decimalDigitsValue(std::string_view(digits, n));
        return negative ? -v : v;
    }
    // Longer numbers take the general reading, whose overflow rules they may meet.
    QString text = QString::fromLatin1(s.data(), qsizetype(s.size()));
    return strictNumberValue(decimalComma ? withDecimalPoint(text) : text);
}

bool forEachJointLine(QIODevice& device, const std::function<bool(std::string_view)>& line)
{
    // A byte-order mark before the first line is no text.
    if (device.pos() == 0 && !skipByteOrderMark(device))
        return false;
    QByteArray buffer;
    qsizetype kept = 0; // bytes of a line begun in the previous read
    for (;;) {
        buffer.resize(kept + kReadSize);
        const qint64 got = device.read(buffer.data() + kept, kReadSize);
        if (got < 0)
            return false;
        const qsizetype filled = kept + qsizetype(got);
        const char* data = buffer.constData();
        qsizetype from = 0;
        for (;;) {
            const void* lf = std::memchr(data + from, '\n', std::size_t(filled - from));
            if (!lf)
                break;
            const qsizetype at = static_cast<const char*>(lf) - data;
            qsizetype end = at;
            while (end > from && data[end - 1] == '\r')
                --end;
            if (!line(std::string_view(data + from, std::size_t(end - from))))
                return true;
            from = at + 1;
        }
        kept = filled - from;
        if (got == 0)
            return true; // a last piece without its line end is no record
        if (from > 0 && kept > 0)
            std::memmove(buffer.data(), data + from, std::size_t(kept));
    }
}
