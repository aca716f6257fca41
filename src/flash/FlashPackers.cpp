#include "flash/FlashPackers.h"

#include "calibration/FactorFile.h"
#include "calibration/InternalReferenceFactors.h"
#include "calibration/InternalReferenceRuns.h"
#include "calibration/RunBlankFile.h"
#include "core/Clock.h"
#include "core/DateStamp.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "flash/FlashLayout.h"
#include "flash/FlashLog.h"
#include "plate/geometry/PlateFormat.h"
#include "plate/geometry/WellNumbering.h"

#include <cmath>

namespace {

constexpr int kTableHeaderLines = 2;
constexpr int kBlankHeaderLines = 3;
constexpr int kFormatRecordFields = 4;
constexpr int kLedRecordFields = 5;
constexpr int kLedCountInFile = 416;
constexpr double kDefaultOffset = -16.34;
constexpr double kDefaultSlope = 1.732;
constexpr int kDefaultBlankLapse = 30;
constexpr int kFactoryFactorBytes = 24;
// Its three lines and a blank line or two.
constexpr int kTempFactorFileLines = 5;
// A blank's head, a line per well slot and as many again, a blank line or two.
constexpr int kLongestBlankFile = kBlankHeaderLines + 2 * kWellSlots + 2;
constexpr char kFactoryFactor = 100;

QString unitFile(const FlashPackContext& ctx, const QString& fileName)
{
    return ctx.folder.path(ProgramFolder::unitFolderName(ctx.globals.serialNumber) + QLatin1Char('/') + fileName);
}

QString blankFileName(const QString& format) { return QStringLiteral("blank_") + format + QStringLiteral(".dat"); }

QString blankStoreFile(const FlashPackContext& ctx, const QString& format)
{
    return resolvePathIgnoringCase(ctx.folder.blankMeasurementFolder(ctx.globals.serialNumber) + QLatin1Char('/')
                                   + blankFileName(format));
}

QByteArray paddedTo72(QByteArray bytes)
{
    if (bytes.size() < kFlashPageDataBytes)
        bytes.append(kFlashPageDataBytes - bytes.size(), '\0');
    return bytes;
}

// The whole stored files the packers read: a table's header and a record per
// LED at most, and a blank line or two.
constexpr int kLongestPackedFile = kTableHeaderLines + kLedCountInFile + 2;
constexpr int kLongestPackedLine = 256;

// A stored file as the packers read it, its damage traced under flash and
// told: what is not packed is not sent.
StoredFile readPackedFile(const QString& path, int maxLines = kLongestPackedFile)
{
    return readStoredFile(path, {maxLines, kLongestPackedLine}, veldoFlashLog());
}

// Nothing, and the damage told, for a file that is not sound.
template <typename Packed>
std::optional<Packed> toldIfDamaged(const FlashPackContext& ctx, const StoredFile& file, std::optional<Packed> packed)
{
    if (!file.isSound()) {
        if (file.result().isDamaged())
            ctx.prompts.message(file.result().damageText());
        return std::nullopt;
    }
    return packed;
}

// A byte of a record: a whole number from 0 to 255; anything else damages the file.
std::optional<char> byteValue(StoredFile& file, qsizetype index, const QString& text)
{
    const std::optional<double> value = file.number(index, text);
    if (!value)
        return std::nullopt;
    if (*value != std::floor(*value) || *value < 0 || *value > 255) {
        file.damageAt(index, QStringLiteral("holds ") + text.trimmed() + QStringLiteral(" where a byte belongs"));
        return std::nullopt;
    }
    return static_cast<char>(static_cast<int>(*value));
}

// The records of a table after its header lines, each of exactly `fields`
// fields; blank lines are passed over. Nothing when the file is missing or
// damaged (a record of another length among them).
std::optional<QList<QStringList>> tableRecords(StoredFile& file, int fields)
{
    if (!file.isSound())
        return std::nullopt;
    QList<QStringList> records;
    for (qsizetype i = kTableHeaderLines; i < file.lines().size(); ++i) {
        if (file.lines().at(i).trimmed().isEmpty())
            continue;
        const QStringList record = file.lines().at(i).split(QLatin1Char(','));
        if (record.size() != fields) {
            file.damageAt(i, QStringLiteral("holds ") + QString::number(record.size()) + QStringLiteral(" fields, not ")
                                 + QString::number(fields));
            return std::nullopt;
        }
        records << record;
    }
    return records;
}

// A line "KEY=value" of tempfactor.dat: the value when the key matches and
// the value lies strictly inside its range, the default otherwise; nothing,
// with the file damaged, when the line is missing, holds no "=" or its value
// is no number.
std::optional<double> tempFactor(StoredFile& file, qsizetype index, const QString& key, double low, double high,
                                 double fallback)
{
    if (index >= file.lines().size()) {
        file.damage(QStringLiteral("it ends before line ") + QString::number(index + 1));
        return std::nullopt;
    }
    const QString& line = file.lines().at(index);
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) {
        file.damageAt(index, QStringLiteral("holds no \"=\""));
        return std::nullopt;
    }
    const std::optional<double> value = file.number(index, line.mid(equals + 1), DecimalMark::PointOrComma);
    if (!value)
        return std::nullopt;
    if (line.left(equals) != key)
        return fallback;
    return *value > low && *value < high ? *value : fallback;
}

