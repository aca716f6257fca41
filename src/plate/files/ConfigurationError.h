#pragma once

#include <QString>

// The "Configuration error" message of a table the program cannot use: the
// words alone, or with the damaged file on the next line.
QString configurationErrorText(const QString& damagedFile = QString());
