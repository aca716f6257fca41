#pragma once

#include "core/StoredFile.h"

#include <QByteArray>
#include <QString>

// A window file damaged by a field that is no number ("x", "nan") in the line
// that starts at byte `lineStart`: traced once under the analysis category and
// named with the line's number, which is counted only now.
FileReadResult windowFileDamage(const QString& path, qint64 lineStart, const QByteArray& field);
