/*
 * Builds the joint table from a list of project and run lines. Each selected run line is traced to
 * a run folder under reports/<project> by rebuilding a "yyyymmdd_hhmm" name prefix from the line's
 * text. Each such run then gets a block: its project, its folder and format, a header of wells,
 * and its time points read from adjusted_activity.txt. writeTable opens one writer, writes the
 * blocks in list order, and ends by abandoning the file on damage or a stop, or by finishing it
 * otherwise. With a JointTableWork the pacer is pumped before each run and handed to the readers.
 */
#include "reporting/JointTable.h"

#include "core/DateStamp.h"
#include "core/TextFile.h"
#include "core/LongWorkPacer.h"
#include "core/StoredFile.h"
#include "plate/geometry/WellNumbering.h"
#include "projects/SubpjInfo.h"
#include "reporting/JointActivity.h"
#include "reporting/ReportFileWriter.h"
#include "reporting/ReportText.h"
#include "reporting/ReportingLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <optional>

namespace {

// Only its length is used: a rebuilt prefix must have these 13 characters, or it counts as
// missing.
const QString kPrefixForm = QStringLiteral("yyyymmdd_hhmm");

// A name from the list that may stand for one folder below reports.
bool isPlainFolderName(const QString& name)
{
    // Keeps the name to one path component, because it is joined onto "reports/"; ".", ".." or a
    // separator would lead out of or below a single folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// `count` characters after the first occurrence of `marker`; empty when it is missing.
QString after(const QString& text, const QString& marker, int count)
{
    const qsizetype at = text.indexOf(marker);
    // mid stops at the text's end, so fewer than count characters can come back; jointRunPrefix's
    // length check then rejects the prefix.
    return at < 0 ? QString() : text.mid(at + marker.size(), count);
}

void writeHeader(ReportFileWriter& table, const PlateGrid& grid)
{
    table.text(QStringLiteral("Time"));
    // Wells are listed column by column, each column's rows in order.
    for (int column = 0; column < grid.columns; ++column) {
        for (int row = 0; row < grid.rows; ++row)
            table.text(QLatin1Char(' ') + wellName(row, column));
    }
    table.endLine();
}

void appendWhole(QByteArray& out, std::int64_t value)
{
    // 24 characters hold any 64-bit value with its sign, which takes at most 20, so to_chars has
    // room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void writeTimePoints(ReportFileWriter& table, const JointTimePoints& points)
{
    const ReportNumbers numbers('.');
    for (int t = 0; t < points.count(); ++t) {
        numbers.plain(table.line(), points.times[static_cast<std::size_t>(t)]);
        for (int k = 0; k < points.wells; ++k) {
            // Each count follows a single blank, after the time that starts the line.
            table.line() += ' ';
            appendWhole(table.line(), points.at(t, k));
        }
        table.endLine();
    }
}

// What is told of the run's file when it is damaged; empty when it is sound or missing.
QString writeRunBlock(ReportFileWriter& table, const JointRun& run, bool outlierRemoval, LongWorkPacer* pacer)
{
    table.text(QLatin1Char('\\') + run.project);
    table.endLine();
    table.text(QLatin1Char('\\') + run.folderName + QStringLiteral(" [") + run.formatCode + QLatin1Char(']'));
    table.endLine();
    const PlateGrid grid = plateGrid(run.formatCode);
    writeHeader(table, grid);
    if (!run.folderPath.isEmpty() && !grid.isEmpty()) {
        const QString path = resolvePathIgnoringCase(run.folderPath + QStringLiteral("/adjusted_activity.txt"));
        QFile runFile(path);
        const QFileInfo info(path);
        // A folder and an empty file count as damage. A file that is missing or cannot be opened
        // gives a block without time points and no damage.
        if (info.isDir())
            return tracedDamage(path, QStringLiteral("it is a folder"), veldoReportingLog()).damageText();
        if (info.isFile() && info.size() == 0)
            return tracedDamage(path, QStringLiteral("it is empty"), veldoReportingLog()).damageText();
        if (runFile.open(QIODevice::ReadOnly)) {
            JointTimePoints points = pacer ? readJointTimePoints(runFile, grid, *pacer) : readJointTimePoints(runFile, grid);
            // A stop during the read returns no damage, and writeTable then sees the stop itself
            // and abandons the table.
            if (pacer && pacer->stopped())
                return QString();
            if (!points.damage.isEmpty())
                return tracedDamage(path, points.damage, veldoReportingLog()).damageText();
            // Outliers are replaced only after a read that found no damage.
            if (outlierRemoval)
                removeOutliers(points);
            writeTimePoints(table, points);
        }
    }
    // An empty line closes every finished block, including blocks of runs without a folder or a
    // format.
    table.endLine();
    return QString();
}

JointTableResult writeTable(const ProgramFolder& program, const std::vector<JointListEntry>& entries,
                            bool outlierRemoval, const QDateTime& when, const JointTableWork* work)
{
    JointTableResult result;
    result.fileName = jointTableFileName(when);
    makeFolder(jointTableFolder(program));
    result.filePath = jointTablePath(program, result.fileName);

    // runFolder starts as reports, so a table with no run joined still names a folder.
    result.runFolder = program.reportsFolder();

    // optional lets the writer be built with or without the pacer and still live until the
    // function ends.
    std::optional<ReportFileWriter> table;
    if (work)
        table.emplace(result.filePath, work->pacer);
    else
        table.emplace(result.filePath);
    if (!table->open()) {
        result.failure = table->failureText();
        return result;
    }
    // Project lines fail isJointRunEntry, so they are skipped even when selected.
    const auto joined = [&entries](std::size_t i) { return entries[i].selected && isJointRunEntry(entries[i].text); };
    int runs = 0;
    // Counted first so that progress can show "run n of runs"; for example, the third joined run
    // of five shows 3 and 5.
    for (std::size_t i = 0; i < entries.size(); ++i)
        runs += joined(i) ? 1 : 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!joined(i))
            continue;
        if (work) {
            work->progress.showJointRun(result.runs + 1, runs);
            // The window's events run before each run is read; a false answer ends the loop before
            // that run.
            if (!work->pacer.pump())
                break;
        }
        const JointRun run = locateJointRun(program, entries, i);
        result.damage = writeRunBlock(*table, run, outlierRemoval, work ? &work->pacer : nullptr);
        if (!result.damage.isEmpty()) {
            // Nothing of a damaged run is joined, and a table without it is no table of the runs chosen.
            table->abandon();
            return result;
        }
        // A stop inside writeRunBlock leaves the run uncounted and ends the loop.
        if (work && work->pacer.stopped())
            break;
        const QString adjusted = resolvePathIgnoringCase(run.folderPath + QStringLiteral("/adjusted_activity.txt"));
        // A cut last line is collected only for runs whose block was written without damage, so it
        // is told once afterwards.
        if (!run.folderPath.isEmpty() && lastLineCut(adjusted))
            result.cutFiles << adjusted;
        // Overwritten for each joined run, so it ends as the last joined run's project folder; an
        // unusable project name falls back to reports.
        result.runFolder = isPlainFolderName(run.project) ? program.path(QStringLiteral("reports/") + run.project)
                                                          : program.reportsFolder();
        ++result.runs;
    }
    // This check covers both breaks above, and any stop after the last run.
    if (work && work->pacer.stopped()) {
        // Half a table must not be reported.
        table->abandon();
        result.stopped = true;
        return result;
    }
    // written is true only when finish succeeds; otherwise the writer's failure text is kept for
    // the user.
    result.written = table->finish();
    if (!result.written)
        result.failure = table->failureText();
    return result;
}

} // namespace

