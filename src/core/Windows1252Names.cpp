/*
 * Builds the message a name box shows when a typed name cannot be stored as typed.
 * charactersOutsideWindows1252 lists the code points that windows1252Holds rejects, and
 * windows1252NameRefusal turns that list into one sentence. typedNameRefusal adds the NameRoom's
 * own limits to it: control characters, the file's quote and the length. Each reason is a sentence
 * of its own, and a name with no reason is taken.
 */
#include "core/Windows1252Names.h"

#include "core/Windows1252.h"

#include <QList>
#include <QStringList>

QString charactersOutsideWindows1252(const QString& text)
{
    // Each code point is kept once, in the order first seen, so "ΩΩx対" names Ω and then 対.
    QList<char32_t> outside;
    // By code point: a character beyond 16 bits is one character, not two halves.
    for (const char32_t c : text.toUcs4())
        if (!windows1252Holds(c) && !outside.contains(c))
            outside << c;
    QStringList named;
    for (const char32_t c : outside)
        named << QString::fromUcs4(&c, 1) + QStringLiteral(" (U+") +
                     QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char(')');
    return named.join(QStringLiteral(", "));
}

std::optional<QString> windows1252NameRefusal(const QString& whichName, const QString& name)
{
    const QString outside = charactersOutsideWindows1252(name);
    if (outside.isEmpty())
        return std::nullopt;
    return whichName + QStringLiteral(" cannot hold ") + outside +
           QStringLiteral(": the program's files store only Western European (Windows-1252) characters.");
}

namespace {

// A control character as a user knows it, with its code point.
QString controlName(char32_t c)
{
    const QString code =
        QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    switch (c) {
    case U'\t':
        return QStringLiteral("a tab (") + code + QLatin1Char(')');
    case U'\n':
        return QStringLiteral("a line feed (") + code + QLatin1Char(')');
    case U'\r':
        return QStringLiteral("a carriage return (") + code + QLatin1Char(')');
    default:
        return code;
    }
}

} // namespace

std::optional<QString> typedNameRefusal(const NameRoom& room, const QString& name)
{
    QStringList reasons;
    if (const auto outside = windows1252NameRefusal(room.whichName, name))
        reasons << *outside;
    // The code page's controls (0x80 to 0x9F) are outside it, said above.
    QList<char32_t> controls;
    const QList<uint> characters = name.toUcs4();
    for (const char32_t c : characters)
        if ((c < 0x20 && (c != U'\t' || !room.tabs)) || c == 0x7F)
            if (!controls.contains(c))
                controls << c;
    if (!controls.isEmpty()) {
        QStringList named;
        for (const char32_t c : controls)
            named << controlName(c);
        reasons << room.whichName + QStringLiteral(" cannot hold ") + named.join(QStringLiteral(", ")) +
                       QStringLiteral(": it is kept as one line of text.");
    }
    if (!room.quote.isNull() && name.contains(room.quote))
        reasons << room.whichName + QStringLiteral(" cannot hold ") + room.quote + QStringLiteral(": ") + room.file +
                       QStringLiteral(" writes each name between two of them.");
    // The length is counted in code points, so a character beyond 16 bits counts once toward
    // room.longest.
    if (characters.size() > room.longest)
        reasons << room.whichName + QStringLiteral(" is ") + QString::number(characters.size()) +
                       QStringLiteral(" characters long: it can have at most ") + QString::number(room.longest) +
                       QLatin1Char('.');
    if (reasons.isEmpty())
        return std::nullopt;
    return reasons.join(QLatin1Char(' '));
}
