/*
 * Backs the project box and its commands. FillProjectCombo lists the project folders, picks an
 * entry and returns its text, and both createProject and renameProject end with it. selectProject
 * loads the chosen project through the shared ProjectContext: the set-up goes into the boxes, the
 * format comes from that format box, then the groups load and the wells are redrawn. createProject
 * makes a dated folder and removes it again if a write fails. renameProject keeps the date prefix
 * and moves the folder.
 */
#include "projects/ProjectCommands.h"

#include "core/DateStamp.h"
#include "core/NumberText.h"
#include "core/TextFile.h"
#include "plate/files/WellSpecFile.h"
#include "projects/GroupMenuCaptions.h"
#include "projects/ProjectFolders.h"
#include "projects/WellGroupFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

const QString kDefaultProject = QStringLiteral("default_project");
constexpr int kShortestName = 2;
constexpr int kLongestName = 100;
constexpr int kPrefixLength = 10; // "p", yyyymmdd, "_"

// Returns the first entry that matches without regard to case, so the listing's spelling wins over
// the typed one; -1 when none matches.
int entryIgnoringCase(const QStringList& entries, const QString& name)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// A prefix that "New" made: "p", a number in characters 2 to 9, "_".
bool isUserProjectPrefix(const QString& prefix)
{
    // The size test comes first, so at(9) is only reached on ten characters; 'p' must be lower
    // case, e.g. "P12345678_" is refused.
    return prefix.size() == kPrefixLength && prefix.at(0) == QLatin1Char('p') &&
           strictNumberValue(prefix.mid(1, 8)).has_value() && prefix.at(9) == QLatin1Char('_');
}

// The typed name's length, 2 to 100 characters; otherwise the message that says which way it is wrong.
bool nameLengthAccepted(Prompts& prompts, int length)
{
    // Callers pass characterCount of the answer, before MakeFolderSafeName cleans it.
    if (length < kShortestName) {
        prompts.message(QStringLiteral("Invalid name. Write a longer name for your project. minimum len=2char"));
        return false;
    }
    if (length > kLongestName) {
        prompts.message(QStringLiteral("Invalid name. Write a shorter name for your project. maximum len=100char"));
        return false;
    }
    return true;
}

} // namespace

std::optional<QString> FillProjectCombo(const ProgramFolder& folder, Prompts& prompts, const QString& projectName,
                                        ProjectCombo& combo)
{
    combo.entries = listProjects(folder);
    combo.currentIndex = entryIgnoringCase(combo.entries, projectName);
    // The entry returned is the listing's text, not projectName as given.
    if (combo.currentIndex >= 0) {
        combo.toolTip = projectName;
        return combo.entries.at(combo.currentIndex);
    }
    prompts.message(QStringLiteral("last project folder not found!"));
    combo.currentIndex = entryIgnoringCase(combo.entries, kDefaultProject);
    combo.toolTip = kDefaultProject;
    // With no default folder either, currentIndex stays -1 while the tooltip still names the
    // default.
    if (combo.currentIndex < 0)
        return std::nullopt;
    return combo.entries.at(combo.currentIndex);
}

ProjectSelection selectProject(ProjectContext& ctx, ProjectCombo& combo)
{
    ProjectSelection result;
    // An unselected box gives an empty name.
    ctx.projectName = combo.currentText();
    combo.toolTip = ctx.projectName;
    ReadProjectSetup(ctx.folder, ctx.prompts, ctx.projectName, ctx.boxes, ctx.blankRun);

    // An empty format box leaves the format, geometry, grid size and picture as they were, and
    // both optionals empty; groups still load and redraw on the old grid.
    if (!ctx.boxes.cmb_well.isEmpty()) {
        const PlateFormat format = resolvePlateFormat(ctx.boxes.cmb_well);
        ctx.plateFormat = format.code;
        ReadWellSpecFile(ctx.folder, format.code, ctx.geometry);
        ctx.plateRows = format.rows;
        ctx.plateColumns = format.columns;
        ctx.plate.DrawPlateLayout(format);
        result.cmb_formatplate = format.code;
        result.mnopciongrup = BuildGroupMenuCaptions(ctx.plateRows, ctx.plateColumns);
    }

    // Groups load after the grid size is settled, so the redraw below covers the project's own
    // plate.
    LoadWellGroups(ctx.folder, ctx.projectName, ctx.groups, ctx.prompts);
    result.combogrup = RefreshGroupCombo(ctx.groups, 0);
    redrawEveryWell(ctx.plate, ctx.plateRows, ctx.plateColumns);
    return result;
}

