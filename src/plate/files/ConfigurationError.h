#pragma once

#include "core/StoredFile.h"

#include <QString>

// The "Configuration error" message of a table the program cannot use: the
// words alone, or with the damaged file and why on the next line ("<file> is
// damaged: <cause>.").
QString configurationErrorText();
QString configurationErrorText(const FileReadResult& damaged);
