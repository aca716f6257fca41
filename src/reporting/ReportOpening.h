#pragma once

#include "core/DesktopOpener.h"
#include "core/Prompts.h"

#include <QString>

// What the user is told when the desktop has no program for a written report.
QString reportWrittenText(const QString& path);

// Opens a written report with the desktop's handler; where none opens it, the
// user is told where it was written, so a report is never made unseen.
void showWrittenReport(const QString& path, DesktopOpener& opener, Prompts& prompts);
