/*
 * Decides whether an instrument's internal-reference project holds a usable run of a format.
 * HasInternalReferenceRun lists the project's run folders that match the date-time pattern plus
 * the format, and passes each one's activity file to CheckRunLongerThan10Min, stopping at the
 * first that qualifies. The check skips two header lines and keeps the minutes of the last
 * activity row. A file whose reading ends damaged gives 0 whatever its times.
 */
#include "calibration/InternalReferenceRuns.h"

#include "calibration/CalibrationLog.h"
#include "core/ProgramFolder.h"
#include "core/Rounding.h"
#include "core/TextFile.h"
#include "plate/geometry/PlateFormat.h"
#include "projects/RunFileLines.h"

namespace {

constexpr int kHeaderLines = 2;
constexpr int kMinimumMinutes = 10;
const QString kActivityFile = QStringLiteral("current_activity.txt");

} // namespace

int CheckRunLongerThan10Min(const QString& activityFilePath)
{
    RunFileLines file(activityFilePath, veldoCalibrationLog());
    std::string line;
    if (!file.open())
        return 0;
    for (int header = 0; header < kHeaderLines; ++header)
        if (!file.next(line))
            return 0;
    double minutes = 0;
    RunActivityRow row;
    while (nextActivityRow(file, line, row))
        minutes = row.minutes;
    // A damaged run is no usable reference run: its rows are not to be trusted.
    if (!file.result().isSound())
        return 0;
    // The threshold is strictly above 10 after half-to-even rounding: 10.5 rounds to 10 and gives
    // 0, while 10.6 rounds to 11 and gives 1.
    return roundHalfEven(minutes) > kMinimumMinutes ? 1 : 0;
}

bool HasInternalReferenceRun(const ProgramFolder& folder, int serialNumber, const QString& format)
{
    // The format is checked before it becomes part of the folder pattern; a rejected code gives
    // false without listing anything.
    if (!isFileNameSafeCode(format))
        return false;
    const QString project = folder.internalReferenceFolder(serialNumber);
    const QStringList runs = listFolder(project, QStringLiteral("????????_??????") + format + QLatin1Char('*'));
    for (const QString& run : runs) {
        if (CheckRunLongerThan10Min(resolvePathIgnoringCase(project + QLatin1Char('/') + run + QLatin1Char('/')
                                                            + kActivityFile)))
            return true;
    }
    return false;
}
