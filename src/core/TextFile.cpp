#include "core/TextFile.h"

#include "core/CoreLog.h"
#include "core/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <limits>

namespace {

// A path's folder must be there for a file to go into it; Qt's texts for that
// vary by the step that met it.
// `code` is the system's error of the failed step, read right after it (0
// when it set none); Qt's own text stands in without one.
FileWriteResult failure(const QString& path, const QFileDevice& file, int code)
{
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return FileWriteResult::failed(path, QStringLiteral("its folder is missing"));
    if (QFileInfo(path).isDir())
        return FileWriteResult::failed(path, QStringLiteral("a folder of that name is in the way"));
    return FileWriteResult::failed(path, fileWriteCause(code != 0 ? qt_error_string(code) : file.errorString()));
}

// A file that could not be opened for reading is traced as a failed write is,
// with its cause; what the reader then does is the caller's to say.
void traceNotRead(const QString& path, const QFileDevice& file)
{
    QString cause;
    if (!QFileInfo::exists(path))
        cause = QStringLiteral("it is missing");
    else if (QFileInfo(path).isDir())
        cause = QStringLiteral("a folder of that name is in the way");
    else
        cause = file.errorString();
    qCDebug(veldoCoreLog).noquote() << "not read:" << path << "-" << cause;
}

// A long line's rest is passed over in pieces of this many bytes.
constexpr qint64 kSkipPiece = 64 * 1024;

QByteArray encode(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toWindows1252(line);
        bytes += "\r\n";
    }
    return bytes;
}
} // namespace

FileWriteResult::FileWriteResult(QString path, QString cause)
    : path_(std::move(path))
    , cause_(std::move(cause))
{
}

FileWriteResult FileWriteResult::written(QString path) { return FileWriteResult(std::move(path), QString()); }

FileWriteResult FileWriteResult::failed(QString path, QString cause)
{
    if (cause.isEmpty())
        cause = QStringLiteral("it could not be written");
    qCDebug(veldoCoreLog).noquote() << "not written:" << path << "-" << cause;
    return FileWriteResult(std::move(path), std::move(cause));
}

QString FileWriteResult::failureText() const
{
    return QDir::toNativeSeparators(path_) + QStringLiteral(" could not be written: ") + cause_ +
           QLatin1Char('.');
}

QString fileWriteCause(const QString& errorString)
{
    // Qt words a system error as qt_error_string does for its number.
    const auto is = [&errorString](std::initializer_list<int> codes) {
        for (int code : codes)
            if (errorString.contains(qt_error_string(code), Qt::CaseInsensitive))
                return true;
        return false;
    };
    if (is({ENOSPC, EFBIG, EDQUOT}))
        return QStringLiteral("the disk is full");
    if (is({EACCES, EPERM, EROFS}))
        return QStringLiteral("the folder is not writable");
    if (is({EISDIR}))
        return QStringLiteral("a folder of that name is in the way");
    if (is({ENOENT, ENOTDIR}))
        return QStringLiteral("its folder is missing");
    return errorString.isEmpty() ? QStringLiteral("it could not be written") : errorString;
}

FileWriteResult folderNotMade(const QString& path)
{
    const int code = errno;
    if (QFileInfo(path).exists() && !QFileInfo(path).isDir())
        return FileWriteResult::failed(path, QStringLiteral("a file of that name is in the way"));
    if (code == ENAMETOOLONG)
        return FileWriteResult::failed(path, QStringLiteral("the name is too long for a folder"));
    return FileWriteResult::failed(path, fileWriteCause(qt_error_string(code)));
}

FileWriteResult writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file, errno);
    // The last buffered bytes are flushed here: commit() does not report a
    // failure to flush them, and would put a cut file in place.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const FileWriteResult result = failure(path, file, errno);
        file.cancelWriting();
        return result;
    }
    errno = 0;
    if (!file.commit())
        return failure(path, file, errno);
    return FileWriteResult::written(path);
}

FileWriteResult writeTextFile(const QString& path, const QStringList& lines)
{
    return writeFileBytes(path, encode(lines));
}

FileWriteResult appendTextFile(const QString& path, const QStringList& lines)
{
    // Unbuffered, so a failed write is known here and leaves nothing to be
    // written later. Lines go whole or not at all: a full disk cuts none in
    // the middle, and what was there before stays readable.
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return failure(path, file, errno);
    const qint64 before = file.size();
    const QByteArray bytes = encode(lines);
    errno = 0;
    if (file.write(bytes) == bytes.size())
        return FileWriteResult::written(path);
    const FileWriteResult result = failure(path, file, errno);
    file.resize(before);
    return result;
}

