#include "plate/PlateLog.h"

// Debug messages only, and those off by default.
Q_LOGGING_CATEGORY(veldoPlateLog, "veldo.plate", QtInfoMsg)
