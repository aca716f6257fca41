#include "link/protocol/CommandFrame.h"

#include <QStringList>

#include <algorithm>

QByteArray CommandFrame::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QString CommandFrame::characters() const { return QString::fromLatin1(toByteArray()); }

quint8 frameCheck(quint8 letter, quint8 a, quint8 b) { return static_cast<quint8>(letter ^ a ^ b); }

QString commandTraceText(const QByteArray& sent)
{
    if (sent.isEmpty())
        return QStringLiteral("no command");
    const auto byte = [&sent](qsizetype i) { return static_cast<quint8>(sent.at(i)); };
    if (sent.size() >= 5 && byte(0) == CommandFrame::kStart)
        return QStringLiteral("%1,%2,%3").arg(QLatin1Char(char(byte(1)))).arg(byte(2)).arg(byte(3));
    const bool printable = std::all_of(sent.begin(), sent.end(), [](char c) { return c > ' ' && c < 127; });
    if (printable)
        return QString::fromLatin1(sent);
    QStringList hex;
    for (qsizetype i = 0; i < sent.size(); ++i)
        hex << QStringLiteral("0x") + QString::number(byte(i), 16).rightJustified(2, QLatin1Char('0')).toUpper();
    return hex.join(QLatin1Char(' '));
}

std::optional<CommandFrame> makeCommandFrame(char letter, int a, int b)
{
    if (a < 0 || a > 255 || b < 0 || b > 255)
        return std::nullopt;
    const auto l = static_cast<quint8>(letter);
    const auto qa = static_cast<quint8>(a);
    const auto qb = static_cast<quint8>(b);
    return CommandFrame{{CommandFrame::kStart, l, qa, qb, frameCheck(l, qa, qb)}};
}

WordBytes splitWord(int value)
{
    const int high = value >> 8; // rounds down, also below 0
    return {high, value - high * 256};
}

std::optional<CommandFrame> makeWordFrame(char letter, int value)
{
    const WordBytes w = splitWord(value);
    return makeCommandFrame(letter, w.high, w.low);
}
