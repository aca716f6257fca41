#include "reporting/ReportingLog.h"

// Debug messages only, and those off by default.
Q_LOGGING_CATEGORY(veldoReportingLog, "veldo.reporting", QtInfoMsg)
