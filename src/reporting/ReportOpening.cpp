/*
 * Shows a written report with the desktop's handler, or tells the user its path when none opens
 * it.
 */
#include "reporting/ReportOpening.h"

#include <QDir>

QString reportWrittenText(const QString& path)
{
    return QStringLiteral("Report written to:\r\n") + QDir::toNativeSeparators(path);
}

void showWrittenReport(const QString& path, DesktopOpener& opener, Prompts& prompts)
{
    if (!opener.open(path))
        prompts.message(reportWrittenText(path));
}
