#pragma once

#include <QLoggingCategory>

// What the plate library leaves as a trace: off unless switched on, e.g.
// QT_LOGGING_RULES="veldo.plate=true".
Q_DECLARE_LOGGING_CATEGORY(veldoPlateLog)
