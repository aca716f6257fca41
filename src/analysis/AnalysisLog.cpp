#include "analysis/AnalysisLog.h"

// Debug messages only, and those off by default.
Q_LOGGING_CATEGORY(veldoAnalysisLog, "veldo.analysis", QtInfoMsg)
