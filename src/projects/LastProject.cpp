#include "projects/LastProject.h"

#include "core/Prompts.h"
#include "core/TextFile.h"
#include "core/TypedTextFile.h"
#include "projects/ProjectsLog.h"
#include "projects/ProjectFolders.h"

#include <QFileInfo>

namespace {
constexpr int kLongestFolderName = 255;
} // namespace

QString lastProjectPath(const ProgramFolder& folder, int serialNumber)
{
    return folder.path(QStringLiteral("reports/pj_sn%1.dat").arg(serialNumber));
}

FileWriteResult WriteLastProject(const ProgramFolder& folder, int serialNumber, const QString& projectName)
{
    return writeTextFile(lastProjectPath(folder, serialNumber), {projectName});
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
    return file.lines.first();
}

QString lastProjectOrDefault(const ProgramFolder& folder, Prompts& prompts, const QString& lastProject)
{
    if (isExistingReportsFolder(folder, lastProject))
        return lastProject;
    prompts.message(QStringLiteral("Last project folder Not found!. setting default..."));
    return QStringLiteral("default_project");
}
