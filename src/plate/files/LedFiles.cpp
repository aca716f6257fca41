/*
 * Finds, loads and writes the three LED files: the layout (per hardware generation, in config) and
 * the position and power files (in the unit folder of a serial number). loadLedTable clears the
 * table, then reads each file in turn through loadRows, which passes every usable row to a lambda
 * that stores its values by LED number. The writers emit a title line, a column line and one
 * comma-joined row per LED. The capitalised writers first create the unit folder.
 */
#include "plate/files/LedFiles.h"

#include "core/Globals.h"
#include "core/TextFile.h"

#include <QStringList>

namespace {

// Field positions of each file's rows.
constexpr int kLayoutFields = 4;
// Layout rows hold the camera first and the LED second, so the LED range check reads field 1, the
// same r[1] the layout lambda indexes by.
constexpr int kLayoutLedField = 1;
constexpr int kXyFields = 5;
constexpr int kPowerFields = 2;

// Keeps ledxy.dat and ledpower.dat in the folder that unitFolderName gives for the serial number.
QString unitFile(const ProgramFolder& folder, int serialNumber, const QString& name)
{
    return folder.path(ProgramFolder::unitFolderName(serialNumber) + QLatin1Char('/') + name);
}

// Reads a file's usable rows into the table; false when the file is missing.
// A damaged file gives no row and is noted in the report.
template <typename Store>
bool loadRows(const QString& path, int fieldCount, int ledField, LedLoadReport& report, Store store)
{
    // An empty path, as ledLayoutFilePath gives for an unknown generation, counts as missing and
    // leaves the report untouched.
    if (path.isEmpty())
        return false;
    const LedRows rows = readLedRows(path, fieldCount, ledField);
    // readLedRows has already cleared the rows of a damaged file, so store runs for none of them
    // and the damage is only recorded.
    if (rows.read.isDamaged())
        report.damaged << rows.read;
    for (const std::vector<int>& r : rows.rows)
        store(r);
    report.rowsSkipped += rows.skipped;
    // A damaged file still counts as found; only a missing one gives false.
    return !rows.read.isMissing();
}

QString joinedRow(std::initializer_list<int> values)
{
    QStringList fields;
    for (const int v : values)
        fields << QString::number(v);
    return fields.join(QLatin1Char(','));
}

} // namespace

QString ledLayoutFilePath(const ProgramFolder& folder, int hardwareGeneration)
{
    if (hardwareGeneration != 1 && hardwareGeneration != 2)
        return {};
    return folder.path(QStringLiteral("config/ldsetup%1.dat").arg(hardwareGeneration));
}

QString ledXyFilePath(const ProgramFolder& folder, int serialNumber)
{
    return unitFile(folder, serialNumber, QStringLiteral("ledxy.dat"));
}

QString ledPowerFilePath(const ProgramFolder& folder, int serialNumber)
{
    return unitFile(folder, serialNumber, QStringLiteral("ledpower.dat"));
}

LedLoadReport loadLedTable(LedTable& table, const QString& layoutPath, const QString& xyPath,
                           const QString& powerPath)
{
    // Clearing first drops everything from an earlier load: an LED that no file mentions keeps its
    // cleared value.
    table.clear();
    LedLoadReport report;
    // The lambdas index without a check because readLedRows has already passed over every row
    // whose LED field lies outside 0 to 415.
    report.layoutFound = loadRows(layoutPath, kLayoutFields, kLayoutLedField, report, [&](const std::vector<int>& r) {
        const auto led = static_cast<size_t>(r[1]);
        table.ledCamera[led] = r[0];
        table.ledColcam[led] = r[2];
        table.ledFilcam[led] = r[3];
    });
    // Position and power rows carry the LED in field 0.
    report.xyFound = loadRows(xyPath, kXyFields, 0, report, [&](const std::vector<int>& r) {
        const auto led = static_cast<size_t>(r[0]);
        table.ledX1[led] = r[1];
        table.ledX2[led] = r[2];
        table.ledY1[led] = r[3];
        table.ledY2[led] = r[4];
    });
    report.powerFound = loadRows(powerPath, kPowerFields, 0, report, [&](const std::vector<int>& r) {
        table.ledPower[static_cast<size_t>(r[0])] = r[1];
    });
    return report;
}

LedLoadReport LoadLedSetup(LedTable& table, const ProgramFolder& folder, const Globals& globals)
{
    return loadLedTable(table, ledLayoutFilePath(folder, globals.hardwareGeneration),
                        ledXyFilePath(folder, globals.serialNumber), ledPowerFilePath(folder, globals.serialNumber));
}

FileWriteResult writeLedXyFile(const QString& path, const LedTable& table)
{
    QStringList lines{kLedFileTitle, kLedXyColumns};
    for (size_t led = 0; led < kLedCount; ++led)
        lines << joinedRow({static_cast<int>(led), table.ledX1[led], table.ledX2[led], table.ledY1[led],
                            table.ledY2[led]});
    return writeTextFile(path, lines);
}

FileWriteResult writeLedPowerFile(const QString& path, const LedTable& table)
{
    QStringList lines{kLedFileTitle, kLedPowerColumns};
    for (size_t led = 0; led < kLedCount; ++led)
        lines << joinedRow({static_cast<int>(led), table.ledPower[led]});
    return writeTextFile(path, lines);
}

FileWriteResult WriteLedXyFile(const ProgramFolder& folder, int serialNumber, const LedTable& table)
{
    // The folder is made before the write because writeLedXyFile requires an existing folder; on
    // failure the result names that folder, and no file is written.
    if (!makeFolder(folder.unitFolder(serialNumber)))
        return folderNotMade(folder.unitFolder(serialNumber));
    return writeLedXyFile(ledXyFilePath(folder, serialNumber), table);
}

FileWriteResult WriteLedPowerFile(const ProgramFolder& folder, int serialNumber, const LedTable& table)
{
    if (!makeFolder(folder.unitFolder(serialNumber)))
        return folderNotMade(folder.unitFolder(serialNumber));
    return writeLedPowerFile(ledPowerFilePath(folder, serialNumber), table);
}
