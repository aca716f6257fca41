#include "core/Windows1252Names.h"

#include "core/Windows1252.h"

#include <QList>
#include <QStringList>

QString charactersOutsideWindows1252(const QString& text)
{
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
