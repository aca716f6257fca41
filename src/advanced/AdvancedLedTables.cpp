/*
 * Locates and checks the advanced page's LED layout file. It then loads the LED table from that
 * layout plus the unit folder's position and power files, chosen by serial number.
 */
#include "advanced/AdvancedLedTables.h"

#include "plate/files/LedRows.h"

#include <QDir>

QString advancedLedLayoutFilePath(const ProgramFolder& folder)
{
    return folder.path(QStringLiteral("config/ledsetup.dat"));
}

std::optional<QString> advancedLedLayoutProblem(const ProgramFolder& folder)
{
    const QString path = advancedLedLayoutFilePath(folder);
    // Camera, LED, column and row; the LED is the second field.
    const LedRows rows = readLedRows(path, 4, 1);
    // Missing and damaged files get distinct messages. An empty file or any skipped row also
    // counts as damaged, so a partly readable layout is refused.
    if (rows.read.isMissing())
        return QStringLiteral("LED layout file missing: ") + QDir::toNativeSeparators(path);
    if (rows.read.isDamaged() || rows.rows.empty() || rows.skipped > 0)
        return QStringLiteral("LED layout file damaged: ") + QDir::toNativeSeparators(path);
    return std::nullopt;
}

LedLoadReport loadLedSetupAdvanced(LedTable& table, const ProgramFolder& folder, int serialNumber)
{
    return loadLedTable(table, advancedLedLayoutFilePath(folder), ledXyFilePath(folder, serialNumber),
                        ledPowerFilePath(folder, serialNumber));
}
