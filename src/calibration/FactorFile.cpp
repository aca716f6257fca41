#include "calibration/FactorFile.h"

#include "calibration/CalibrationLog.h"

namespace {

const QString kFactorKey = QStringLiteral("mult_factor");
constexpr qsizetype kFactorLine = 2;
constexpr int kFactorFileHead = 3;
// A stamp and a folder, or a name and a value for each of 96 wells.
constexpr int kLongestFactorLine = 4096;
// The factors and, for every reference run, a line of weights and one of raw
// values: far past the reference runs of any instrument.
constexpr int kLongestFactorFile = 100000;

} // namespace

PlateGrid factorGrid(const QString& format)
{
    if (format == QLatin1String("w96u") || !isFileNameSafeCode(format))
        return {};
    return plateGrid(format);
}

StoredFile readFactorFile(const QString& path)
{
    return readStoredFile(path, {kFactorFileHead, kLongestFactorLine, ReadReach::FirstLines}, veldoCalibrationLog());
}

StoredFile readWholeFactorFile(const QString& path)
{
    return readStoredFile(path, {kLongestFactorFile, kLongestFactorLine}, veldoCalibrationLog());
}

std::optional<std::vector<double>> factorLineValues(StoredFile& file, int wells)
{
    if (!file.isSound())
        return std::nullopt;
    const std::optional<QStringList> fields = file.fields(kFactorLine, 1, FieldSplit::Blanks);
    if (!fields)
        return std::nullopt;
    if (fields->first() != kFactorKey) {
        file.damageAt(kFactorLine, QStringLiteral("holds no factors"));
        return std::nullopt;
    }
    if (fields->size() - 1 != wells) {
        file.damageAt(kFactorLine, QStringLiteral("holds ") + QString::number(fields->size() - 1)
                                       + QStringLiteral(" factors for ") + QString::number(wells)
                                       + QStringLiteral(" wells"));
        return std::nullopt;
    }
    std::vector<double> values;
    for (qsizetype k = 1; k < fields->size(); ++k) {
        const std::optional<double> value = file.number(kFactorLine, fields->at(k), DecimalMark::PointOrComma);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}
