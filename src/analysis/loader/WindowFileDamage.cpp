/*
 * Builds the traced FileReadResult for a damaged or unreadable window file. The line's number
 * comes from counting line ends only once a fault is found, so a sound file is never counted. Each
 * cause goes to tracedDamage under the analysis log, and windowFileError turns a result into the
 * pages' message.
 */
#include "analysis/loader/WindowFileDamage.h"

#include "analysis/AnalysisLog.h"
#include "core/TextFile.h"

#include <QFile>

#include <algorithm>

namespace {

// Bytes read per step while counting lines: 1 MiB.
constexpr qint64 kCountPiece = qint64(1) << 20;

// The 0-based number of the line that starts at `offset`: the line ends
// before it, CR LF, LF or CR alone, each counted once.
qsizetype lineIndexAt(const QString& path, qint64 offset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qsizetype lines = 0;
    bool afterCr = false; // the piece before ended in a CR
    // Reads only up to offset, so the count covers just the lines that end before it.
    while (file.pos() < offset) {
        const QByteArray piece = file.read(std::min(offset - file.pos(), kCountPiece));
        if (piece.isEmpty())
            break;
        for (const char c : piece) {
            // An LF right after a CR ends the same line and is not counted again. afterCr carries
            // across pieces, so "a\r" then "\nb" still counts one line.
            if (c == '\n' ? !afterCr : c == '\r')
                ++lines;
            afterCr = c == '\r';
        }
    }
    return lines;
}

} // namespace

FileReadResult windowFileDamage(const QString& path, qint64 lineStart, const QByteArray& field)
{
    return tracedDamage(path, noNumberCause(lineIndexAt(path, lineStart), QString::fromLatin1(field)),
                        veldoAnalysisLog());
}

FileReadResult windowFileFault(const QString& path, qint64 lineStart, const QString& what)
{
    const QString cause =
        lineStart < 0 ? what : QStringLiteral("line ") + QString::number(lineIndexAt(path, lineStart) + 1) + u' ' + what;
    return tracedDamage(path, cause, veldoAnalysisLog());
}

FileReadResult windowFileWithoutScan(const QString& path)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    // A file that did not open keeps the default cause, since both later tests need opened.
    const qint64 mark = opened ? byteOrderMarkLength(file.peek(kByteOrderMarkLength)) : 0;
    QString cause = QStringLiteral("it holds no \"scan\" line");
    // Empty is tested first, then a file exactly as long as its byte-order mark.
    if (opened && file.size() == 0)
        cause = QStringLiteral("it is empty");
    else if (opened && mark > 0 && file.size() == mark)
        cause = QStringLiteral("it holds nothing but a byte-order mark, no line of text");
    return tracedDamage(path, cause, veldoAnalysisLog());
}

QString windowFileError(const FileReadResult& read)
{
    // Missing and damaged results each supply their own text after the heading line.
    return QStringLiteral("error file\n") + (read.isMissing() ? read.missingText() : read.damageText());
}
