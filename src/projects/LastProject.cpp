#include "projects/LastProject.h"

#include "core/Prompts.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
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
    // One line, a folder's name, and a blank line or two: a longer or cut one
    // names no project, and the default one is used.
    const StoredFile file = readStoredFile(path, {3, kLongestFolderName}, veldoProjectsLog());
    if (file.result().isDamaged()) {
        prompts.message(file.result().damageText() + QStringLiteral(" The default project is used."));
        return fallback;
    }
    return file.lines().first();
}

QString lastProjectOrDefault(const ProgramFolder& folder, Prompts& prompts, const QString& lastProject)
{
    if (isExistingReportsFolder(folder, lastProject))
        return lastProject;
    prompts.message(QStringLiteral("Last project folder Not found!. setting default..."));
    return QStringLiteral("default_project");
}
