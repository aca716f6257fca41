/*
 * Builds five-byte command frames and the trace text for sent commands. Builders check that A and
 * B fit a byte before the private constructor adds the start byte and the XOR check. The stage's
 * "T" frame comes only through makeStageFrame, which needs a StageFrameKey. Word values are split
 * first, so a value outside 0 to 65535 yields an out-of-range byte and no frame.
 */
#include "link/protocol/CommandFrame.h"

#include <QStringList>

#include <algorithm>

CommandFrame::CommandFrame(quint8 letter, quint8 a, quint8 b)
    : bytes_{kStart, letter, a, b, frameCheck(letter, a, b)}
{
}

QByteArray CommandFrame::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(bytes_.data()), static_cast<qsizetype>(bytes_.size()));
}

QString CommandFrame::characters() const { return QString::fromLatin1(toByteArray()); }

CommandFrame CommandFrame::checkedAs(FrameLetter letter) const
{
    CommandFrame frame = *this;
    // Letter, A and B are kept and only byte 4 changes. For example, letter 0x42 with A=1 and B=2
    // checked as 0x41 carries 0x41^1^2 = 0x42.
    frame.bytes_[4] = frameCheck(static_cast<quint8>(char(letter)), a(), b());
    return frame;
}

quint8 frameCheck(quint8 letter, quint8 a, quint8 b) { return static_cast<quint8>(letter ^ a ^ b); }

QString commandTraceText(const QByteArray& sent)
{
    if (sent.isEmpty())
        return QStringLiteral("no command");
    const auto byte = [&sent](qsizetype i) { return static_cast<quint8>(sent.at(i)); };
    // Five or more bytes after a start byte are read as a frame; bytes past the fourth are not
    // shown.
    if (sent.size() >= 5 && byte(0) == CommandFrame::kStart)
        return QStringLiteral("%1,%2,%3").arg(QLatin1Char(char(byte(1)))).arg(byte(2)).arg(byte(3));
    // Space and control bytes fail this test, so a command ending in a line feed is shown in hex.
    const bool printable = std::all_of(sent.begin(), sent.end(), [](char c) { return c > ' ' && c < 127; });
    if (printable)
        return QString::fromLatin1(sent);
    QStringList hex;
    for (qsizetype i = 0; i < sent.size(); ++i)
        hex << QStringLiteral("0x") + QString::number(byte(i), 16).rightJustified(2, QLatin1Char('0')).toUpper();
    return hex.join(QLatin1Char(' '));
}

namespace {

bool fitsAByte(int value) { return value >= 0 && value <= 255; }

} // namespace

std::optional<CommandFrame> makeCommandFrame(FrameLetter letter, int a, int b)
{
    if (!fitsAByte(a) || !fitsAByte(b))
        return std::nullopt;
    return CommandFrame(static_cast<quint8>(char(letter)), static_cast<quint8>(a), static_cast<quint8>(b));
}

std::optional<CommandFrame> makeStageFrame(StageFrameKey, int a, int b)
{
    if (!fitsAByte(a) || !fitsAByte(b))
        return std::nullopt;
    return CommandFrame(static_cast<quint8>('T'), static_cast<quint8>(a), static_cast<quint8>(b));
}

WordBytes splitWord(int value)
{
    // 300 gives high 1, low 44. 65536 gives high 256, and -1 gives high -1, low 255;
    // makeCommandFrame refuses both.
    const int high = value >> 8; // rounds down, also below 0
    return {high, value - high * 256};
}

std::optional<CommandFrame> makeWordFrame(FrameLetter letter, int value)
{
    const WordBytes w = splitWord(value);
    return makeCommandFrame(letter, w.high, w.low);
}