bool writeFactoryDefaultFactors(const FlashPackContext& ctx, const QString& format, const QString& path)
{
    const PlateGrid grid = factorGrid(format);
    QString wells = QStringLiteral("well");
    QString factors = QStringLiteral("mult_factor");
    for (int k = 0; k < grid.wells(); ++k) {
        wells += QLatin1Char(' ') + wellNameOfIndex(k, grid);
        factors += QStringLiteral(" 1.00");
    }
    const QString stamp = formatDateStamp(ctx.clock.now(), QStringLiteral("yyyy/mm/dd_hh:mm:ss"));
    return writeTextFile(path, {QLatin1Char('"') + stamp + QStringLiteral("_FACTORYDEFAULT\""), wells, factors,
                                QString()})
        .ok();
}

} // namespace

PackedBytes PackFormatFileBytes(const FlashPackContext& ctx, const QString& fileName, int records)
{
    StoredFile file = readPackedFile(unitFile(ctx, fileName));
    const std::optional<QList<QStringList>> table = tableRecords(file, kFormatRecordFields);
    QByteArray bytes;
    for (qsizetype r = 0; table && r < table->size() && file.isSound(); ++r) {
        for (const QString& field : table->at(r)) {
            const std::optional<char> b = byteValue(file, kTableHeaderLines + r, field);
            if (!b)
                break;
            bytes += *b;
        }
    }
    if (file.isSound() && table->size() != records)
        file.damage(QStringLiteral("it holds ") + QString::number(table->size()) + QStringLiteral(" records, not ")
                    + QString::number(records));
    return toldIfDamaged(ctx, file, PackedBytes(paddedTo72(bytes)));
}

PackedBytes PackLedXyBytes(const FlashPackContext& ctx, const QString& fileName)
{
    StoredFile file = readPackedFile(unitFile(ctx, fileName));
    const std::optional<QList<QStringList>> table = tableRecords(file, kLedRecordFields);
    QByteArray bytes;
    for (qsizetype r = 0; table && r < table->size() && file.isSound(); ++r) {
        const QStringList& record = table->at(r);
        const qsizetype line = kTableHeaderLines + r;
        // The LED number is not stored: the record's position is its LED.
        if (!file.number(line, record.first()))
            break;
        for (qsizetype i = 1; i < record.size(); ++i) {
            const std::optional<char> b = byteValue(file, line, record.at(i));
            if (!b)
                break;
            bytes += *b;
        }
    }
    if (file.isSound() && table->size() != kLedCountInFile)
        file.damage(QStringLiteral("it holds ") + QString::number(table->size()) + QStringLiteral(" LEDs, not ")
                    + QString::number(kLedCountInFile));
    const auto rest = bytes.size() % kFlashLineBytes;
    if (rest != 0)
        bytes.append(kFlashLineBytes - rest, '\0');
    return toldIfDamaged(ctx, file, PackedBytes(bytes));
}

