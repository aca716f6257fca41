#pragma once

#include "core/TextFile.h"

#include "core/ProgramFolder.h"

#include <QString>

// Creates the target anew with the source's lines, each ended by CR LF (a last
// line without a line end gets one). Both are full paths. A failure names the
// target and why (the source unreadable, the disk full ...); the target is then
// left as it was.
FileWriteResult CopyTextFile(const QString& source, const QString& target);

// The installers that complete a new unit folder after the flash read-back.
// A file already in the target stays as it is; a missing one is copied from
// its shared source folder. They show nothing: what is still missing
// afterwards stays missing, except the column and row files. Each stops at
// the first file it could not write and says which and why.

// w6, p35 and w24 column and row files from config into the unit folder named
// ("config_SN12"); those config lacks too are written from the built-in defaults.
// Named "config", it gives config the defaults it lacks: without an instrument
// (serial number 0) config is the unit folder a run reads.
FileWriteResult InstallWellFormatFiles(const ProgramFolder& folder, const QString& unitFolderName);
// ledxy.dat from config into the unit folder named.
FileWriteResult InstallLedXyFile(const ProgramFolder& folder, const QString& unitFolderName);
// tempfactor.dat from config into the unit folder named.
FileWriteResult InstallTempFactorFile(const ProgramFolder& folder, const QString& unitFolderName);
// p35, w6 and w24 factor-correction files from reports/_internal_reference into
// the instrument's internal-reference project, that folder name followed by
// the serial suffix ("SN12").
FileWriteResult InstallFactorCorrectionFiles(const ProgramFolder& folder, const QString& serialSuffix);
// p35, w6 and w24 blank files from reports/_internal_blank_measurement into the
// instrument's blank project, that folder name followed by the serial suffix.
FileWriteResult InstallBlankFiles(const ProgramFolder& folder, const QString& serialSuffix);
