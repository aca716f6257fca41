#include "acquisition/AcquisitionLog.h"

// Debug messages only, and those off by default.
Q_LOGGING_CATEGORY(veldoAcquisitionLog, "veldo.acquisition", QtInfoMsg)
