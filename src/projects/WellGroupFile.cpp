#include "projects/WellGroupFile.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "core/TypedTextFile.h"
#include "projects/ProjectsLog.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

constexpr int kFileWells = 384; // wells and groups 0 to 383 go to the file
const QString kHeader = QStringLiteral("#Well, Group, name");
// A record: a well and a group of up to three digits each, and a name in quotes.
constexpr int kLongestRecord = 3 + 1 + 3 + 1 + 2 + kLongestGroupName;
// The header, a record per well, and room for a blank line or two.
constexpr int kLongestFile = 1 + kFileWells + 2;

QString groupFilePath(const ProgramFolder& folder, QString relativeFolder)
{
    relativeFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder.path(QStringLiteral("reports/") + relativeFolder + QStringLiteral("/chgroup.dat"));
}

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// A whole number from a field, as a typed one is read: nothing for a field
// that is no number ("nan", "x", "1e999") or one past the tables' reach.
std::optional<int> wholeField(const QString& text)
{
    const std::optional<double> v = strictNumberValue(text);
    if (!v || *v < -1e6 || *v > 1e6)
        return std::nullopt;
    return static_cast<int>(roundHalfEven(*v));
}

// Which lines of a group file were passed over.
QString groupFileCause(int damagedLines, bool tooLong)
{
    QString cause;
    if (damagedLines > 0)
        cause += QString::number(damagedLines) + QLatin1String(damagedLines == 1 ? " line is" : " lines are") +
                 QStringLiteral(" no well record");
    if (tooLong)
        cause += QLatin1String(damagedLines > 0 ? ", and " : "") + QStringLiteral("it goes on past the last well");
    return cause;
}

void resetTable(WellGroupTable& groups)
{
    for (int i = 0; i < kFileWells; ++i) {
        groups.wellGroup[i] = -1;
        groups.groupName[i] = QStringLiteral("Free");
    }
}

// False for a line that is not a record: no two commas, or a well or group
// that is no number.
bool parseLine(const QString& line, WellGroupTable& groups)
{
    const qsizetype a = line.indexOf(QLatin1Char(','));
    if (a < 0)
        return false;
    const qsizetype b = line.indexOf(QLatin1Char(','), a + 1);
    if (b < 0)
        return false;
    std::optional<int> well = wholeField(line.left(a));
    std::optional<int> group = wholeField(line.mid(a + 1, b - a - 1));
    if (!well || !group)
        return false;
    const int w = std::max(*well, 0);
    const int g = std::max(*group, -1);
    // Outside the tables: skipped rather than written past their ends.
    if (w >= kWellSlots || g >= kWellSlots)
        return true;
    groups.wellGroup[w] = g;
    if (g >= 0)
        groups.groupName[g] = line.mid(b + 1).remove(QLatin1Char('"'));
    return true;
}

// Where a group file is read: a project's, whose missing file the default
// stands in for, or a recorded run's, which the run made or did not.
enum class GroupFileOf { Project, Run };

// Returns what was told, if anything.
QString loadInto(const ProgramFolder& folder, const QString& relativeFolder, WellGroupTable& groups,
                 Prompts& prompts, GroupFileOf of)
{
    resetTable(groups);
    const QString path = groupFilePath(folder, relativeFolder);
    if (!QFileInfo::exists(path) && of == GroupFileOf::Run) {
        // A group file the run never recorded is not made up for it: its wells
        // are Free, and it is said, since no report of it holds a group.
        const QString told = FileReadResult::missing(path).missingText() +
                             QStringLiteral(" Every well of the run is Free: its reports hold no group.");
        prompts.message(told);
        return told;
    }
    if (!QFileInfo::exists(path)) {
        WellGroupTable defaults;
        const FileWriteResult written = writeTextFile(path, wellGroupLines(defaults));
        if (written)
            return {};
        prompts.message(written.failureText());
        return written.failureText();
    }
    // A record is short: a file of random bytes or one endless line costs no
    // more than a whole file of records. Its names are typed text, read as an
    // editor reads them: any line end, a last line without one, tabs.
    const TypedTextFile file =
        readTypedTextFile(path, {kLongestFile, kLongestRecord, HeadReach::PastLongLines}, veldoProjectsLog());
    // Nothing to pass over: every well is Free, and it is said.
    const FileReadResult whole = !file.isSound() ? file.result
        : file.lines.isEmpty()                   ? tracedDamage(path, QStringLiteral("it is empty"), veldoProjectsLog())
                                                 : file.result;
    if (whole.isDamaged()) {
        const QString told = whole.damageText() + QStringLiteral(" Every well is Free; the file was left as it is.");
        prompts.message(told);
        return told;
    }
    int damaged = 0;
    for (qsizetype i = 1; i < file.lines.size(); ++i) {
        const QString& line = file.lines.at(i);
        if (file.faults.at(i) != TypedLineFault::None || (!line.isEmpty() && !parseLine(line, groups)))
            ++damaged;
    }
    if (damaged == 0 && !file.cut)
        return {};
    (void)tracedDamage(path, groupFileCause(damaged, file.cut), veldoProjectsLog());
    const QString told = damagedGroupFileText(path, damaged, file.cut);
    prompts.message(told);
    return told;
}

} // namespace

QStringList wellGroupLines(const WellGroupTable& groups)
{
    QStringList lines{kHeader};
    for (int i = 0; i < kFileWells; ++i) {
        const int g = groups.wellGroup[i];
        if (g < 0 || g >= kWellSlots)
            lines << QStringLiteral("%1,-1,").arg(i) + quotedName(QStringLiteral("Free"));
        else
            lines << QStringLiteral("%1,%2,").arg(i).arg(g) + quotedName(groups.groupName[g]);
    }
    return lines;
}

QString damagedGroupFileText(const QString& path, int damagedLines, bool tooLong)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" is damaged: ") + groupFileCause(damagedLines, tooLong) +
           QStringLiteral(". Those lines were passed over and their wells are Free; the file was left as it is.");
}

QString LoadWellGroups(const ProgramFolder& folder, const QString& relativeFolder, WellGroupTable& groups,
                       Prompts& prompts)
{
    return loadInto(folder, relativeFolder, groups, prompts, GroupFileOf::Project);
}

void LoadWellGroupsProject(const ProgramFolder& folder, const QString& runPath, WellGroupTable& reportGroups,
                           Prompts& prompts)
{
    (void)loadInto(folder, runPath, reportGroups, prompts, GroupFileOf::Run);
}

FileWriteResult SaveWellGroups(const ProgramFolder& folder, const QString& relativeFolder,
                               const WellGroupTable& groups)
{
    const QString path = groupFilePath(folder, relativeFolder);
    if (!QFileInfo(QFileInfo(path).path()).isDir())
        return FileWriteResult::failed(path, QStringLiteral("its folder is missing"));
    return writeTextFile(path, wellGroupLines(groups));
}