bool isJointProjectEntry(const QString& entry)
{
    return entry.startsWith(QLatin1Char('+'));
}

bool isJointRunEntry(const QString& entry)
{
    return entry.size() >= 3 && entry.at(2) == QLatin1Char('>');
}

QString projectFolderOfEntry(const QString& projectEntry)
{
    const qsizetype tab = projectEntry.indexOf(QLatin1Char('\t'));
    // A line without a tab gives an empty project, which locateJointRun then rejects.
    return tab < 0 ? QString() : projectEntry.mid(tab + 1);
}

QString jointRunPrefix(const QString& runEntry)
{
    // The pieces come from the first "> ", ".", "ACQ" and ":" in the line. A missing marker gives
    // an empty piece, which leaves the prefix shorter than 13 characters and so empty.
    const QString prefix = after(runEntry, QStringLiteral("> "), 4) + after(runEntry, QStringLiteral("."), 4)
                           + QLatin1Char('_') + after(runEntry, QStringLiteral("ACQ"), 2)
                           + after(runEntry, QStringLiteral(":"), 2);
    return prefix.size() == kPrefixForm.size() ? prefix : QString();
}

JointRun locateJointRun(const ProgramFolder& program, const std::vector<JointListEntry>& entries,
                        std::size_t index)
{
    JointRun run;
    // Walks from index down to 0 inclusive; testing i-- > 0 keeps the unsigned index from wrapping
    // below zero.
    for (std::size_t i = index + 1; i-- > 0;) {
        if (isJointProjectEntry(entries[i].text)) {
            run.project = projectFolderOfEntry(entries[i].text);
            break;
        }
    }
    const QString prefix = jointRunPrefix(entries[index].text);
    // An empty prefix would match every folder name, so the run is returned without a folder.
    if (!isPlainFolderName(run.project) || prefix.isEmpty())
        return run;
    const QString projectFolder = program.path(QStringLiteral("reports/") + run.project);
    // The first folder from listFolder that begins with the prefix, in any case, is taken; later
    // matches are ignored.
    for (const QString& name : listFolder(projectFolder, QStringLiteral("*"), QDir::Dirs)) {
        if (name.startsWith(prefix, Qt::CaseInsensitive)) {
            run.folderName = name;
            run.folderPath = projectFolder + QLatin1Char('/') + name;
            // The format code from ReadSubpjInfo picks the plate grid in writeRunBlock; an empty
            // code gives an empty grid.
            run.formatCode = ReadSubpjInfo(run.folderPath);
            break;
        }
    }
    return run;
}

QString jointTableFileName(const QDateTime& when)
{
    return QStringLiteral("joint") + formatDateStamp(when, QStringLiteral("yyyymmddhhmmss")) + QStringLiteral(".txt");
}

QString jointTableFolder(const ProgramFolder& program)
{
    return program.path(QStringLiteral("reports/default_project"));
}

QString jointTablePath(const ProgramFolder& program, const QString& jointFileName)
{
    return program.path(QStringLiteral("reports/default_project/") + jointFileName);
}

QString writeJointRunBlock(ReportFileWriter& table, const JointRun& run, bool outlierRemoval)
{
    return writeRunBlock(table, run, outlierRemoval, nullptr);
}

JointTableResult writeJointTable(const ProgramFolder& program, const std::vector<JointListEntry>& entries,
                                 bool outlierRemoval, const QDateTime& when)
{
    return writeTable(program, entries, outlierRemoval, when, nullptr);
}

JointTableResult writeJointTable(const ProgramFolder& program, const std::vector<JointListEntry>& entries,
                                 bool outlierRemoval, const QDateTime& when, const JointTableWork& work)
{
    return writeTable(program, entries, outlierRemoval, when, &work);
}
