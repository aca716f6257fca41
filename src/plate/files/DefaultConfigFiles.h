#pragma once

#include "core/ProgramFolder.h"
#include "core/TextFile.h"

#include <QString>

#include <array>

// The built-in geometry files that a fresh installation and a new instrument
// start from. Each writer takes a folder relative to the program folder
// ("config", "config_SN12"), creates it when missing and replaces its file
// with the default whole. The callers test whether the file is there first.
// The result names the folder or file that could not be written and why.
FileWriteResult WriteDefaultP35Spc(const ProgramFolder& folder, const QString& folderName);
FileWriteResult WriteDefaultW6Spc(const ProgramFolder& folder, const QString& folderName);
FileWriteResult WriteDefaultW24Spc(const ProgramFolder& folder, const QString& folderName);
FileWriteResult WriteDefaultLedSetup1(const ProgramFolder& folder, const QString& folderName);
FileWriteResult WriteDefaultLedSetup2(const ProgramFolder& folder, const QString& folderName);
FileWriteResult WriteDefaultW6Col(const ProgramFolder& folder, const QString& folderName);
FileWriteResult WriteDefaultP35Col(const ProgramFolder& folder, const QString& folderName);
FileWriteResult WriteDefaultW24Col(const ProgramFolder& folder, const QString& folderName);
FileWriteResult WriteDefaultP35Row(const ProgramFolder& folder, const QString& folderName);
FileWriteResult WriteDefaultW6Row(const ProgramFolder& folder, const QString& folderName);
FileWriteResult WriteDefaultW24Row(const ProgramFolder& folder, const QString& folderName);

using DefaultFileWriter = FileWriteResult (*)(const ProgramFolder& folder, const QString& folderName);

// A default file and its writer.
struct DefaultFile {
    const char* fileName;
    DefaultFileWriter write;
};

// The shared config folder's defaults, in the order start-up checks them:
// ldsetup1.dat, ldsetup2.dat, p35_spc.dat, w6_spc.dat, w24_spc.dat.
const std::array<DefaultFile, 5>& sharedDefaultFiles();

// Writes each of the shared defaults that config lacks; a file that is there,
// edited or not, stays. Every missing one is tried; the result names the
// first that could not be written and why.
FileWriteResult writeMissingSharedDefaults(const ProgramFolder& folder);
