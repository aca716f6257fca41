/*
 * Turns doubles into decimal text by a pattern, and reads text back into numbers. formatNumber
 * takes the value's 15 significant digits from toDecimal15, then lets roundTo round those digits
 * as text, so the rounding works on decimal digits and not on the binary value. Reading follows
 * one of two rules. textValue takes whatever number a text begins with and gives 0 when there is
 * none. strictNumberValue accepts a text only when isPlainNumber passes all of it and from_chars
 * gives a finite value.
 */
#include "core/NumberText.h"
#include "core/Rounding.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Decimal digits of |value| to 15 significant digits: digits, and the power of
// ten of the first digit.
struct Decimal {
    QString digits; // no leading zeros unless the value is 0
    int exponent = 0;
};

Decimal toDecimal15(double value)
{
    char buf[40];
    // %.14e writes one digit before the point and 14 after it, 15 significant in all: 1234.5 gives
    // "1.23450000000000e+03", so the digits are "123450000000000" and the exponent is 3.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const QString s = QString::fromLatin1(buf);
    const int e = s.indexOf(QLatin1Char('e'));
    Decimal d;
    d.digits = s.left(e).remove(QLatin1Char('.'));
    d.exponent = s.mid(e + 1).toInt();
    return d;
}

// Rounds the decimal to `fraction` digits after the point, half away from zero;
// returns the integer digits and the fraction digits.
std::pair<QString, QString> roundTo(const Decimal& d, int fraction)
{
    // Place the digits on a fixed grid: value = 0.digits * 10^(exponent+1).
    int intLen = d.exponent + 1;
    QString all = d.digits;
    // A value below 1 gets zeros in front, so its integer part is a single "0". For 0.0456 the
    // exponent is -2 and intLen is -1, so two zeros are prepended and intLen becomes 1.
    if (intLen <= 0) {
        all.prepend(QString(1 - intLen, QLatin1Char('0')));
        intLen = 1;
    }
    const int keep = intLen + fraction;
    // The digit at position keep decides the rounding, so the text must reach one digit past the
    // kept ones.
    if (all.size() < keep + 1)
        all.append(QString(keep + 1 - all.size(), QLatin1Char('0')));
    const bool up = all.at(keep) >= QLatin1Char('5');
    QString kept = all.left(keep);
    // The carry runs through trailing nines. For 9.96 with one fraction digit, kept is "99"; it
    // turns into "00" plus a new leading "1", which widens the integer part to "10" and gives
    // "10.0".
    if (up) {
        int i = kept.size() - 1;
        while (i >= 0 && kept.at(i) == QLatin1Char('9')) {
            kept[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            ++intLen;
        } else {
            kept[i] = QChar(kept.at(i).unicode() + 1);
        }
    }
    QString intPart = kept.left(intLen);
    while (intPart.size() > 1 && intPart.at(0) == QLatin1Char('0'))
        intPart.remove(0, 1);
    return {intPart, kept.mid(intLen)};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// [+-]?(digits[.digits?] | .digits), checked by hand: the stored files run
// every field through here, and a regular expression costs far more.
bool isPlainNumber(std::string_view t)
{
    std::size_t i = 0;
    const std::size_t n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    std::size_t wholeDigits = 0;
    for (; i < n && isDigit(t[i]); ++i)
        ++wholeDigits;
    std::size_t fractionDigits = 0;
    if (i < n && t[i] == '.') {
        for (++i; i < n && isDigit(t[i]); ++i)
            ++fractionDigits;
    }
    // A lone sign or a lone "." has no digits and is refused, while "5." and ".5" both pass.
    return i == n && (wholeDigits > 0 || fractionDigits > 0);
}

} // namespace

QString formatNumber(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const int dot = pattern.indexOf(QLatin1Char('.'));
    // Only the pattern's length and the place of its point count: "000.00" asks for at least 3
    // integer digits and exactly 2 fraction digits.
    const int intDigits = dot < 0 ? pattern.size() : dot;
    const int fraction = dot < 0 ? 0 : pattern.size() - dot - 1;

    auto [intPart, fracPart] = roundTo(toDecimal15(value), fraction);
    if (intPart.size() < intDigits)
        intPart.prepend(QString(intDigits - intPart.size(), QLatin1Char('0')));
    const QString digits = intPart + fracPart;
    // A negative value that rounds to all zeros loses its sign: -0.004 with "0.00" gives "0.00",
    // not "-0.00".
    const bool zero = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == QLatin1Char('0'); });
    QString out = (value < 0 && !zero) ? QStringLiteral("-") : QString();
    out += intPart;
    if (fraction > 0)
        out += QLatin1Char('.') + fracPart;
    return out;
}

QString formatNumberLocal(double value, const QString& pattern)
{
    QString s = formatNumber(value, pattern);
    s.replace(QLatin1Char('.'), systemDecimalSeparator());
    return s;
}

double textValue(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    QString num;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        num += text.at(i++);
    bool seenDot = false;
    bool seenDigit = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        // Only ASCII '0' to '9' are taken, because QChar::isDigit also accepts the digits of other
        // scripts.
        if (c.isDigit() && c.unicode() < 128) {
            num += c;
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenDot) {
            num += c;
            seenDot = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0.0;
    return num.toDouble();
}

std::optional<double> strictNumberValue(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (!isPlainNumber(text))
        return std::nullopt;
    // The sign is taken off before from_chars is called, since from_chars does not accept a
    // leading '+'; the value is negated afterwards.
    const bool negative = text.front() == '-';
    if (text.front() == '+' || text.front() == '-')
        text.remove_prefix(1);
    double v = 0;
    const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), v);
    // An exponent can never reach this point, because isPlainNumber refuses it. A run of digits
    // too large for a double fails here through the error code or the finite test.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

std::optional<double> strictNumberValue(const QString& text)
{
    // A character past Latin-1 is no part of a number: it reads as one that is not.
    const QByteArray latin1 = text.toLatin1();
    return strictNumberValue(std::string_view(latin1.constData(), std::size_t(latin1.size())));
}

std::optional<std::int16_t> roundedInt16(double value)
{
    // The range is checked on the nearest integer, so 32767.4 fits and 32767.6, which becomes
    // 32768, does not.
    const double r = std::nearbyint(value);
    if (!std::isfinite(r) || r < std::numeric_limits<std::int16_t>::min()
        || r > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(roundHalfEven(value));
}

std::optional<std::int16_t> toInt16Strict(const QString& text)
{
    const std::optional<double> v = strictNumberValue(text);
    return v ? roundedInt16(*v) : std::nullopt;
}

QChar systemDecimalSeparator()
{
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? QLatin1Char('.') : p.at(0);
}

QString systemListSeparator()
{
    return systemDecimalSeparator() == QLatin1Char(',') ? QStringLiteral(";") : QStringLiteral(",");
}

QString withDecimalPoint(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

double roundToHundredths(double value)
{
    // Printing value*100 to 15 significant digits removes binary noise. For example, 112.4999...
    // prints as "112.5", and nearbyint then takes that half to the even 112.
    const double hundredths = QString::number(value * 100, 'g', 15).toDouble();
    return std::nearbyint(hundredths) / 100.0; // nearbyint rounds halves to even
}
