#include "advanced/AdvancedLog.h"

// Debug messages only, and those off by default.
Q_LOGGING_CATEGORY(veldoAdvancedLog, "veldo.advanced", QtInfoMsg)
