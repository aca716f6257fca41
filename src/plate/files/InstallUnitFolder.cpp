/*
 * Fills a unit's folders from shared source folders. Each named file missing from the target is
 * copied from the source. When the source lacks it and a default is given, the file is written
 * from its built-in default instead. installFiles does this for every public installer and returns
 * at the first file that could not be copied or written, so later files are not tried.
 */
#include "plate/files/InstallUnitFolder.h"

#include "core/TextFile.h"
#include "plate/files/DefaultConfigFiles.h"

#include <QDir>
#include <QFileInfo>

#include <initializer_list>

namespace {

const QString kSharedConfig = QStringLiteral("config");
const QString kReferenceProjects = QStringLiteral("reports/_internal_reference");
const QString kBlankProjects = QStringLiteral("reports/_internal_blank_measurement");

// One file of an installer, and the default that stands in when no source has it.
struct InstalledFile {
    const char* name;
    // With no fallback, a file missing from both folders is left out and the install still
    // succeeds.
    DefaultFileWriter fallback = nullptr;
};

// Stops at the first file that could not be written.
FileWriteResult installFiles(const ProgramFolder& folder, const QString& sourceFolder, const QString& targetFolder,
                             std::initializer_list<InstalledFile> files)
{
    for (const InstalledFile& file : files) {
        const QString name = QLatin1String(file.name);
        const QString target = folder.path(targetFolder + QLatin1Char('/') + name);
        // Anything already at the target, edited or not, stays.
        if (QFileInfo::exists(target))
            continue;
        const QString source = folder.path(sourceFolder + QLatin1Char('/') + name);
        // Only a regular file serves as a source; a folder of that name falls through to the
        // default.
        if (QFileInfo(source).isFile()) {
            if (FileWriteResult copied = CopyTextFile(source, target); !copied)
                return copied;
        } else if (file.fallback) {
            if (FileWriteResult written = file.fallback(folder, targetFolder); !written)
                return written;
        }
    }
    // Success names the target folder.
    return FileWriteResult::written(folder.path(targetFolder));
}

} // namespace

FileWriteResult CopyTextFile(const QString& source, const QString& target)
{
    // The source is read whole before the target is written, so an unreadable source leaves the
    // target untouched; the result names the target, with the source as cause.
    const std::optional<QStringList> lines = readTextFile(source);
    if (!lines)
        return FileWriteResult::failed(target, QDir::toNativeSeparators(source) + QStringLiteral(" could not be read"));
    return writeTextFile(target, *lines);
}

FileWriteResult InstallWellFormatFiles(const ProgramFolder& folder, const QString& unitFolderName)
{
    return installFiles(folder, kSharedConfig, unitFolderName,
                 {
                     {"w6_col.dat", WriteDefaultW6Col},
                     {"w6_row.dat", WriteDefaultW6Row},
                     {"p35_col.dat", WriteDefaultP35Col},
                     {"p35_row.dat", WriteDefaultP35Row},
                     {"w24_col.dat", WriteDefaultW24Col},
                     {"w24_row.dat", WriteDefaultW24Row},
                 });
}

FileWriteResult InstallLedXyFile(const ProgramFolder& folder, const QString& unitFolderName)
{
    return installFiles(folder, kSharedConfig, unitFolderName, {{"ledxy.dat"}});
}

FileWriteResult InstallTempFactorFile(const ProgramFolder& folder, const QString& unitFolderName)
{
    return installFiles(folder, kSharedConfig, unitFolderName, {{"tempfactor.dat"}});
}

FileWriteResult InstallFactorCorrectionFiles(const ProgramFolder& folder, const QString& serialSuffix)
{
    // The target is the source folder's path with the serial suffix appended.
    return installFiles(folder, kReferenceProjects, kReferenceProjects + serialSuffix,
                 {{"p35_factor_correction.dat"}, {"w6_factor_correction.dat"}, {"w24_factor_correction.dat"}});
}

FileWriteResult InstallBlankFiles(const ProgramFolder& folder, const QString& serialSuffix)
{
    return installFiles(folder, kBlankProjects, kBlankProjects + serialSuffix,
                 {{"blank_p35.dat"}, {"blank_w6.dat"}, {"blank_w24.dat"}});
}
