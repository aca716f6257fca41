/*
 * Builds the path of a format's blank file in the instrument's blank measurement folder, ignoring
 * case, and reads back only its first line, the run folder it names.
 */
#include "calibration/BlankStore.h"

#include "calibration/CalibrationLog.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "plate/geometry/PlateFormat.h"

namespace {
constexpr int kLongestFolderName = 255;
} // namespace

QString blankStoreFilePath(const ProgramFolder& folder, int serialNumber, const QString& code)
{
    return resolvePathIgnoringCase(folder.blankMeasurementFolder(serialNumber) + QStringLiteral("/blank_") + code +
                                   QStringLiteral(".dat"));
}

QString ReadBlankFileHeader(const ProgramFolder& folder, int serialNumber, const QString& code)
{
    if (!isFileNameSafeCode(code))
        return QString();
    // Its first line, a run folder's name: a longer or cut one names no blank.
    const StoredFile file = readStoredFile(blankStoreFilePath(folder, serialNumber, code),
                                           {1, kLongestFolderName, ReadReach::FirstLines}, veldoCalibrationLog());
    // An unsafe code and a missing or unsound file both give an empty string, so callers cannot
    // tell them apart.
    return file.isSound() ? file.lines().first() : QString();
}
