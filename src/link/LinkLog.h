#pragma once

#include <QLoggingCategory>

// What the link library leaves as a trace: off unless switched on, e.g.
// QT_LOGGING_RULES="veldo.link=true".
Q_DECLARE_LOGGING_CATEGORY(veldoLinkLog)
