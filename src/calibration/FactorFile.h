#pragma once

#include "core/StoredFile.h"
#include "plate/geometry/PlateFormat.h"

#include <QString>

#include <optional>
#include <vector>

// The factor files: a run's factor_correction.txt and a unit's
// intfactor_<fmt>.dat. Line 1 names their source, line 2 the wells, line 3 is
// "mult_factor" and one value per well after a blank each; a computed file
// goes on with the evidence it came from, which no reader takes.

// The wells a format's factors cover: none for w96u and unknown codes.
PlateGrid factorGrid(const QString& format);

// The first three lines of a factor file, read no further.
StoredFile readFactorFile(const QString& path);
// The whole file, its evidence after the factors too: what a copy of it takes.
StoredFile readWholeFactorFile(const QString& path);

// The values of line 3, unlimited, one for each of `wells` wells, a decimal
// comma read as a point. Nothing, with the file damaged, when line 3 is not
// "mult_factor" with exactly that many numbers ("nan", "x", "1e999" are none);
// nothing when the file is missing or was damaged already.
std::optional<std::vector<double>> factorLineValues(StoredFile& file, int wells);
