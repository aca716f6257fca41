/*
 * Writes a comma-separated file of each well's activity-area percentages over time.
 * writeActivityAreaHeader writes the run details and a title row naming every well, and
 * appendActivityAreaRow adds one row per time point after it.
 */
#include "analysis/heatmap/ActivityAreaFile.h"

#include "core/DateStamp.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/TextFile.h"
#include "plate/geometry/WellNumbering.h"

#include <QDir>
#include <QStringList>

bool writeActivityAreaHeader(const QString& path, const ActivityAreaHeader& header)
{
    QStringList names;
    // Columns follow the well index 0..wells-1, so each row's areas must come in that same index
    // order.
    for (int n = 0; n < header.grid.wells(); ++n)
        names << wellNameOfIndex(n, header.grid);
    const QStringList lines = {
        QStringLiteral("Folder:,") + QDir::toNativeSeparators(header.runFolder),
        QStringLiteral("Report Date:,") + formatDateStamp(header.reportDate, QStringLiteral("yyyy-mm-dd hh:mm.ss")),
        QStringLiteral("Project:,") + header.projectName,
        QStringLiteral("Acquisition:,") + header.acquisitionName,
        QString(),
        QStringLiteral("WELL AREA OCCUPIED BY ACTIVITY[%]"),
        QStringLiteral("Time[m],") + names.join(QLatin1Char(',')),
    };
    return writeTextFile(path, lines).ok();
}

bool appendActivityAreaRow(const QString& path, double minutes, const std::vector<double>& areaPercent)
{
    // The minutes are rounded half to even, so 12.5 becomes 12. Each area is then formatted with
    // the pattern "0".
    QStringList fields{QString::number(roundHalfEven(minutes))};
    for (const double area : areaPercent)
        fields << formatNumber(area, QStringLiteral("0"));
    return appendTextFile(path, {fields.join(QLatin1Char(','))}).ok();
}
