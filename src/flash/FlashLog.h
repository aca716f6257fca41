#pragma once

#include <QLoggingCategory>

// What the flash library leaves as a trace: off unless switched on, e.g.
// QT_LOGGING_RULES="veldo.flash=true".
Q_DECLARE_LOGGING_CATEGORY(veldoFlashLog)
