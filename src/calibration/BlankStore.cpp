#include "calibration/BlankStore.h"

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
    // Its first line, a run folder's name: a longer one names no blank.
    const std::optional<TextFileHead> head =
        readTextFileHead(blankStoreFilePath(folder, serialNumber, code), 1, kLongestFolderName, HeadReach::RecordsOnly);
    if (!head || head->lines.isEmpty())
        return QString();
    return head->lines.first();
}
