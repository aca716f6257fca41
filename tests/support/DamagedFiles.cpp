/*
 * Builds damaged copies of a sound stored file, each a single kind of Damage, for reader tests.
 * writeDamaged picks how to build the copy. Numeric damages replace the sound file's own number
 * with a non-number through withField. ShortLine removes a line's last field, CutLastLine breaks
 * off the end of the file, Empty writes nothing, Folder puts a directory at the file's path, and
 * FarTooLong repeats the last line until the file passes 4 MiB. The helpers throw
 * std::invalid_argument when the sound file can't take the asked damage.
 */
#include "support/DamagedFiles.h"

#include "support/FixtureFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <stdexcept>

namespace {

// Far longer than any stored file's records reach.
constexpr qsizetype kFarTooLongBytes = 4 << 20;

// A field ends at the end of the bytes or at a comma, CR, LF, blank or quote.
bool isFieldEnd(const QByteArray& bytes, qsizetype at)
{
    return at >= bytes.size() || QByteArray(",\r\n \"").contains(bytes.at(at));
}

QByteArray withField(const QByteArray& bytes, const QByteArray& field, const QByteArray& text)
{
    // Replaces the first match standing alone. With "SN12\r\n" and field "12", the match at 2
    // follows 'N' and is followed by '\r', so the result is "SN" + text + "\r\n".
    for (qsizetype at = bytes.indexOf(field); at >= 0; at = bytes.indexOf(field, at + 1)) {
        // Not the tail of a longer number ("SN12" holds the number 12).
        const bool starts = at == 0 || !QByteArray("0123456789.+-").contains(bytes.at(at - 1));
        if (starts && isFieldEnd(bytes, at + field.size()))
            return bytes.left(at) + text + bytes.mid(at + field.size());
    }
    throw std::invalid_argument("the sound file has no such field");
}

QByteArray withShortLine(const QByteArray& bytes, int line)
{
    // The input must end with a line end: removeLast drops the empty piece after the final '\n'.
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // after the last line end
    // A negative line number picks the last line.
    const qsizetype index = line < 0 ? lines.size() - 1 : line;
    QByteArray& text = lines[index];
    const bool cr = text.endsWith('\r');
    if (cr)
        text.chop(1);
    // Cuts at the last comma, blank or '='. For example, "mult_factor 1.00 0.87 2" becomes
    // "mult_factor 1.00 0.87", and the CR is put back after the cut.
    const qsizetype cut = std::max({text.lastIndexOf(','), text.lastIndexOf(' '), text.lastIndexOf('=')});
    if (cut < 0)
        throw std::invalid_argument("the line has one field");
    text.truncate(cut);
    if (cr)
        text += '\r';
    return lines.join('\n') + '\n';
}

QByteArray farTooLong(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    const QByteArray last = lines.last() + '\n';
    QByteArray grown = bytes;
    grown.reserve(kFarTooLongBytes + last.size());
    // Appends whole copies of the last line until the size reaches 4 << 20 (4194304) bytes, so
    // every line stays well formed.
    while (grown.size() < kFarTooLongBytes)
        grown += last;
    return grown;
}

} // namespace

const char* damageName(Damage damage)
{
    switch (damage) {
    case Damage::Nan:
        return "Nan";
    case Damage::Infinity:
        return "Infinity";
    case Damage::Word:
        return "Word";
    case Damage::Overflow:
        return "Overflow";
    case Damage::ShortLine:
        return "ShortLine";
    case Damage::CutLastLine:
        return "CutLastLine";
    case Damage::Empty:
        return "Empty";
    case Damage::Folder:
        return "Folder";
    case Damage::FarTooLong:
        return "FarTooLong";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

QByteArray noNumberText(Damage damage)
{
    switch (damage) {
    case Damage::Nan:
        return "nan";
    case Damage::Infinity:
        return "inf";
    case Damage::Word:
        return "x";
    case Damage::Overflow:
        return "1e999";
    // The other damages don't replace a number, so they get empty text.
    default:
        return QByteArray();
    }
}

bool writeDamaged(const QString& path, const SoundFile& sound, Damage damage)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    switch (damage) {
    case Damage::Nan:
    case Damage::Infinity:
    case Damage::Word:
    case Damage::Overflow:
        return writeBytes(path, withField(sound.bytes, sound.number, noNumberText(damage)));
    case Damage::ShortLine:
        // A sound file may supply its own short form when cutting one field would not make it
        // damaged.
        return writeBytes(path, sound.shortFile.isEmpty() ? withShortLine(sound.bytes, sound.shortLine) : sound.shortFile);
    case Damage::CutLastLine:
        // The last line loses its line end and its last character: a copy broken off.
        return writeBytes(path, sound.bytes.chopped(sound.bytes.endsWith("\r\n") ? 3 : 2));
    case Damage::Empty:
        return writeBytes(path, QByteArray());
    case Damage::Folder:
        QFile::remove(path); // the sound file the damage was made from
        return QDir().mkpath(path);
    case Damage::FarTooLong:
        return writeBytes(path, farTooLong(sound.bytes));
    }
    return false;
}
