#include "projects/ProjectSetup.h"

#include "core/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kAcqTime = QStringLiteral("acq_time=");
const QString kPlateFormat = QStringLiteral("plate_format=");
const QString kTemperature = QStringLiteral("temperature=");
const QString kReadError = QStringLiteral("error reading project setup file");
const QString kCreateError = QStringLiteral("Error creating project folder/setup");
constexpr int kSetupLines = 3;
// A key and a box's text: a time, a plate format or a set-point.
constexpr int kLongestSetupLine = 200;

// The text after the key's own length, when the line holds the key anywhere.
void takeValue(const QString& line, const QString& key, QString& box)
{
    if (line.contains(key))
        box = line.mid(key.size());
}

} // namespace

QString projectSetupPath(const ProgramFolder& folder, const QString& projectName)
{
    return folder.path(QStringLiteral("reports/") + projectName + QStringLiteral("/pjsetup.dat"));
}

void ReadProjectSetup(const ProgramFolder& folder, Prompts& prompts, const QString& projectName,
                      ProjectSetupBoxes boxes, bool blankRun)
{
    if (blankRun)
        return;
    const QString path = projectSetupPath(folder, projectName);
    if (!QFileInfo::exists(path)) {
        const FileWriteResult written =
            writeTextFile(path, {kAcqTime + QStringLiteral("30"), kPlateFormat + QStringLiteral("w96f"),
                                 kTemperature + QStringLiteral("20")});
        if (!written)
            prompts.message(written.failureText());
        return;
    }
    // Three short lines are all it holds: no more is read, however long the file.
    const std::optional<TextFileHead> head = readTextFileHead(path, kSetupLines, kLongestSetupLine);
    if (!head) {
        prompts.message(kReadError);
        return;
    }
    for (qsizetype i = 0; i < head->lines.size(); ++i) {
        if (head->overlong.at(i) || !isPlainTextLine(head->lines.at(i))) {
            prompts.message(kReadError + QStringLiteral(": ") + QDir::toNativeSeparators(path) +
                            QStringLiteral(" is damaged. The set-up shown was kept; the file was left as it is."));
            return;
        }
    }
    const QStringList* const lines = &head->lines;
    QString* const targets[] = {&boxes.txtlapse, &boxes.cmb_well, &boxes.txttemp};
    const QString* const keys[] = {&kAcqTime, &kPlateFormat, &kTemperature};
    for (int i = 0; i < 3; ++i) {
        if (i >= lines->size()) {
            prompts.message(kReadError);
            return;
        }
        takeValue(lines->at(i), *keys[i], *targets[i]);
    }
}

bool WriteProjectSetup(const ProgramFolder& folder, Prompts& prompts, const QString& projectName,
                       const ProjectSetupBoxes& boxes)
{
    const QString path = projectSetupPath(folder, projectName);
    // The folder must be there already: writing never makes a project.
    const FileWriteResult written = QFileInfo(QFileInfo(path).path()).isDir()
        ? writeTextFile(path, {kAcqTime + boxes.txtlapse, kPlateFormat + boxes.cmb_well, kTemperature + boxes.txttemp})
        : FileWriteResult::failed(path, QStringLiteral("its folder is missing"));
    if (!written) {
        prompts.message(projectCreationErrorText(written.failureText()));
        return false;
    }
    return true;
}

QString projectCreationErrorText(const QString& reason)
{
    return kCreateError + QLatin1Char('\n') + reason;
}

FileWriteResult makeDefaultProject(const ProgramFolder& folder)
{
    const QString project = folder.path(QStringLiteral("reports/default_project"));
    if (QFileInfo(project).isDir())
        return FileWriteResult::written(project);
    if (!makeFolder(project))
        return folderNotMade(project);
    const FileWriteResult written = writeTextFile(
        project + QStringLiteral("/pjsetup.dat"),
        {kAcqTime + QStringLiteral("30"), kPlateFormat + QStringLiteral("w6"), kTemperature + QStringLiteral("20")});
    // Made whole or not at all: a project folder without its set-up is not left behind.
    if (!written)
        QDir(project).removeRecursively();
    return written;
}
