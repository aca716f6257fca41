/*
 * Rewrites the joint table as a report: lines outside data blocks are copied with spaces turned
 * into the chosen divider, commas into points and CRLF endings, while each block opened by a
 * "Time" line is re-binned into whole-minute bins. JointTableRebinner carries the block state, the
 * open bin's sums and the first damage from one addLine call to the next, so lines must arrive in
 * file order. rebinJointTable feeds it in memory; writeJointReport streams the table file through
 * it into a ReportFileWriter, shows progress, and abandons the file on a stop, damage, a read
 * failure or leftNoBin.
 */
#include "reporting/JointRebin.h"

#include "core/LongWorkPacer.h"
#include "core/NumberText.h"
#include "core/StoredFile.h"
#include "core/Windows1252.h"
#include "reporting/JointText.h"
#include "reporting/ReportFileWriter.h"
#include "reporting/ReportingLog.h"
#include "reporting/ReportOpening.h"
#include "reporting/ReportText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

const ReportNumbers kPlain('.');
// A few milliseconds of lines between two rounds of the window's events.
constexpr int kLinesPerPump = 16384;
constexpr int kLastShareBeforeWhole = 99;

// Whole minutes m with from < m <= to, stepping from from + 1.
double minutesBetween(double from, double to)
{
    // Example: from 4 to 10 gives 6; a to below from gives 0.
    return std::max(0.0, std::floor(to - from));
}

} // namespace

JointTableRebinner::JointTableRebinner(double binWidth, QByteArray divider)
    : binWidth_(binWidth), divider_(std::move(divider))
{
}

// The buffer is grown for the worst case, every character a divider, plus CRLF, then cut back to
// what was written; an empty divider still reserves one byte per character.
void JointTableRebinner::copy(std::string_view line, QByteArray& out) const
{
    const qsizetype start = out.size();
    const qsizetype widest = std::max<qsizetype>(divider_.size(), 1);
    out.resize(start + qsizetype(line.size()) * widest + 2);
    char* w = out.data() + start;
    for (const char c : line) {
        if (c == ' ') {
            std::memcpy(w, divider_.constData(), std::size_t(divider_.size()));
            w += divider_.size();
        } else {
            *w++ = c == ',' ? '.' : c;
        }
    }
    *w++ = '\r';
    *w++ = '\n';
    out.truncate(w - out.constData());
}

// Lines after damage are still counted but ignored. Inside a block any line with a space is data;
// the first line without one ends the block and is copied only when nothing is re-binned, and the
// open bin's sum is not written. Outside a block every line is copied, a "Time" line after opening
// a block.
void JointTableRebinner::addLine(std::string_view line, QByteArray& out)
{
    ++lineIndex_;
    if (!damage_.isEmpty())
        return;
    const bool copied = binWidth_ <= 0;
    if (inBlock_) {
        if (line.find(' ') != std::string_view::npos) {
            dataLine(line, out);
            return;
        }
        inBlock_ = false; // a re-binned report consumes the closing line
        if (copied)
            copy(line, out);
        return;
    }
    if (line.starts_with("Time"))
        openBlock(line);
    copy(line, out);
}

// The first bin runs from minute 0 to binWidth_. "Time A1 A2 A3" gives three wells.
void JointTableRebinner::openBlock(std::string_view line)
{
    inBlock_ = true;
    binEnd_ = binWidth_;
    previous_ = 0;
    // Every field after "Time" names a well, whatever its column's digits.
    JointFieldCursor fields(line);
    std::string_view field;
    std::size_t wells = 0;
    if (fields.next(field))
        while (fields.next(field))
            ++wells;
    lineValue_.assign(wells, 0.0);
    binSum_.assign(wells, 0.0);
}

