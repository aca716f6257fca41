/*
 * Finds the characters of a name that a one-byte Latin-1 file cannot store, and builds from them
 * the text of a box that refuses the name.
 */
#include "core/Latin1Names.h"

#include <QList>
#include <QStringList>

namespace {

// Code points 0 to 0xFF are Latin-1, so only the code points above this are collected.
constexpr char32_t kLastLatin1 = 0xFF;

} // namespace

QString charactersOutsideLatin1(const QString& text)
{
    QList<char32_t> outside;
    // By code point: a character beyond 16 bits is one character, not two halves.
    for (const char32_t c : text.toUcs4())
        if (c > kLastLatin1 && !outside.contains(c))
            outside << c;
    QStringList named;
    // Each is shown as itself with its code point in upper-case hex, padded to four digits, for
    // example "Ω (U+03A9)".
    for (const char32_t c : outside)
        named << QString::fromUcs4(&c, 1) + QStringLiteral(" (U+") +
                     QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char(')');
    return named.join(QStringLiteral(", "));
}

std::optional<QString> latin1NameRefusal(const QString& whichName, const QString& name)
{
    const QString outside = charactersOutsideLatin1(name);
    if (outside.isEmpty())
        return std::nullopt;
    return whichName + QStringLiteral(" cannot hold ") + outside +
           QStringLiteral(": the program's files store only Latin-1 (Western European) characters.");
}
