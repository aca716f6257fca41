#pragma once

#include "core/ProgramFolder.h"
#include "plate/files/LedFiles.h"

// The advanced page's layout file, config/ledsetup.dat, whatever the generation.
QString advancedLedLayoutFilePath(const ProgramFolder& folder);

#include <optional>

// Why the page's LED set-up cannot run on config/ledsetup.dat, naming the
// file: it is missing or unreadable, holds no LED, or has a row that is no
// LED; nothing when it can be used.
std::optional<QString> advancedLedLayoutProblem(const ProgramFolder& folder);

// The page's own load: the layout from config/ledsetup.dat, positions and
// powers from the unit folder, as the main window's load does. The page
// writes back where it reads (WriteLedXyFile, WriteLedPowerFile): the unit
// folder's files are the ones a run and the main window's mapping use, so a
// set-up of one camera keeps every other camera's rows.
LedLoadReport loadLedSetupAdvanced(LedTable& table, const ProgramFolder& folder, int serialNumber);
