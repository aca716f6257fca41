#pragma once

#include "core/Globals.h"
#include "core/StoredFile.h"

#include <QString>

#include <array>
#include <optional>

// The group label of each well index 0 to 384: group number "000", "_", name
// ("002_Control", "-001_Free"); empty for a well the file does not list.
using ChemotaxisGroupLabels = std::array<QString, kWellSlots>;

// What the run's chgroup.dat gave: labels only when it is sound.
struct ChemotaxisGroupsRead {
    FileReadResult file;
    ChemotaxisGroupLabels labels;
};

// Reads the run's chgroup.dat up to one entry past the format's last well,
// as a text editor saved it (any line end, a last line without one, tabs);
// rows with a well outside 0 to 384 are skipped, and so are empty lines. A
// line without its three fields, a well or group that is no number, a line
// longer than a record or not text, an empty file, a folder in its place or
// a file past its wells damage it: it is traced and no label is given.
ChemotaxisGroupsRead readChemotaxisGroupLabels(const QString& runFolder, int wellCount);
