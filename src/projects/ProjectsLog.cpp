#include "projects/ProjectsLog.h"

// Debug messages only, and those off by default.
Q_LOGGING_CATEGORY(veldoProjectsLog, "veldo.projects", QtInfoMsg)
