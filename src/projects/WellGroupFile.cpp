#include "projects/WellGroupFile.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "core/TypedTextFile.h"
#include "core/Windows1252.h"
#include "projects/ProjectsLog.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <cmath>

namespace {

constexpr int kFileWells = 384; // wells and groups 0 to 383 go to the file
const QString kHeader = QStringLiteral("#Well, Group, name");
// A record: a well and a group of up to three digits each, and a name in quotes.
constexpr int kLongestRecord = 3 + 1 + 3 + 1 + 2 + kLongestGroupName;
// The header, a record per well, and room for a blank line or two.
constexpr int kLongestFile = 1 + kFileWells + 2;
// Lines kept beside the wells' own (naming none, or a second for a well): no
// more than the reader reads past the wells, or the save would push the last
// wells out of the file's next load.
constexpr int kRoomForKeptExtras = kLongestFile - 1 - kFileWells;
// A line passed over is kept to be written back up to this many characters.
constexpr int kLongestKeptLine = 64 * 1024;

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

// A line of a group file that is no record, and why, as the trace and the box say it.
struct PassedLine {
    qsizetype index = 0; // 0 is the header
    QString why;
};

// Lines named in the box: more are counted, and the trace names each.
constexpr qsizetype kLinesNamedInTheBox = 4;

// Why a line no text holds is none: its first such character, as the byte the file held.
QString notTextWhy(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u < 0xA0)) {
            const QString byte = QStringLiteral("0x") +
                                 QString::number(uchar(toWindows1252(QStringView(&c, 1)).at(0)), 16).toUpper().rightJustified(2, QLatin1Char('0'));
            return QStringLiteral("holds the byte ") + byte +
                   (u >= 0x80 ? QStringLiteral(", which Windows-1252 leaves undefined")
                              : QStringLiteral(", a control character"));
        }
    }
    return QStringLiteral("holds characters no text holds");
}

