#pragma once

#include "core/StoredFile.h"

#include <QByteArray>
#include <QString>

// A window file damaged by a field that is no number ("x", "nan") in the line
// that starts at byte `lineStart`: traced once under the analysis category and
// named with the line's number, which is counted only now.
FileReadResult windowFileDamage(const QString& path, qint64 lineStart, const QByteArray& field);

// A window file whose line that starts at byte `lineStart` the load cannot
// take (`what` it holds: "holds scan 5, past the run's last scan 2"), or, at
// -1, that cannot be taken as a whole (`what` is then the cause); traced once.
FileReadResult windowFileFault(const QString& path, qint64 lineStart, const QString& what);

// A window file read to its end without a "scan" line: damaged as empty, as
// holding a byte-order mark alone, or as holding no scan; traced once.
FileReadResult windowFileWithoutScan(const QString& path);

// The pages' "error file" for a window file they cannot read, naming the file
// and what became of it (missing, or damaged and why).
QString windowFileError(const FileReadResult& read);
