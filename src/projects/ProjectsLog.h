#pragma once

#include <QLoggingCategory>

// What the projects library leaves as a trace: off unless switched on, e.g.
// QT_LOGGING_RULES="veldo.projects=true".
Q_DECLARE_LOGGING_CATEGORY(veldoProjectsLog)
