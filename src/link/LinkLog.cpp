#include "link/LinkLog.h"

// Debug messages only, and those off by default.
Q_LOGGING_CATEGORY(veldoLinkLog, "veldo.link", QtInfoMsg)
Q_LOGGING_CATEGORY(veldoLinkTrafficLog, "veldo.link.traffic", QtInfoMsg)
