#include "plate/files/TempFactorFile.h"

#include "core/Console.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "plate/PlateLog.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace {

const QString kHeader = QStringLiteral("\"Temperature sensor parameters\"");
const QString kOffsetKey = QStringLiteral("OFFSET");
const QString kSlopeKey = QStringLiteral("SLOPE");
constexpr int kTempFactorLines = 3;
constexpr int kLongestTempFactorLine = 64;

// The known readings at raw 20 and 37 that a plausible pair must come within 5 degrees of.
constexpr double kRaw1 = 20;
constexpr double kDegrees1 = 18.3;
constexpr double kRaw2 = 37;
constexpr double kDegrees2 = 47.744;
constexpr double kPlausibleDeviation = 5;
// Decimal fractions are not exact in binary: a deviation that is 5 on paper counts as 5.
constexpr double kDeviationTolerance = 1e-9;

// A key=value line of line `index`: nothing, with the file damaged, when it
// has no "=" or its value is no number. The value counts only when the key
// matches exactly (otherwise the default stands); a decimal comma reads as a point.
std::optional<std::optional<double>> keyedValue(StoredFile& file, qsizetype index, const QString& key)
{
    const QString& line = file.lines().at(index);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) {
        file.damageAt(index, QStringLiteral("holds no \"=\""));
        return std::nullopt;
    }
    const std::optional<double> value = file.number(index, line.mid(eq + 1), DecimalMark::PointOrComma);
    if (!value)
        return std::nullopt;
    return line.left(eq) == key ? value : std::optional<double>();
}

double inRangeOr(std::optional<double> value, double low, double high, double fallback)
{
    return value && *value > low && *value < high ? *value : fallback;
}

} // namespace

bool tempFactorsPlausible(const TempCalibration& c)
{
    const double d1 = kDegrees1 - c.degrees(kRaw1);
    const double d2 = kDegrees2 - c.degrees(kRaw2);
    const double limit = kPlausibleDeviation - kDeviationTolerance;
    return std::fabs(d1) < limit && std::fabs(d2) < limit;
}

bool tempFactorsPlausibleAsStored(const TempCalibration& c)
{
    // As tempfactor.dat holds the pair once written: each factor to two decimals.
    const TempCalibration stored{roundToHundredths(c.offset), roundToHundredths(c.slope)};
    return tempFactorsPlausible(c) && tempFactorsPlausible(stored);
}

namespace {

// The pair the file holds, or nothing when it is damaged: fewer than its
// three lines, a value that is no number, a cut last line, a folder in its
// place, a longer file.
std::optional<TempCalibration> readPair(StoredFile& file)
{
    if (file.isSound() && file.lines().size() < kTempFactorLines)
        file.damage(QStringLiteral("it ends before line ") + QString::number(kTempFactorLines));
    if (!file.isSound())
        return std::nullopt;
    const auto offset = keyedValue(file, 1, kOffsetKey);
    const auto slope = keyedValue(file, 2, kSlopeKey);
    if (!offset || !slope)
        return std::nullopt;
    TempCalibration c;
    c.offset = inRangeOr(*offset, -50, 50, TempCalibration::kDefaultOffset);
    c.slope = inRangeOr(*slope, 0, 10, TempCalibration::kDefaultSlope);
    return c;
}

} // namespace

QString tempFactorPath(const ProgramFolder& folder, int serialNumber)
{
    return folder.path(ProgramFolder::unitFolderName(serialNumber) + QStringLiteral("/tempfactor.dat"));
}

QString tempFactorText(double value)
{
    QString text = formatNumber(roundToHundredths(value), QStringLiteral("0.00"));
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.replace(QLatin1Char('.'), systemDecimalSeparator());
}

FileWriteResult WriteTempFactorFile(const ProgramFolder& folder, int serialNumber, const TempCalibration& factors)
{
    return writeTextFile(tempFactorPath(folder, serialNumber),
                         {kHeader, QStringLiteral("OFFSET=") + tempFactorText(factors.offset),
                          QStringLiteral("SLOPE=") + tempFactorText(factors.slope)});
}

QString ReadTempFactor(const ProgramFolder& folder, Globals& globals, Console& console, Prompts& prompts)
{
    TempCalibration& inForce = globals.tempCalibration;
    const TempCalibration defaults;
    const QString path = tempFactorPath(folder, globals.serialNumber);
    const QString shown = QDir::toNativeSeparators(path);
    const QString usingDefaults = QStringLiteral(": the default factors are in force");
    if (!QFileInfo::exists(path)) {
        inForce = defaults;
        const FileWriteResult written = WriteTempFactorFile(folder, globals.serialNumber, defaults);
        if (!written) {
            prompts.message(kTempFactorFileError);
            return shown + QStringLiteral(" is missing and could not be written (") + written.cause() +
                   QLatin1Char(')') + usingDefaults;
        }
        return shown + QStringLiteral(" was missing and is written") + usingDefaults;
    }
    // Its three lines, and a blank line or two after them.
    StoredFile file = readStoredFile(path, {kTempFactorLines + 2, kLongestTempFactorLine}, veldoPlateLog());
    const std::optional<TempCalibration> read = readPair(file);
    if (!read) {
        prompts.message(kTempFactorFileError + QLatin1Char('\n') + file.result().damageText());
        inForce = defaults;
        return file.result().damageText() + QStringLiteral(" The default factors are in force.");
    }
    // Rounding on the next save could carry a pair at the border out of limit,
    // and the next start would then drop a calibration that worked.
    if (!tempFactorsPlausibleAsStored(*read)) {
        console.setStatus(kTempFactorOutOfLimit);
        inForce = defaults;
        return shown + QStringLiteral(" holds factors out of limit (offset %1, slope %2)")
                           .arg(read->offset)
                           .arg(read->slope) +
               usingDefaults;
    }
    inForce = *read;
    return {};
}
