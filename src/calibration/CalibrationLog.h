#pragma once

#include <QLoggingCategory>

// What the calibration library leaves as a trace: off unless switched on, e.g.
// QT_LOGGING_RULES="veldo.calibration=true".
Q_DECLARE_LOGGING_CATEGORY(veldoCalibrationLog)