PackedBytes PackTempFactorBytes(const FlashPackContext& ctx)
{
    double offset = kDefaultOffset;
    double slope = kDefaultSlope;
    StoredFile file = readPackedFile(unitFile(ctx, QStringLiteral("tempfactor.dat")), kTempFactorFileLines);
    if (file.isSound()) {
        const std::optional<double> o = tempFactor(file, 1, QStringLiteral("OFFSET"), -50, 50, kDefaultOffset);
        const std::optional<double> s = tempFactor(file, 2, QStringLiteral("SLOPE"), 0, 10, kDefaultSlope);
        if (o && s) {
            offset = *o;
            slope = *s;
        }
    }
    if (!file.isSound() && !file.isMissing())
        return toldIfDamaged(ctx, file, PackedBytes());
    // Both lie well inside what two bytes hold.
    const FlashSignedValue o = *FlashSignedValue::fromValue(offset);
    const FlashSignedValue s = *FlashSignedValue::fromValue(slope);
    QByteArray bytes;
    for (const quint8 b : {o.high, o.low, s.high, s.low})
        bytes += static_cast<char>(b);
    return paddedTo72(bytes);
}

std::optional<int> ReadBlankAcqLapse(const FlashPackContext& ctx, const QString& format)
{
    if (!isFileNameSafeCode(format))
        return std::nullopt;
    BlankRecord none;
    none.blankLapse = kDefaultBlankLapse;
    const StoredBlank blank = readBlankFile(blankStoreFile(ctx, format), none);
    if (blank.read.isDamaged()) {
        ctx.prompts.message(blank.read.damageText());
        return std::nullopt;
    }
    if (blank.record.blankLapse < 0)
        return std::nullopt;
    return blank.record.blankLapse;
}

PackedBytes PackBlankBytes(const FlashPackContext& ctx, const QString& format)
{
    if (!isFileNameSafeCode(format))
        return std::nullopt;
    const QString path = blankStoreFile(ctx, format);
    StoredFile file = readPackedFile(path, kLongestBlankFile);
    if (file.isMissing())
        return QByteArray(kFlashPageDataBytes, '\0');
    QByteArray bytes;
    for (qsizetype i = kBlankHeaderLines; file.isSound() && i < file.lines().size(); ++i) {
        const QString& line = file.lines().at(i);
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<QStringList> fields = file.fields(i, 2);
        const std::optional<char> b = fields ? byteValue(file, i, fields->at(1)) : std::nullopt;
        if (!b)
            break;
        bytes += *b;
    }
    if (!file.isSound())
        return toldIfDamaged(ctx, file, PackedBytes());
    // The unit's copy is what was just read and checked.
    if (const FileWriteResult copied = copyStoredFile(file, unitFile(ctx, blankFileName(format))); !copied) {
        ctx.prompts.message(copied.failureText());
        return std::nullopt;
    }
    return paddedTo72(bytes);
}

PackedBytes PackIntFactorBytes(const FlashPackContext& ctx, const QString& format)
{
    if (!isFileNameSafeCode(format))
        return std::nullopt;
    const QString target = unitFile(ctx, QStringLiteral("intfactor_") + format + QStringLiteral(".dat"));
    const int serial = ctx.globals.serialNumber;
    if (HasInternalReferenceRun(ctx.folder, serial, format)) {
        const InternalReferenceSetting setting{ctx.folder, ctx.clock, ctx.prompts, ctx.intRefChoice};
        const QString unit = ctx.folder.unitFolder(serial);
        const InternalReferenceFactors factors = LoadInternalReferenceFactors(setting, unit, format, serial, 1);
        if (!factors.written)
            return std::nullopt;
        // The factory table the unit keeps is the file just written, read back and checked.
        StoredFile written = readWholeFactorFile(unit + QStringLiteral("/factor_correction.txt"));
        if (!factorLineValues(written, factorGrid(format).wells()))
            return toldIfDamaged(ctx, written, PackedBytes());
        if (const FileWriteResult copied = copyStoredFile(written, target); !copied) {
            ctx.prompts.message(copied.failureText());
            return std::nullopt;
        }
        return paddedTo72(factors.bytes);
    }
    if (!writeFactoryDefaultFactors(ctx, format, target))
        return std::nullopt;
    return paddedTo72(QByteArray(kFactoryFactorBytes, kFactoryFactor));
}
