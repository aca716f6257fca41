#pragma once

#include <QLoggingCategory>

// What the shared core leaves as a trace (files that could not be written):
// off unless switched on, e.g. QT_LOGGING_RULES="veldo.core=true".
Q_DECLARE_LOGGING_CATEGORY(veldoCoreLog)
