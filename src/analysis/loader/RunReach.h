#pragma once

#include "core/StoredFile.h"

#include <QString>
#include <QStringList>

#include <optional>

// How far a run got, read before a heat-map load reads its window files'
// values: a scan the run did not finish is no value in any map.

// The number on the last "scan," line of a window file, read back from its
// end; none when the file holds no such line or no whole number there (the
// load's own passes then name the fault).
std::optional<int> lastScanLine(const QString& path);

// Whether the run's current_activity.txt names every one of `wells` before
// its second scan begins. The run writes a row for every camera's wells,
// taking part or not, after each window: only a first scan the run finished
// holds them all. `file` says when it is missing or damaged.
struct FirstScanRows {
    FileReadResult file = FileReadResult::sound(QString());
    bool whole = false;
};
FirstScanRows firstScanRows(const QString& runFolder, const QStringList& wells);