// Every value is checked before anything is copied or summed, so a damaged line writes nothing. A
// line with fewer fields than wells is short (wells + 1 expected); extra fields are ignored.
void JointTableRebinner::dataLine(std::string_view line, QByteArray& out)
{
    ++dataLines_;
    JointFieldCursor fields(line);
    std::string_view field;
    std::optional<double> time;
    if (fields.next(field) && !(time = jointFieldValue(field, true))) {
        damage_ = noNumberCause(lineIndex_, QString::fromLatin1(field.data(), qsizetype(field.size())));
        return;
    }
    for (double& value : lineValue_) {
        if (!fields.next(field)) {
            damage_ = shortLineCause(lineIndex_, int(lineValue_.size()) + 1);
            return;
        }
        const std::optional<double> v = jointFieldValue(field, true);
        if (!v) {
            damage_ = noNumberCause(lineIndex_, QString::fromLatin1(field.data(), qsizetype(field.size())));
            return;
        }
        value = *v;
    }
    if (binWidth_ <= 0) {
        copy(line, out);
        return;
    }
    // Each line's values weigh the whole minutes since the line before, its time rounded to the
    // nearest minute. Example, width 10: a line at 4 adds 4 times its values; a line at 12 adds 6
    // times its values and closes the bin ending at 10, then starts the next bin with 2 times the
    // same values.
    const double t = std::nearbyint(time.value_or(0.0));
    if (t < binEnd_) {
        const double minutes = minutesBetween(previous_, t);
        for (std::size_t k = 0; k < binSum_.size(); ++k)
            binSum_[k] += lineValue_[k] * minutes;
        previous_ = t;
        return;
    }
    const double minutes = minutesBetween(previous_, binEnd_);
    for (std::size_t k = 0; k < binSum_.size(); ++k)
        binSum_[k] += lineValue_[k] * minutes;
    closeBin(out);
    previous_ = binEnd_;
    binEnd_ += binWidth_;
    const double rest = minutesBetween(previous_, t);
    for (std::size_t k = 0; k < binSum_.size(); ++k)
        binSum_[k] = lineValue_[k] * rest;
    previous_ = t;
}

// A bin line is its end minute, then each well's sum, joined by the divider.
void JointTableRebinner::closeBin(QByteArray& out)
{
    ++binsClosed_;
    kPlain.plain(out, binEnd_);
    for (const double sum : binSum_) {
        out += divider_;
        kPlain.plain(out, sum);
    }
    out += "\r\n";
}

// "ScanTime" passes unchanged; any other text below 10 becomes "10", so "5" gives "10" and "30"
// stays.
QString jointBinText(const QString& binText)
{
    if (binText == QLatin1String("ScanTime"))
        return binText;
    return textValue(binText) < 10 ? QStringLiteral("10") : binText;
}

namespace {
// 0 stands for ScanTime, which makes the rebinner copy data lines instead of binning them.
double binWidthOf(const QString& binText)
{
    const QString text = jointBinText(binText);
    return text == QLatin1String("ScanTime") ? 0.0 : textValue(text);
}
} // namespace

// Lines become Windows-1252 bytes because the rebinner works on bytes; each comes out with a CRLF
// ending.
QByteArray rebinJointTable(const QStringList& tableLines, const QString& binText, const QString& divider)
{
    JointTableRebinner rebinner(binWidthOf(binText), divider.toLatin1());
    QByteArray out;
    for (const QString& line : tableLines) {
        const QByteArray bytes = toWindows1252(line);
        rebinner.addLine(std::string_view(bytes.constData(), std::size_t(bytes.size())), out);
    }
    return out;
}

// Two-digit year, then the day of the year without padding (one to three digits), then two-digit
// month, day, hour, minute and second.
QString jointReportStamp(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return two(d.year() % 100) + QString::number(d.dayOfYear()) + two(d.month()) + two(d.day()) + two(t.hour())
           + two(t.minute()) + two(t.second());
}

