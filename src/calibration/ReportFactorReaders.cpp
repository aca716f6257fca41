/*
 * Reads a recorded run's factor file and serial file from its folder, each name resolved ignoring
 * case. Each reader hands back the values together with the read's result, so callers can tell a
 * missing or damaged file.
 */
#include "calibration/ReportFactorReaders.h"

#include "calibration/CalibrationLog.h"
#include "calibration/FactorFile.h"
#include "core/ProgramFolder.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxFactor = 2.55;
// "SN" and a serial number, and a blank line or two.
constexpr int kSerialFileLines = 3;
constexpr int kLongestSerialLine = 32;

QString fileIn(const QString& folder, const char* name)
{
    return resolvePathIgnoringCase(QDir(folder).filePath(QString::fromLatin1(name)));
}

} // namespace

StoredRunFactors ReadFactorCorrectionValues(const QString& folder, const QString& format, IntRefFactors& factors)
{
    // Every factor starts at 1.0, so a missing or damaged file, which returns before the loop,
    // leaves them neutral.
    std::fill(factors.mult_factor.begin(), factors.mult_factor.begin() + (kWellSlots - 1), 1.0);
    StoredFile file = readFactorFile(fileIn(folder, "factor_correction.txt"));
    const std::optional<std::vector<double>> values = factorLineValues(file, factorGrid(format).wells());
    StoredRunFactors stored;
    stored.read = file.result();
    if (!values)
        return stored;
    for (size_t k = 0; k < values->size() && k < size_t(kWellSlots - 1); ++k) {
        // The clamp keeps v x 100 within a byte; 1.5 gives factor 1.5 and byte 150, and values
        // past kWellSlots - 1 are ignored.
        const double v = std::clamp((*values)[k], 0.0, kMaxFactor);
        factors.mult_factor[k] = v;
        stored.bytes.append(static_cast<char>(static_cast<unsigned char>(std::floor(v * 100.0))));
    }
    return stored;
}

QString ReadFactorCorrectionFirstLine(const QString& folder)
{
    StoredFile file = readFactorFile(fileIn(folder, "factor_correction.txt"));
    if (!file.isSound() || file.lines().isEmpty())
        return QString();
    return QString(file.lines().first()).remove(QLatin1Char('"'));
}

StoredRunSerial ReadSerialFile(const QString& folder)
{
    StoredFile file =
        readStoredFile(fileIn(folder, "serial.dat"), {kSerialFileLines, kLongestSerialLine}, veldoCalibrationLog());
    StoredRunSerial serial;
    if (file.isSound()) {
        const QString& line = file.lines().first();
        // A first line without the SN prefix is marked damaged before result() is taken, so the
        // returned result reports it and serialNumber stays 0.
        if (!line.startsWith(QLatin1String("SN")))
            file.damageAt(0, QStringLiteral("holds no serial number"));
        else if (const std::optional<int> number = file.whole16(0, line.mid(2)))
            serial.serialNumber = *number;
    }
    serial.read = file.result();
    return serial;
}
