#include "calibration/CalibrationLog.h"

// Debug messages only, and those off by default.
Q_LOGGING_CATEGORY(veldoCalibrationLog, "veldo.calibration", QtInfoMsg)
