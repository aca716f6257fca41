/*
 * Reads a run's text files one line at a time and splits their rows into numbers. RunFileLines
 * keeps the open QFile, the index of the current line and the first damage found. number, decimal
 * and shortLine record that damage against the current line. Callers open the file, read its two
 * header lines with next, then call nextActivityRow or nextTemperatureRow until it returns false,
 * and finally check result().
 */
#include "projects/RunFileLines.h"

#include "core/NumberText.h"
#include "core/TextFile.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Each pair of blanks becomes one, left to right in one pass.
void halveBlankPairs(std::string& line)
{
    // Works in place, since out never passes i. Three blanks become two: the first pair collapses
    // to one and the third blank is copied as it is.
    std::size_t out = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ')
            ++i;
        line[out++] = line[i];
    }
    line.resize(out);
}

std::string withoutQuotes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '"')
            out += c;
    return out;
}

} // namespace

RunFileLines::RunFileLines(const QString& path, const QLoggingCategory& trace)
    : path_(path), trace_(&trace), file_(path), result_(FileReadResult::sound(path))
{
}

bool RunFileLines::open()
{
    const QFileInfo info(path_);
    if (info.isDir()) {
        damage(QStringLiteral("it is a folder"));
        return false;
    }
    if (!info.exists()) {
        result_ = FileReadResult::missing(path_);
        return false;
    }
    if (!file_.open(QIODevice::ReadOnly) || !skipByteOrderMark(file_)) {
        damage(QStringLiteral("it cannot be read"));
        return false;
    }
    // A run writes its headers when it starts: an empty file is none of a run's.
    if (file_.atEnd()) {
        damage(QStringLiteral("it is empty"));
        return false;
    }
    return true;
}

bool RunFileLines::readLine(std::string& line)
{
    line.clear();
    char buffer[4096];
    for (;;) {
        // A QFile::readLine call returns at most 4095 bytes, so a long line arrives in pieces and
        // is appended until a piece ends in '\n'. A last line without one meets a read of 0 and is
        // never handed out.
        const qint64 n = file_.readLine(buffer, sizeof buffer);
        if (n <= 0)
            return false;
        line.append(buffer, static_cast<std::size_t>(n));
        if (line.back() == '\n')
            break;
    }
    // Both '\n' and '\r' are taken off, so CRLF files read the same as LF ones.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return true;
}

bool RunFileLines::next(std::string& line)
{
    if (!readLine(line))
        return false;
    ++index_;
    return true;
}

std::optional<double> RunFileLines::number(std::string_view field)
{
    const std::optional<double> v = strictNumberValue(field);
    if (!v)
        damage(noNumberCause(index_, QString::fromLatin1(field.data(), qsizetype(field.size()))));
    return v;
}

std::optional<double> RunFileLines::decimal(std::string field)
{
    // For example, "\"7,5\"" becomes "7.5" before the strict parse.
    field.erase(std::remove(field.begin(), field.end(), '"'), field.end());
    std::replace(field.begin(), field.end(), ',', '.');
    return number(field);
}

void RunFileLines::shortLine(int fields) { damage(shortLineCause(index_, fields)); }

void RunFileLines::damage(const QString& cause)
{
    // Only the first damage is kept and traced; later causes are ignored.
    if (!result_.isDamaged())
        result_ = tracedDamage(path_, cause, *trace_);
}

namespace {

// The next line that is not empty, each pair of blanks made one, and where
// its first blank stands; false at the file's end. A line without a blank is
// short of the record's `fields` fields: the file is damaged there.
bool nextRow(RunFileLines& file, std::string& line, int fields, std::size_t& blank)
{
    while (file.next(line)) {
        // Empty lines are skipped, but a non-empty line without any blank ends the reading as
        // short.
        if (line.empty())
            continue;
        halveBlankPairs(line);
        blank = line.find(' ');
        if (blank == std::string::npos) {
            file.shortLine(fields);
            return false;
        }
        return true;
    }
    return false;
}

} // namespace

bool nextActivityRow(RunFileLines& file, std::string& line, RunActivityRow& row)
{
    std::size_t t = 0;
    if (!nextRow(file, line, 3, t))
        return false;
    // The second blank ends the well's name. For example, `1.5 "A1" 200` gives minutes 1.5, well
    // A1 and value 200.
    const std::size_t u = line.find(' ', t + 1);
    if (u == std::string::npos) {
        file.shortLine(3);
        return false;
    }
    const std::optional<double> minutes = file.decimal(line.substr(0, t));
    if (!minutes)
        return false;
    const std::string_view rest = std::string_view(line).substr(u + 1);
    // The quotes are only copied away when the value actually holds one.
    const std::optional<double> value =
        rest.find('"') == std::string_view::npos ? file.number(rest) : file.number(withoutQuotes(rest));
    if (!value)
        return false;
    row.minutes = *minutes;
    row.well = withoutQuotes(std::string_view(line).substr(t + 1, u - t - 1));
    row.value = *value;
    return true;
}

bool nextTemperatureRow(RunFileLines& file, std::string& line, RunTemperatureRow& row)
{
    std::size_t p = 0;
    if (!nextRow(file, line, 2, p))
        return false;
    const std::optional<double> minutes = file.decimal(line.substr(0, p));
    // The reading is only parsed once the time is a number.
    const std::optional<double> reading = minutes ? file.decimal(line.substr(p + 1)) : std::nullopt;
    if (!reading)
        return false;
    row.minutes = *minutes;
    row.reading = *reading;
    return true;
}
