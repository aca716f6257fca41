#pragma once

#include <QLoggingCategory>

// What the acquisition library leaves as a trace: off unless switched on, e.g.
// QT_LOGGING_RULES="veldo.acquisition=true".
Q_DECLARE_LOGGING_CATEGORY(veldoAcquisitionLog)
