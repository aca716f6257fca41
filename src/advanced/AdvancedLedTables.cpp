#include "advanced/AdvancedLedTables.h"

QString advancedLedLayoutFilePath(const ProgramFolder& folder)
{
    return folder.path(QStringLiteral("config/ledsetup.dat"));
}

QString sharedLedXyFilePath(const ProgramFolder& folder) { return folder.path(QStringLiteral("config/ledxy.dat")); }

LedLoadReport loadLedSetupAdvanced(LedTable& table, const ProgramFolder& folder, int serialNumber)
{
    return loadLedTable(table, advancedLedLayoutFilePath(folder), ledXyFilePath(folder, serialNumber),
                        ledPowerFilePath(folder, serialNumber));
}

FileWriteResult writeLedXyFileAdvanced(const ProgramFolder& folder, const LedTable& table)
{
    if (!makeFolder(folder.configFolder()))
        return folderNotMade(folder.configFolder());
    return writeLedXyFile(sharedLedXyFilePath(folder), table);
}
