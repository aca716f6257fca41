#pragma once

#include "plate/files/DefaultConfigFiles.h"
#include "plate/files/LedFiles.h"
#include "support/FixtureFiles.h"

#include <QByteArray>

// What the LED position mapping reads and rewrites: the default LED set-ups in
// config and a unit ledxy.dat with every LED's rectangle at 5,6,7,8. Returns
// the ledxy.dat bytes, empty when a file could not be written.
inline QByteArray writeLedMappingInputs(const ProgramFolder& folder, int serialNumber)
{
    if (!WriteDefaultLedSetup1(folder, QStringLiteral("config")) ||
        !WriteDefaultLedSetup2(folder, QStringLiteral("config")))
        return {};
    QByteArray xy = kLedFileTitle.toLatin1() + "\r\n" + kLedXyColumns.toLatin1() + "\r\n";
    for (int led = 0; led < kLedCount; ++led)
        xy += QByteArray::number(led) + ",5,6,7,8\r\n";
    return writeBytes(ledXyFilePath(folder, serialNumber), xy) ? xy : QByteArray();
}
