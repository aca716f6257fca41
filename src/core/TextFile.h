#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

// Text files are Windows-1252 (core/Windows1252.h), read and written alike.
//
// The one way the program writes a file: the whole file goes beside and is
// renamed into place, or whole lines are appended. Every write says what
// became of it; a result left unread is a build error.

// What became of one write: whole, or which file failed and why.
class [[nodiscard]] FileWriteResult {
public:
    static FileWriteResult written(QString path);
    static FileWriteResult failed(QString path, QString cause);

    bool ok() const { return cause_.isEmpty(); }
    explicit operator bool() const { return ok(); }
    const QString& path() const { return path_; }
    // Why it failed, as a user reads it ("the disk is full"); empty when whole.
    const QString& cause() const { return cause_; }
    // "<file> could not be written: <cause>." in the system's path form.
    QString failureText() const;

private:
    FileWriteResult(QString path, QString cause);
    QString path_;
    QString cause_;
};

// The cause of a failed file operation as a user reads it, from the file's
// error text: a full disk, a folder that is not writable, a folder in the way.
QString fileWriteCause(const QString& errorString);

// The failure of a folder that could not be made, read right after the
// failed attempt (it reads the system's last error).
FileWriteResult folderNotMade(const QString& path);

// Writes the whole file, or nothing: the text goes beside and is renamed into place.
FileWriteResult writeTextFile(const QString& path, const QStringList& lines);

// The same for any bytes; an earlier file of that name stays until the new one is whole.
FileWriteResult writeFileBytes(const QString& path, const QByteArray& bytes);

// Appends whole lines to a file (created when missing); on a failure none of
// them stays and what was there before is kept.
FileWriteResult appendTextFile(const QString& path, const QStringList& lines);

// A file too long to build in memory, written piece by piece and still whole
// or not at all: the pieces go beside it, and it takes its name at commit().
// Dropped without commit(), nothing of it stays.
class WholeFileStream {
public:
    explicit WholeFileStream(const QString& path);
    ~WholeFileStream();
    WholeFileStream(const WholeFileStream&) = delete;
    WholeFileStream& operator=(const WholeFileStream&) = delete;

    [[nodiscard]] bool open();
    // False once a piece could not be written whole; later pieces are dropped.
    [[nodiscard]] bool write(const QByteArray& piece);
    // Puts the file in its place when every piece went whole.
    FileWriteResult commit();
    // Drops what was written: the file does not appear.
    void abandon();
    // Why the stream failed; whole while it has not.
    const FileWriteResult& result() const { return result_; }

private:
    class Device;
    std::unique_ptr<Device> device_;
    FileWriteResult result_;
};

// A UTF-8 byte-order mark that an editor may put before a file's first line:
// it is no text, and every reader passes over it.
inline constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
inline constexpr qsizetype kByteOrderMarkLength = 3;
// The length of a byte-order mark at the start of these bytes: 3 or 0.
inline qsizetype byteOrderMarkLength(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView(kByteOrderMark, kByteOrderMarkLength)) ? kByteOrderMarkLength : 0;
}
// Moves a file opened at its start past a byte-order mark there; false when it cannot be read.
bool skipByteOrderMark(QIODevice& device);

// All lines of a file, CR stripped; nullopt when it cannot be read.
std::optional<QStringList> readTextFile(const QString& path);

// Whether a file's last line has no line end: a run cut off by a power loss
// or a copy broken off. Such a line is no record. False for an empty file or
// one that cannot be read.
bool lastLineCut(const QString& path);

// All whole lines of a file, CR stripped: as readTextFile, but a last line
// without its line end is left out. Nothing when it cannot be read.
std::optional<QStringList> readTextRecords(const QString& path);

// The first lines of a file whose records are short, read no further than
// they can reach: at most `maxLines` lines of at most `maxLineLength`
// characters each, CR stripped. A longer line is passed over without being
// kept and is marked; `cut` says that more lines followed, `unended` that the
// last line read had no line end (a file cut off: that line is no record).
struct TextFileHead {
    QStringList lines;
    QList<bool> overlong; // per line: it was longer than maxLineLength (its text is empty)
    bool cut = false;
    bool unended = false;
};
// How far past a long line the read goes: to its end, for the records after
// it; or no further than the records could have reached, where the file is
// then cut (a file of any size costs no more time than its records).
enum class HeadReach { PastLongLines, RecordsOnly };
std::optional<TextFileHead> readTextFileHead(const QString& path, int maxLines, int maxLineLength,
                                             HeadReach reach = HeadReach::PastLongLines);

// Whether a line holds only what a text editor keeps as text: printable
// characters and the tab, no other control character (nor one of the bytes
// Windows-1252 leaves undefined).
bool isPlainTextLine(QStringView line);
