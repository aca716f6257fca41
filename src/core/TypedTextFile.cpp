#include "core/TypedTextFile.h"

#include "core/Windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// A file is read in pieces of this many bytes: a long line costs no more memory than one.
constexpr qint64 kPiece = 64 * 1024;

// The lines of a file as an editor breaks them: at CR LF, LF or a lone CR.
// Bytes of a line past `keep` are passed over; nothing past `limit` is read.
class EditorLines {
public:
    EditorLines(QFile& file, qsizetype keep, qint64 limit) : file_(file), keep_(keep), limit_(limit) {}

    // The next line; false past the last. `overlong` when it went past `keep`.
    bool next(QByteArray& line, bool& overlong)
    {
        line.clear();
        overlong = false;
        bool any = false;
        while (fill()) {
            any = true;
            const char* data = buffer_.constData() + at_;
            const qsizetype n = buffer_.size() - at_;
            qsizetype i = 0;
            while (i < n && data[i] != '\n' && data[i] != '\r')
                ++i;
            const qsizetype room = std::max<qsizetype>(keep_ - line.size(), 0);
            if (i > room)
                overlong = true;
            line.append(data, std::min(i, room));
            at_ += i;
            if (i < n) {
                const char end = data[i];
                ++at_;
                if (end == '\r' && fill() && buffer_.at(at_) == '\n')
                    ++at_;
                return true;
            }
        }
        // A line the read's limit cut off is longer than any line could be.
        if (any && stoppedShort_)
            overlong = true;
        return any;
    }
    // Whether the read stopped at its limit with more of the file after it.
    bool stoppedShort() const { return stoppedShort_; }

private:
    bool fill()
    {
        if (at_ < buffer_.size())
            return true;
        const qint64 left = limit_ - file_.pos();
        if (left <= 0) {
            stoppedShort_ = !file_.atEnd();
            return false;
        }
        buffer_ = file_.read(std::min(kPiece, left));
        at_ = 0;
        return !buffer_.isEmpty();
    }

    QFile& file_;
    qsizetype keep_;
    qint64 limit_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    bool stoppedShort_ = false;
};

bool isBlank(const QByteArray& line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

TypedTextFile readTypedTextFile(const QString& path, const TypedTextLimits& limits, const QLoggingCategory& trace)
{
    TypedTextFile read;
    const QFileInfo info(path);
    if (info.isDir()) {
        read.result = tracedDamage(path, QStringLiteral("it is a folder"), trace);
        return read;
    }
    if (!info.exists()) {
        read.result = FileReadResult::missing(path);
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !skipByteOrderMark(file)) {
        read.result = tracedDamage(path, QStringLiteral("it cannot be read"), trace);
        return read;
    }
    read.result = FileReadResult::sound(path);
    // No further than the lines could reach: a line, its CR LF and one more
    // character to tell a long line, for each line.
    const int kept = std::max(limits.maxLineLength, limits.keepUnreadLength);
    const qint64 limit = limits.reach == HeadReach::RecordsOnly
        ? file.pos() + (qint64(kept) + 3) * limits.maxLines
        : std::numeric_limits<qint64>::max();
    EditorLines lines(file, kept, limit);
    QByteArray line;
    bool overlong = false;
    int blanksBefore = 0; // blank lines that are the file's only if text follows them
    while (lines.next(line, overlong)) {
        // Longer than a line holds, yet within what is kept: no line, kept as read.
        const bool keptLong = !overlong && line.size() > limits.maxLineLength;
        if (!overlong && !keptLong && isBlank(line)) {
            ++blanksBefore;
            continue;
        }
        if (read.lines.size() + blanksBefore + 1 > limits.maxLines) {
            read.cut = true;
            return read;
        }
        for (; blanksBefore > 0; --blanksBefore) {
            read.lines << QString();
            read.faults << TypedLineFault::None;
            read.unread << QString();
        }
        if (overlong || keptLong) {
            read.lines << QString();
            read.faults << TypedLineFault::TooLong;
            read.unread << (keptLong ? fromWindows1252(line) : QString());
            continue;
        }
        const QString text = fromWindows1252(line);
        const bool plain = isPlainTextLine(text);
        read.lines << (plain ? text : QString());
        read.faults << (plain ? TypedLineFault::None : TypedLineFault::NotText);
        read.unread << (plain || limits.keepUnreadLength == 0 ? QString() : text);
    }
    read.cut = lines.stoppedShort();
    return read;
}
