#pragma once

#include "core/StoredFile.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The instrument's LEDs are numbered 0 to 415.
inline constexpr int kLedCount = 416;

// One value per LED, indexed by LED number.
using LedValues = std::array<int, kLedCount>;

// The rows of an LED file that can be used, in file order.
struct LedRows {
    std::vector<std::vector<int>> rows; // each holds the row's first fieldCount fields
    int skipped = 0;                    // rows whose LED lies outside 0 to 415
    // Missing, sound, or damaged: then no row of it is kept.
    FileReadResult read = FileReadResult::missing(QString());
};

// Reads an LED file: two header lines, then comma-separated rows, no further
// than a row for each LED and as many again reach. A row whose LED field
// (`ledField`) lies outside 0 to 415 before rounding is passed over; the file
// is damaged by a row of fewer than `fieldCount` fields, a field that is no
// number (quotes and surrounding blanks taken off) or a value that, rounded to
// the nearest whole number with halves to even, does not fit 16 bits, and by
// a cut last line, a folder in its place or an overlong line.
LedRows readLedRows(const QString& path, int fieldCount, int ledField);
