#include "projects/LastProject.h"

#include "core/Prompts.h"
#include "core/TextFile.h"
#include "core/TypedTextFile.h"
#include "core/Windows1252Names.h"
#include "projects/ProjectsLog.h"
#include "projects/ProjectFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int kLongestFolderName = 255;
} // namespace

QString lastProjectPath(const ProgramFolder& folder, int serialNumber)
{
    return folder.path(QStringLiteral("reports/pj_sn%1.dat").arg(serialNumber));
}

namespace {

// Why the file would not give a project's name back as it is: the name of a
// folder made by hand may hold what the file cannot.
std::optional<QString> nameNotKept(const QString& projectName)
{
    const QString outside = charactersOutsideWindows1252(projectName);
    if (!outside.isEmpty())
        return QStringLiteral("it stores only Western European (Windows-1252) characters, and the project's name "
                              "holds ") +
               outside;
    if (!isPlainTextLine(projectName) || projectName.contains(QLatin1Char('\t')))
        return QStringLiteral("the project's name holds a control character");
    if (projectName.size() > kLongestFolderName)
        return QStringLiteral("the project's name is longer than %1 characters").arg(kLongestFolderName);
    if (projectName.isEmpty() || projectName.back() == QLatin1Char(' '))
        return QStringLiteral("the project's name is empty or ends with a blank, which it does not keep");
    return std::nullopt;
}

// The name a line gives, as a folder's: a folder name ends with no blank,
// so blanks and tabs after it are an editor's, not the name's.
QString folderNameOfLine(QString line)
{
    while (!line.isEmpty() && (line.back() == QLatin1Char(' ') || line.back() == QLatin1Char('\t')))
        line.chop(1);
    return line;
}

} // namespace

FileWriteResult WriteLastProject(const ProgramFolder& folder, int serialNumber, const QString& projectName)
{
    const QString path = lastProjectPath(folder, serialNumber);
    if (const std::optional<QString> why = nameNotKept(projectName))
        return FileWriteResult::failed(path, *why);
    return writeTextFile(path, {projectName});
}

QString lastProjectNotKeptText(const FileWriteResult& failure)
{
    return failure.failureText() + QStringLiteral(" The project in use is not remembered for the next start.");
}

QString ReadLastProject(const ProgramFolder& folder, int serialNumber, Prompts& prompts)
{
    const QString path = lastProjectPath(folder, serialNumber);
    const QString fallback = QStringLiteral("default_project");
    if (!QFileInfo::exists(path)) {
        if (const FileWriteResult written = writeTextFile(path, {fallback}); !written)
            prompts.message(written.failureText());
        return fallback;
    }
    // One line, a folder's name, read as an editor reads it (any line end, or
    // none after it). Only the first line is read; one too long for a name, or
    // holding characters no text holds, names no project, and the default
    // one is used.
    const TypedTextFile file =
        readTypedTextFile(path, {2, kLongestFolderName, HeadReach::RecordsOnly}, veldoProjectsLog());
    FileReadResult read = file.result;
    if (read.isSound() && file.lines.isEmpty())
        read = tracedDamage(path, QStringLiteral("it is empty"), veldoProjectsLog());
    else if (read.isSound() && file.faults.first() == TypedLineFault::TooLong)
        read = tracedDamage(path, QStringLiteral("line 1 is longer than a folder's name"), veldoProjectsLog());
    else if (read.isSound() && file.faults.first() == TypedLineFault::NotText)
        read = tracedDamage(path, QStringLiteral("line 1 holds characters no text holds"), veldoProjectsLog());
    if (read.isDamaged()) {
        prompts.message(read.damageText() + QStringLiteral(" The default project is used."));
        return fallback;
    }
    return folderNameOfLine(file.lines.first());
}

QString lastProjectOrDefault(const ProgramFolder& folder, Prompts& prompts, const QString& lastProject)
{
    if (isExistingReportsFolder(folder, lastProject))
        return lastProject;
    prompts.message(QStringLiteral("Last project folder Not found!. setting default...\n") +
                    QStringLiteral("The last project \"%1\" is no folder in %2.")
                        .arg(lastProject, QDir::toNativeSeparators(folder.reportsFolder())));
    return QStringLiteral("default_project");
}
