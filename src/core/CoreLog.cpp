#include "core/CoreLog.h"

// Debug messages only, and those off by default.
Q_LOGGING_CATEGORY(veldoCoreLog, "veldo.core", QtInfoMsg)
