#pragma once

#include <QLoggingCategory>

// What the reporting library leaves as a trace: off unless switched on, e.g.
// QT_LOGGING_RULES="veldo.reporting=true".
Q_DECLARE_LOGGING_CATEGORY(veldoReportingLog)