std::optional<QString> createProject(ProjectContext& ctx, ProjectCombo& combo)
{
    const QString answer =
        ctx.prompts.input(QStringLiteral("Enter a name for your project"), QStringLiteral("New project creation"), QString());
    const int length = characterCount(answer);
    // An empty answer ends without a message; other lengths outside 2 to 100 get
    // nameLengthAccepted's message.
    if (length == 0)
        return std::nullopt;
    if (!nameLengthAccepted(ctx.prompts, length))
        return std::nullopt;
    const QString name = QStringLiteral("p") + formatDateStamp(ctx.clock.now(), QStringLiteral("yyyymmdd")) +
                         QStringLiteral("_") + MakeFolderSafeName(answer);
    // A project is made whole or not at all: a folder made here goes again
    // when its set-up or its groups cannot be written. A second "New" of the
    // same name on the same day rewrites that project, which then stays.
    const QString project = ctx.folder.path(QStringLiteral("reports/") + name);
    // Recorded before anything is made, so undo never removes a folder that was already there.
    const bool existed = QFileInfo(project).isDir();
    if (!existed && !makeFolder(project)) {
        const FileWriteResult notMade = folderNotMade(project);
        ctx.prompts.message(projectCreationErrorText(notMade.failureText()));
        return std::nullopt;
    }
    const auto undo = [&] {
        if (!existed)
            QDir(project).removeRecursively();
    };
    // WriteProjectSetup shows its own message on failure; SaveWellGroups does not, hence the
    // message at the next step.
    if (!WriteProjectSetup(ctx.folder, ctx.prompts, name, ctx.boxes)) {
        undo();
        return std::nullopt;
    }
    if (const FileWriteResult groups = SaveWellGroups(ctx.folder, name, ctx.groups); !groups) {
        ctx.prompts.message(projectCreationErrorText(groups.failureText()));
        undo();
        return std::nullopt;
    }
    // The project in use changes only after both files were written.
    ctx.projectName = name;
    ctx.clock.sleepMs(10);
    // The folders are listed again, so the new project is in the box.
    return FillProjectCombo(ctx.folder, ctx.prompts, name, combo);
}

std::optional<QString> renameProject(ProjectContext& ctx, ProjectCombo& combo)
{
    const QString selected = combo.currentText();
    // A name shorter than ten characters gives a shorter prefix, which the size test refuses.
    const QString prefix = selected.left(kPrefixLength);
    if (!isUserProjectPrefix(prefix))
        return std::nullopt;
    // e.g. "p12345678_my_plate" offers "my plate".
    const QString proposal = selected.mid(kPrefixLength).replace(QLatin1Char('_'), QLatin1Char(' '));
    const QString answer = ctx.prompts.input(QStringLiteral("Project Name:"), QStringLiteral("Project Rename"), proposal);
    if (answer.isEmpty())
        return std::nullopt;
    // A new name follows the rule of "New": a longer one would not fit a folder name.
    if (!nameLengthAccepted(ctx.prompts, characterCount(answer)))
        return std::nullopt;

    // The prefix is kept, so the date part never changes on rename.
    const QString newName = prefix + MakeFolderSafeName(answer);
    const QString oldPath = ctx.folder.path(QStringLiteral("reports/") + selected);
    const QString newPath = ctx.folder.path(QStringLiteral("reports/") + newName);
    // An unchanged name skips the move but still refills the box.
    if (newName != selected) {
        // Names are one folder whatever their case: a name in use by another folder is refused.
        const bool taken = QFileInfo::exists(newPath) && QFileInfo(newPath).canonicalFilePath() !=
                                                              QFileInfo(oldPath).canonicalFilePath();
        const QString target = QFileInfo(oldPath).dir().filePath(newName);
        QString reason;
        if (taken) {
            reason = QStringLiteral("a folder of that name exists");
        } else if (!QFileInfo(oldPath).isDir()) {
            reason = QStringLiteral("the project folder is missing");
        } else {
            // Cleared so that the cause shown comes from this rename's errno and not an earlier
            // call.
            errno = 0;
            if (!QDir().rename(oldPath, target))
                reason = fileWriteCause(qt_error_string(errno)) + QStringLiteral(", or the project folder is in use");
        }
        if (!reason.isEmpty()) {
            ctx.prompts.message(QStringLiteral("The project could not be renamed to ") + newName +
                                QStringLiteral(": ") + reason + QLatin1Char('.'));
            return std::nullopt;
        }
    }
    // The box is refilled on the new name.
    return FillProjectCombo(ctx.folder, ctx.prompts, newName, combo);
}
