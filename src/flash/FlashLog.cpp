#include "flash/FlashLog.h"

// Debug messages only, and those off by default.
Q_LOGGING_CATEGORY(veldoFlashLog, "veldo.flash", QtInfoMsg)