namespace {

// The report read from the table in big pieces, the window's events running
// between them when it waits; its progress is the share of the table read,
// 100 once the report is whole, and none when no report came of it.
ReportResult writeJointReport(const ReportChoices& choices, const JointReportContext& context, Prompts& prompts,
                              DesktopOpener& opener, const JointReportWork* work)
{
    ReportResult result;
    result.binText = jointBinText(choices.binText);
    // -1: no share shown yet, so there is nothing to withdraw.
    int shown = -1;
    // A share shown of a report that is not written would say it was.
    const auto withdraw = [&] {
        if (work && shown >= 0)
            work->progress.withdrawJointReport();
    };
    auto fail = [&] {
        withdraw();
        prompts.message(QStringLiteral("Report Error"));
        result.status = ReportResult::Status::Failed;
        return result;
    };

    QFile table(context.tablePath);
    // A missing table, a folder in its place or one that will not open gives the generic "Report
    // Error".
    if (!QFileInfo(context.tablePath).isFile() || !table.open(QIODevice::ReadOnly))
        return fail();
    result.filePath =
        QDir(context.folder).filePath(QStringLiteral("report") + jointReportStamp(context.when) + choices.extension());
    std::optional<ReportFileWriter> report;
    if (work)
        report.emplace(result.filePath, work->pacer);
    else
        report.emplace(result.filePath);
    const auto failWrite = [&] {
        report->abandon();
        withdraw();
        prompts.message(reportWriteErrorText(report->failureText()));
        result.status = ReportResult::Status::Failed;
        return result;
    };
    if (!report->open())
        return failWrite();

    JointTableRebinner rebinner(binWidthOf(result.binText), choices.divider.toLatin1());
    // At least 1 so that an empty table does not divide by zero.
    const qint64 size = std::max<qint64>(table.size(), 1);
    qint64 done = 0;
    const bool read = forEachJointLine(table, [&](std::string_view line) {
        rebinner.addLine(line, report->line());
        report->flushIfLong();
        if (!rebinner.damage().isEmpty())
            return false;
        if (!work)
            return true;
        // Bytes read so far, counting one byte per line end.
        done += qint64(line.size()) + 1;
        if (!work->pacer.step(kLinesPerPump))
            return false;
        // The table read whole is not yet the report: 100 waits for its place.
        const int percent = int(std::min<qint64>(100 * done / size, kLastShareBeforeWhole));
        if (percent != shown) {
            shown = percent;
            work->progress.showJointReport(percent);
        }
        return true;
    });
    // A stop returns with the file path cleared and no message shown.
    if (work && work->pacer.stopped()) {
        // A report cut short is no report.
        report->abandon();
        withdraw();
        result.filePath.clear();
        return result;
    }
    if (!rebinner.damage().isEmpty()) {
        // A value read from "x" would be reported as counted.
        report->abandon();
        withdraw();
        prompts.message(tracedDamage(context.tablePath, rebinner.damage(), veldoReportingLog()).damageText()
                        + QStringLiteral(" No report was written."));
        result.status = ReportResult::Status::Failed;
        return result;
    }
    if (!read || table.error() != QFileDevice::NoError) {
        report->abandon();
        return fail();
    }
    if (rebinner.leftNoBin()) {
        report->abandon();
        withdraw();
        prompts.message(QStringLiteral("A joining time of ") + result.binText
                        + QStringLiteral(" minutes leaves no bin: no report was written."));
        result.status = ReportResult::Status::Failed;
        return result;
    }
    if (!report->finish())
        return failWrite();
    // 100 is shown only once the file is finished.
    if (work)
        work->progress.showJointReport(100);
    showWrittenReport(result.filePath, opener, prompts);
    result.status = ReportResult::Status::Written;
    return result;
}

} // namespace

ReportResult generateJointReport(const ReportChoices& choices, const JointReportContext& context,
                                 Prompts& prompts, DesktopOpener& opener)
{
    return writeJointReport(choices, context, prompts, opener, nullptr);
}

ReportResult generateJointReport(const ReportChoices& choices, const JointReportContext& context,
                                 Prompts& prompts, DesktopOpener& opener, const JointReportWork& work)
{
    return writeJointReport(choices, context, prompts, opener, &work);
}
