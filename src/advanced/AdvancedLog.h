#pragma once

#include <QLoggingCategory>

// What the advanced library leaves as a trace: off unless switched on, e.g.
// QT_LOGGING_RULES="veldo.advanced=true".
Q_DECLARE_LOGGING_CATEGORY(veldoAdvancedLog)
