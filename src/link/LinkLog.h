#pragma once

#include <QLoggingCategory>

// What the link library leaves as a trace: off unless switched on, e.g.
// QT_LOGGING_RULES="veldo.link=true".
Q_DECLARE_LOGGING_CATEGORY(veldoLinkLog)

// Every command sent and a short form of its reply: off unless asked for,
// also when "veldo.link" is on; "veldo.*=true" or
// QT_LOGGING_RULES="veldo.link.traffic=true" switches it on.
Q_DECLARE_LOGGING_CATEGORY(veldoLinkTrafficLog)
