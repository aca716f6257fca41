/*
 * Reads a program text file into lines and records why it is missing or damaged. readStoredFile
 * checks the path, then reads the head of the file within the record limits and builds a
 * StoredFile from it. The caller then takes fields and numbers line by line. Each failed read
 * gives a cause to damage, which keeps and traces only the first cause. FileReadResult holds the
 * state, path and cause and writes the text the user reads. copyStoredFile writes the lines of a
 * sound file to another path.
 */
#include "core/StoredFile.h"

#include "core/Fields.h"
#include "core/NumberText.h"
#include "core/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>

namespace {

// A field quoted in a cause is cut to this many characters: a line of
// random bytes is named, not repeated.
constexpr qsizetype kQuotedFieldLength = 24;

QString lineCause(qsizetype index, const QString& what)
{
    return QStringLiteral("line ") + QString::number(index + 1) + QLatin1Char(' ') + what;
}

QString quotedField(QStringView field)
{
    // A field of 30 characters shows only its first 24, followed by "...".
    const QString text = field.trimmed().toString();
    if (text.size() <= kQuotedFieldLength)
        return QLatin1Char('"') + text + QLatin1Char('"');
    return QLatin1Char('"') + text.left(kQuotedFieldLength) + QStringLiteral("...\"");
}

// The cause a head of lines shows, the first in the file's order; empty when it shows none.
QString headCause(const TextFileHead& head, ReadReach reach)
{
    // The checks run in a fixed order, and the first one that applies gives the cause. A head that
    // was cut is damage only when the whole file must fit within the limits.
    if (head.lines.isEmpty() && !head.cut)
        return QStringLiteral("it is empty");
    if (const qsizetype longLine = head.overlong.indexOf(true); longLine >= 0)
        return lineCause(longLine, QStringLiteral("is longer than a record"));
    if (head.cut && reach == ReadReach::WholeFile)
        return QStringLiteral("it goes on past its last record");
    if (head.unended)
        return QStringLiteral("its last line has no line end");
    return QString();
}

// A field of plain digits, as the program writes its tables, is read at once:
// a pixel file holds some 80,000 of them.
std::optional<int> plainWhole16(const QString& field)
{
    const qsizetype n = field.size();
    const bool negative = n > 0 && field.at(0) == QLatin1Char('-');
    const qsizetype from = negative ? 1 : 0;
    // A field of one to five digits with an optional '-' is read here. Any other field falls
    // through to the strict reader, which also takes "+5", " 7" or "12.6".
    if (n - from < 1 || n - from > 5)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = from; i < n; ++i) {
        const char16_t c = field.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    // A negative field may go one step further, so "-32768" is accepted and "32768" is not.
    if (value > 32767 + (negative ? 1 : 0))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

FileReadResult::FileReadResult(State state, QString path, QString cause)
    : state_(state), path_(std::move(path)), cause_(std::move(cause))
{
}

FileReadResult FileReadResult::sound(QString path) { return FileReadResult(State::Sound, std::move(path), {}); }

FileReadResult FileReadResult::missing(QString path) { return FileReadResult(State::Missing, std::move(path), {}); }

FileReadResult FileReadResult::damaged(QString path, QString cause)
{
    return FileReadResult(State::Damaged, std::move(path), std::move(cause));
}

QString FileReadResult::damageText() const
{
    return QDir::toNativeSeparators(path_) + QStringLiteral(" is damaged: ") + cause_ + QLatin1Char('.');
}

QString FileReadResult::missingText() const
{
    return QDir::toNativeSeparators(path_) + QStringLiteral(" is missing.");
}

// result_ starts out sound with the path, so that a damaged result passes through damage and its
// cause is traced like any later one.
StoredFile::StoredFile(FileReadResult result, QStringList lines, const QLoggingCategory& trace)
    : result_(FileReadResult::sound(result.path())), lines_(std::move(lines)), trace_(&trace)
{
    if (result.isDamaged())
        damage(result.cause());
    else
        result_ = std::move(result);
}

FileReadResult tracedDamage(const QString& path, const QString& cause, const QLoggingCategory& trace)
{
    qCDebug(trace).noquote() << "damaged:" << path << "-" << cause;
    return FileReadResult::damaged(path, cause);
}

void StoredFile::damage(const QString& cause)
{
    // The first cause is the one kept: later failures are neither recorded nor traced.
    if (!result_.isDamaged())
        result_ = tracedDamage(result_.path(), cause, *trace_);
}

void StoredFile::damageAt(qsizetype index, const QString& what) { damage(lineCause(index, what)); }

std::optional<QStringList> StoredFile::fields(qsizetype index, int count, FieldSplit split)
{
    // A line outside the file means the file ends too early; the cause names the line that was
    // sought, counted from 1.
    if (index < 0 || index >= lines_.size()) {
        damage(QStringLiteral("it ends before line ") + QString::number(index + 1));
        return std::nullopt;
    }
    const QString& line = lines_.at(index);
    // When splitting by spaces, empty pieces are dropped, so a run of spaces counts as one
    // separator.
    QStringList fields = split == FieldSplit::Commas
        ? splitFields(line)
        : line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Extra fields are accepted; only too few fields count as damage.
    if (fields.size() < count) {
        damageAt(index, QStringLiteral("holds ") + QString::number(fields.size()) + QStringLiteral(" of its ")
                            + QString::number(count) + QStringLiteral(" fields"));
        return std::nullopt;
    }
    return fields;
}

std::optional<double> StoredFile::number(qsizetype index, const QString& field, DecimalMark mark)
{
    // With PointOrComma, every comma is first turned into a point, so "1,5" reads as 1.5.
    const std::optional<double> value =
        strictNumberValue(mark == DecimalMark::PointOrComma ? withDecimalPoint(field) : field);
    if (!value)
        damage(noNumberCause(index, field));
    return value;
}

std::optional<int> StoredFile::whole16(qsizetype index, const QString& field)
{
    if (const std::optional<int> plain = plainWhole16(field))
        return plain;
    const std::optional<double> value = number(index, field);
    if (!value)
        return std::nullopt;
    const std::optional<std::int16_t> whole = roundedInt16(*value);
    if (!whole) {
        // A field such as "40000" reads as a number but does not fit 16 bits, so the cause names
        // the size and not a missing number.
        damageAt(index, QStringLiteral("holds ") + quotedField(field) + QStringLiteral(", more than a table holds"));
        return std::nullopt;
    }
    return *whole;
}

FileWriteResult copyStoredFile(const StoredFile& source, const QString& target)
{
    // A missing or damaged source leaves the target unwritten, and the failure names the source.
    if (source.isMissing())
        return FileWriteResult::failed(target, QDir::toNativeSeparators(source.path()) + QStringLiteral(" is missing"));
    if (!source.isSound())
        return FileWriteResult::failed(target, QDir::toNativeSeparators(source.path()) + QStringLiteral(" is damaged: ")
                                                   + source.result().cause());
    return writeTextFile(target, source.lines());
}

QString noNumberCause(qsizetype index, QStringView field)
{
    return lineCause(index, QStringLiteral("holds ") + quotedField(field) + QStringLiteral(" where a number belongs"));
}

QString shortLineCause(qsizetype index, int count)
{
    return lineCause(index, QStringLiteral("holds fewer than its ") + QString::number(count) + QStringLiteral(" fields"));
}

StoredFile readStoredFile(const QString& path, const RecordLimits& limits, const QLoggingCategory& trace)
{
    const QFileInfo info(path);
    // A folder counts as damaged rather than missing, because its path exists.
    if (info.isDir())
        return {FileReadResult::damaged(path, QStringLiteral("it is a folder")), {}, trace};
    if (!info.exists())
        return {FileReadResult::missing(path), {}, trace};
    // At most maxLines lines are kept; whether the file went on beyond them shows in head->cut,
    // which headCause then judges.
    std::optional<TextFileHead> head =
        readTextFileHead(path, limits.maxLines, limits.maxLineLength, HeadReach::RecordsOnly);
    if (!head)
        return {FileReadResult::damaged(path, QStringLiteral("it cannot be read")), {}, trace};
    if (const QString cause = headCause(*head, limits.reach); !cause.isEmpty())
        return {FileReadResult::damaged(path, cause), {}, trace};
    return {FileReadResult::sound(path), std::move(head->lines), trace};
}