std::optional<TextFileHead> readTextFileHead(const QString& path, int maxLines, int maxLineLength, HeadReach reach)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        traceNotRead(path, file);
        return std::nullopt;
    }
    if (!skipByteOrderMark(file)) {
        traceNotRead(path, file);
        return std::nullopt;
    }
    TextFileHead head;
    // Room for the line, its CR LF and one more character to tell a long line.
    const qint64 room = qint64(maxLineLength) + 3;
    // All the records together: past them a file holds something else.
    const qint64 recordsEnd =
        reach == HeadReach::RecordsOnly ? room * maxLines : std::numeric_limits<qint64>::max();
    while (!file.atEnd()) {
        if (head.lines.size() >= maxLines || file.pos() > recordsEnd) {
            head.cut = true;
            break;
        }
        QByteArray line = file.readLine(room);
        bool ended = line.endsWith('\n');
        if (ended)
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        const bool tooLong = line.size() > maxLineLength;
        // The rest of a long line is read in pieces and dropped: a line of
        // any length costs no more memory than one piece. A piece is read
        // whole and searched, far faster than line by line.
        while (!ended && !file.atEnd() && file.pos() <= recordsEnd) {
            const qint64 from = file.pos();
            const QByteArray piece = file.read(kSkipPiece);
            if (piece.isEmpty())
                break;
            const qsizetype end = piece.indexOf('\n');
            if (end >= 0) {
                ended = true;
                if (!file.seek(from + end + 1))
                    break;
            }
        }
        head.unended = !ended;
        if (tooLong) {
            head.lines << QString();
            head.overlong << true;
        } else {
            head.lines << fromWindows1252(line);
            head.overlong << false;
        }
    }
    return head;
}

bool skipByteOrderMark(QIODevice& device)
{
    const QByteArray start = device.peek(kByteOrderMarkLength);
    const qsizetype mark = byteOrderMarkLength(start);
    return mark == 0 || device.skip(mark) == mark;
}

bool lastLineCut(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1))
        return false;
    char last = 0;
    return file.getChar(&last) && last != '\n';
}

std::optional<QStringList> readTextRecords(const QString& path)
{
    std::optional<QStringList> lines = readTextFile(path);
    if (lines && !lines->isEmpty() && lastLineCut(path))
        lines->removeLast();
    return lines;
}

bool isPlainTextLine(QStringView line)
{
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u < 0xA0))
            return false;
    }
    return true;
}

class WholeFileStream::Device {
public:
    explicit Device(const QString& path) : file(path) {}
    QSaveFile file;
};

WholeFileStream::WholeFileStream(const QString& path)
    : device_(std::make_unique<Device>(path)), result_(FileWriteResult::written(path))
{
}

WholeFileStream::~WholeFileStream() { abandon(); }

bool WholeFileStream::open()
{
    // Unbuffered, so a short write on a full disk shows in the count written:
    // a buffered save file would commit what it could write as if whole.
    errno = 0;
    if (!device_->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        result_ = failure(result_.path(), device_->file, errno);
    return result_.ok();
}

bool WholeFileStream::write(const QByteArray& piece)
{
    if (!result_.ok() || !device_->file.isOpen())
        return false;
    errno = 0;
    if (device_->file.write(piece) != piece.size())
        result_ = failure(result_.path(), device_->file, errno);
    return result_.ok();
}

FileWriteResult WholeFileStream::commit()
{
    if (result_.ok() && device_->file.isOpen()) {
        errno = 0;
        if (device_->file.error() != QFileDevice::NoError || !device_->file.commit())
            result_ = failure(result_.path(), device_->file, errno);
    }
    abandon();
    return result_;
}

void WholeFileStream::abandon()
{
    if (!device_->file.isOpen())
        return;
    device_->file.cancelWriting();
    (void)device_->file.commit(); // a cancelled commit removes what was written
}

std::optional<QStringList> readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        traceNotRead(path, file);
        return std::nullopt;
    }
    QStringList lines;
    QByteArray all = file.readAll();
    all.remove(0, byteOrderMarkLength(all));
    if (all.isEmpty())
        return lines;
    const QList<QByteArray> raw = all.split('\n');
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QByteArray line = raw.at(i);
        if (i == raw.size() - 1 && line.isEmpty())
            break; // the line end after the last line
        if (line.endsWith('\r'))
            line.chop(1);
        lines << fromWindows1252(line);
    }
    return lines;
}
