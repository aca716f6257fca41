/*
 * Lists, reads and deletes an instrument's stored blank runs in its blank-measurement folder.
 * Entries named like the blank-run pattern are listed and can be filtered by the format their
 * subpj.dat gives. A name becomes a run folder only when it matches the pattern and holds no path
 * separator. That folder is then described, read for loading, or deleted file by file.
 */
#include "calibration/BlankList.h"

#include "core/NumberText.h"
#include "projects/SubpjInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kBlankRunPattern = QStringLiteral("????????_??????_blank*");
} // namespace

QStringList storedBlankRuns(const ProgramFolder& folder, int serialNumber)
{
    // Both files and folders that match the pattern are listed.
    return listFolder(folder.blankMeasurementFolder(serialNumber), kBlankRunPattern, QDir::Files | QDir::Dirs);
}

QStringList storedBlankRuns(const ProgramFolder& folder, int serialNumber, const QString& format)
{
    QStringList runs;
    for (const QString& entry : storedBlankRuns(folder, serialNumber)) {
        const QString run = storedBlankRunFolder(folder, serialNumber, entry);
        // Missing subpj.dat or format line: empty, which no format equals.
        const QString runFormat = ReadSubpjInfo(run);
        if (!runFormat.isEmpty() && runFormat == format)
            runs << entry;
    }
    return runs;
}

QString storedBlankRunFolder(const ProgramFolder& folder, int serialNumber, const QString& entry)
{
    // Only names the listing can give: nothing reaches outside the store folder.
    if (!matchesDosPattern(kBlankRunPattern, entry) || entry.contains(QLatin1Char('/')) ||
        entry.contains(QLatin1Char('\\')))
        return QString();
    return resolvePathIgnoringCase(folder.blankMeasurementFolder(serialNumber) + QLatin1Char('/') + entry);
}

QString blankRunDescription(const QString& runFolder)
{
    return QLatin1Char('[') + ReadSubpjInfoBlankLoad(runFolder) + QStringLiteral("m] ") +
           ReadSubpjInfoBlankList(runFolder);
}

BlankRunToLoad blankRunToLoad(const QString& runFolder)
{
    BlankRunToLoad load;
    load.format = ReadSubpjInfo(runFolder);
    if (load.format.isEmpty()) {
        load.message = QStringLiteral("subpj File error. Unable to read well format");
        return load;
    }
    // The reader took the minutes as a whole number of 16 bits, or none.
    const std::optional<double> minutes = strictNumberValue(ReadSubpjInfoBlankLoad(runFolder));
    // On either failure the message is set and the run comes back without its minutes.
    if (!minutes) {
        load.message = QStringLiteral("subpj File error. Unable to read time");
        return load;
    }
    load.minutes = *minutes;
    return load;
}

bool deleteStoredBlankRun(const ProgramFolder& folder, int serialNumber, const QString& entry)
{
    const QString run = storedBlankRunFolder(folder, serialNumber, entry);
    if (run.isEmpty())
        return false;
    // A run that is no folder (a matching file, or one already gone) reports success without
    // anything being removed.
    if (!QFileInfo(run).isDir())
        return true;
    QDir dir(run);
    // Hidden and system files are listed too, so that rmdir can find the folder empty. Subfolders
    // are not removed, and a folder that holds one fails at rmdir.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files.isEmpty())
        return false; // nothing to delete is a failure of the deletion, as the user is told
    for (const QString& name : files) {
        // A file that cannot be removed stops the deletion at once; the files removed before it
        // stay removed.
        if (!QFile::remove(dir.filePath(name)))
            return false;
    }
    return QDir().rmdir(run);
}
