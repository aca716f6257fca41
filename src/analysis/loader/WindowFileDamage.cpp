#include "analysis/loader/WindowFileDamage.h"

#include "analysis/AnalysisLog.h"
#include "core/TextFile.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr qint64 kCountPiece = qint64(1) << 20;

// The 0-based number of the line that starts at `offset`.
qsizetype lineIndexAt(const QString& path, qint64 offset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qsizetype lines = 0;
    while (file.pos() < offset) {
        const QByteArray piece = file.read(std::min(offset - file.pos(), kCountPiece));
        if (piece.isEmpty())
            break;
        lines += piece.count('\n');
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
    const bool empty = file.open(QIODevice::ReadOnly) &&
                       file.size() == byteOrderMarkLength(file.peek(kByteOrderMarkLength));
    return tracedDamage(path, empty ? QStringLiteral("it is empty") : QStringLiteral("it holds no \"scan\" line"),
                        veldoAnalysisLog());
}

QString windowFileError(const FileReadResult& read)
{
    return QStringLiteral("error file\n") + (read.isMissing() ? read.missingText() : read.damageText());
}