// Which lines of a group file were passed over and why, `named` of them by line.
QString groupFileCause(const QList<PassedLine>& passed, qsizetype named, bool tooLong)
{
    QString cause;
    const qsizetype damagedLines = passed.size();
    if (damagedLines > 0) {
        cause += QString::number(damagedLines) + QLatin1String(damagedLines == 1 ? " line is" : " lines are") +
                 QStringLiteral(" no well record (");
        QStringList lines;
        for (qsizetype i = 0; i < std::min(named, damagedLines); ++i)
            lines << QStringLiteral("line ") + QString::number(passed.at(i).index + 1) + QLatin1Char(' ') +
                         passed.at(i).why;
        if (damagedLines > named)
            lines << QStringLiteral("and ") + QString::number(damagedLines - named) + QStringLiteral(" more");
        cause += lines.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
    if (tooLong)
        cause += QLatin1String(damagedLines > 0 ? ", and " : "") + QStringLiteral("it goes on past the last well");
    return cause;
}

// The well a line begins with, as a record gives it; -1 for none of the file's.
int wellOfLine(const QString& line)
{
    const qsizetype a = line.indexOf(QLatin1Char(','));
    const std::optional<double> v = a < 0 ? std::nullopt : strictNumberValue(line.left(a));
    if (!v || *v < 0 || *v > kFileWells - 1 || *v != std::floor(*v))
        return -1;
    return int(*v);
}

void resetTable(WellGroupTable& groups)
{
    for (int i = 0; i < kFileWells; ++i) {
        groups.wellGroup[i] = -1;
        groups.groupName[i] = QStringLiteral("Free");
    }
}

// Why a line is no record: no two commas, or a well or group that is no
// number; nothing for a record (one outside the tables is skipped rather
// than written past their ends).
std::optional<QString> parseLine(const QString& line, WellGroupTable& groups)
{
    const qsizetype a = line.indexOf(QLatin1Char(','));
    const qsizetype b = a < 0 ? -1 : line.indexOf(QLatin1Char(','), a + 1);
    if (b < 0)
        return QStringLiteral("has no two commas");
    std::optional<int> well = wholeField(line.left(a));
    if (!well)
        return QStringLiteral("holds no well number");
    std::optional<int> group = wholeField(line.mid(a + 1, b - a - 1));
    if (!group)
        return QStringLiteral("holds no group number");
    const int w = std::max(*well, 0);
    const int g = std::max(*group, -1);
    if (w >= kWellSlots || g >= kWellSlots)
        return std::nullopt;
    groups.wellGroup[w] = g;
    if (g >= 0)
        groups.groupName[g] = line.mid(b + 1).remove(QLatin1Char('"'));
    return std::nullopt;
}

QString normalFolder(QString relativeFolder)
{
    return relativeFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Where a group file is read: a project's, whose missing file the default
// stands in for, or a recorded run's, which the run made or did not.
enum class GroupFileOf { Project, Run };

// Returns what was told, if anything.
QString loadInto(const ProgramFolder& folder, const QString& relativeFolder, WellGroupTable& groups,
                 Prompts& prompts, GroupFileOf of)
{
    resetTable(groups);
    groups.unreadLines.clear();
    groups.unreadFolder.clear();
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
        readTypedTextFile(path, {kLongestFile, kLongestRecord, HeadReach::PastLongLines, kLongestKeptLine},
                          veldoProjectsLog());
    // Nothing to pass over: every well is Free, and it is said.
    const FileReadResult whole = !file.isSound() ? file.result
        : file.lines.isEmpty()                   ? tracedDamage(path, QStringLiteral("it is empty"), veldoProjectsLog())
                                                 : file.result;
    if (whole.isDamaged()) {
        // Nothing of it could be kept: a project's next save writes it anew, and it is said.
        const QString told = whole.damageText() + QStringLiteral(" Every well is Free; the file was left as it is") +
                             (of == GroupFileOf::Project ? QStringLiteral(" until the groups are saved into it.")
                                                         : QStringLiteral("."));
        prompts.message(told);
        return told;
    }
    // The lines passed over, each named with its cause. A project's are kept
    // as they were read, for its next save.
    QList<PassedLine> passed;
    QStringList notKept; // lines too long to keep
    QStringList noRoom;  // lines kept beside the wells' own past the reader's room
    std::array<bool, kFileWells> wellLineKept{};
    int extrasKept = 0;
    int lastWell = -1; // the well of the last line that named one
    for (qsizetype i = 1; i < file.lines.size(); ++i) {
        const QString& line = file.lines.at(i);
        std::optional<QString> why;
        if (file.faults.at(i) == TypedLineFault::TooLong)
            why = QStringLiteral("is longer than a record's %1 characters").arg(kLongestRecord);
        else if (file.faults.at(i) == TypedLineFault::NotText)
            why = notTextWhy(file.unread.at(i));
        else if (!line.isEmpty())
            why = parseLine(line, groups);
        const QString& text = file.faults.at(i) == TypedLineFault::None ? line : file.unread.at(i);
        const int previousWell = lastWell;
        if (const int well = wellOfLine(text); well >= 0)
            lastWell = well;
        if (!why)
            continue;
        passed << PassedLine{i, *why};
        if (of != GroupFileOf::Project)
            continue;
        if (text.isNull()) {
            notKept << QStringLiteral("line ") + QString::number(i + 1);
            continue;
        }
        const int well = wellOfLine(text);
        const bool inItsWellsPlace = well >= 0 && !wellLineKept[static_cast<size_t>(well)];
        if (!inItsWellsPlace && extrasKept == kRoomForKeptExtras) {
            noRoom << QStringLiteral("line ") + QString::number(i + 1);
            continue;
        }
        if (inItsWellsPlace)
            wellLineKept[static_cast<size_t>(well)] = true;
        else
            ++extrasKept;
        groups.unreadLines.push_back({well, previousWell, text});
    }
    if (of == GroupFileOf::Project && !groups.unreadLines.empty())
        groups.unreadFolder = normalFolder(relativeFolder);
    if (passed.isEmpty() && !file.cut)
        return {};
    (void)tracedDamage(path, groupFileCause(passed, passed.size(), file.cut), veldoProjectsLog());
    QString told = QDir::toNativeSeparators(path) + QStringLiteral(" is damaged: ") +
                   groupFileCause(passed, kLinesNamedInTheBox, file.cut) +
                   QStringLiteral(". Those lines were passed over and their wells are Free; the file was left as it is");
    if (of == GroupFileOf::Project) {
        const bool anyKept = !groups.unreadLines.empty();
        if (anyKept)
            told += QStringLiteral(", and saving the groups keeps those lines while their wells stay Free");
        if (!notKept.isEmpty())
            told += (anyKept ? QStringLiteral(" (not ") : QStringLiteral(", and saving the groups does not keep ")) +
                    notKept.join(QStringLiteral(", ")) + QStringLiteral(", too long to keep") +
                    (anyKept ? QStringLiteral(")") : QString());
        if (!noRoom.isEmpty())
            told += QStringLiteral("; saving the groups does not keep ") + noRoom.join(QStringLiteral(", ")) +
                    QStringLiteral(": the file holds no more than %1 lines besides its wells' own").arg(kRoomForKeptExtras);
        if (file.cut)
            told += QStringLiteral("; what follows its last well is no part of the groups saved");
    }
    told += QLatin1Char('.');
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

NameRoom groupNameRoom()
{
    return NameRoom{QStringLiteral("The group name"), QStringLiteral("chgroup.dat"), kLongestGroupName,
                    QLatin1Char('"'), true};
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

namespace {

// The file's lines for a table saved into a folder: the project's own lines
// passed over go back into its file.
QStringList wellGroupLinesFor(const WellGroupTable& groups, const QString& relativeFolder)
{
    QStringList lines = wellGroupLines(groups);
    if (groups.unreadLines.empty() ||
        normalFolder(relativeFolder).compare(groups.unreadFolder, Qt::CaseInsensitive) != 0)
        return lines;
    // The lines the load passed over stay as they were read: in place of
    // their well's line while it has no group; one that names no well after
    // the line it followed.
    const auto following = [&groups](QStringList& kept, int well) {
        for (const WellGroupTable::UnreadLine& unread : groups.unreadLines)
            if (unread.well < 0 && unread.after == well)
                kept << unread.text;
    };
    QStringList kept{lines.first()};
    following(kept, -1);
    for (int i = 0; i < kFileWells; ++i) {
        bool replaced = false;
        if (groups.wellGroup[i] < 0)
            for (const WellGroupTable::UnreadLine& unread : groups.unreadLines)
                if (unread.well == i) {
                    kept << unread.text;
                    replaced = true;
                }
        if (!replaced)
            kept << lines.at(i + 1);
        following(kept, i);
    }
    return kept;
}

} // namespace

FileWriteResult SaveWellGroups(const ProgramFolder& folder, const QString& relativeFolder,
                               const WellGroupTable& groups)
{
    const QString path = groupFilePath(folder, relativeFolder);
    if (!QFileInfo(QFileInfo(path).path()).isDir())
        return FileWriteResult::failed(path, QStringLiteral("its folder is missing"));
    return writeTextFile(path, wellGroupLinesFor(groups, relativeFolder));
}
