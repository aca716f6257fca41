#pragma once

#include <QLoggingCategory>

// What the analysis library leaves as a trace: off unless switched on, e.g.
// QT_LOGGING_RULES="veldo.analysis=true".
Q_DECLARE_LOGGING_CATEGORY(veldoAnalysisLog)
