#pragma once

#include "core/TextFile.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <optional>

// The one way the program reads a file it stored: whole lines no further than
// its records reach, and number fields held to the rules a typed number obeys.
// A file that is a folder, cannot be read, is empty, goes on past its records,
// has a line longer than a record or a last line without its line end is
// damaged; so is one whose reader finds a line short of its fields or a field
// that is no number. The first cause is kept and traced once under the
// reader's category; nothing of a damaged file is to be used.

// What became of one read: sound, missing, or damaged and why.
class [[nodiscard]] FileReadResult {
public:
    static FileReadResult sound(QString path);
    static FileReadResult missing(QString path);
    static FileReadResult damaged(QString path, QString cause);

    bool isSound() const { return state_ == State::Sound; }
    explicit operator bool() const { return isSound(); }
    bool isMissing() const { return state_ == State::Missing; }
    bool isDamaged() const { return state_ == State::Damaged; }
    const QString& path() const { return path_; }
    // Why it is damaged, as a user reads it ("its last line has no line end").
    const QString& cause() const { return cause_; }
    // "<file> is damaged: <cause>." in the system's path form.
    QString damageText() const;
    // "<file> is missing." in the system's path form.
    QString missingText() const;

private:
    enum class State { Sound, Missing, Damaged };
    FileReadResult(State state, QString path, QString cause);
    State state_;
    QString path_;
    QString cause_;
};

// Whether a file ends with the lines its reader takes, or goes on with what
// that reader leaves unread (the evidence after a factor file's factors).
enum class ReadReach { WholeFile, FirstLines };

// How far a file's records reach: at most `maxLines` lines (its heading and a
// blank line or two included) of at most `maxLineLength` characters.
struct RecordLimits {
    int maxLines = 0;
    int maxLineLength = 0;
    ReadReach reach = ReadReach::WholeFile;
};

// Where a line's fields part: at commas (a text in double quotes may hold
// one), or at runs of blanks.
enum class FieldSplit { Commas, Blanks };

// Whether a decimal comma reads as a point in a number field.
enum class DecimalMark { Point, PointOrComma };

// A stored file as read: its whole lines, and what became of the read.
class StoredFile {
public:
    StoredFile(FileReadResult result, QStringList lines, const QLoggingCategory& trace);

    const QString& path() const { return result_.path(); }
    const FileReadResult& result() const { return result_; }
    bool isSound() const { return result_.isSound(); }
    bool isMissing() const { return result_.isMissing(); }
    // Lines, CR stripped; none once the file is missing or damaged at reading.
    const QStringList& lines() const { return lines_; }

    // The fields of line `index` (from 0) when it holds at least `count`, each
    // without its quotes and the blanks around it; else the file is damaged.
    std::optional<QStringList> fields(qsizetype index, int count, FieldSplit split = FieldSplit::Commas);
    // A number field of line `index`: blanks around, a sign, digits and one
    // decimal point, as a typed number; "nan", "inf", "x", "1e999" or nothing
    // at all damages the file.
    std::optional<double> number(qsizetype index, const QString& field, DecimalMark mark = DecimalMark::Point);
    // The same rounded to a whole number, halves to even, that fits the 16
    // bits of the tables; a larger one damages the file.
    std::optional<int> whole16(qsizetype index, const QString& field);
    // Marks the file damaged: a cause of the whole file, or one of line `index`
    // ("holds no value"). Only the first cause is kept and traced.
    void damage(const QString& cause);
    void damageAt(qsizetype index, const QString& what);

private:
    FileReadResult result_;
    QStringList lines_;
    const QLoggingCategory* trace_;
};

// Reads a file within its limits. A missing file is no damage: its reader
// decides what stands in for it.
StoredFile readStoredFile(const QString& path, const RecordLimits& limits, const QLoggingCategory& trace);

// A copy that replaces a stored file: what the source's own checked reader
// read (`source` after its reader took every field), written whole in the
// target's place. A source that is missing or damaged is refused, naming it,
// and the target stays as it was.
FileWriteResult copyStoredFile(const StoredFile& source, const QString& target);

// A damage a reader found in a file it reads its own way (a run file of
// millions of lines, a group file whose sound lines stand), traced as
// StoredFile traces it.
FileReadResult tracedDamage(const QString& path, const QString& cause, const QLoggingCategory& trace);

// The cause of a damaged field as StoredFile words it, for readers that take
// their fields apart themselves (a run file of millions of lines).
QString noNumberCause(qsizetype index, QStringView field);
// Likewise of line `index` short of the `count` fields of its record.
QString shortLineCause(qsizetype index, int count);
