#pragma once

#include "calibration/BlankRecord.h"
#include "core/ProgramFolder.h"
#include "core/TextFile.h"

#include <QString>
#include <QStringList>

class Clock;

// The header line of every blank file.
inline const QString kBlankHeader = QStringLiteral("\"#well\",\"Value\"");

// Writes the format's store file (created or overwritten), making the store
// folder first: instruments without a serial number have none at start-up.
// A failure for a code that cannot name a file or a file that cannot be
// written, naming it and why; the earlier file then stays as it was.
FileWriteResult writeBlankStoreFile(const ProgramFolder& folder, int serialNumber, const QString& code,
                                    const QStringList& lines);

// WriteEmptyBlankFile: the empty blank becomes the format's blank in use:
// "none", "acqlapse=30", the header and 384 zero wells. The next run's start
// copies it into the run as any blank in use.
FileWriteResult WriteEmptyBlankFile(const ProgramFolder& folder, int serialNumber, const QString& code);

// The factory blank of the format: "blank_<code>.dat" in the unit folder.
QString factoryBlankFilePath(const ProgramFolder& folder, int serialNumber, const QString& code);

// Damaged: the factory file is there but no blank file, or cannot be read;
// WriteFailed: the store could not be written. Either way `failureText` says
// which file and why, and the store stays as it was.
enum class FactoryBlankLoad { Loaded, NotFound, Damaged, WriteFailed };
struct FactoryBlankResult {
    FactoryBlankLoad load;
    QString failureText;
};

// Copies the factory blank line by line into the store, once its reader found
// every line of it a blank's, then waits 50 ms.
FactoryBlankResult loadFactoryBlank(const ProgramFolder& folder, int serialNumber, const QString& code, Clock& clock);
