#pragma once

#include "reporting/ReportPanelActions.h"

#include <QStringList>

// The image-sequence page a "MapPlot" report opens, for tests: the format codes
// and run folders handed over.
struct RecordingMapPlot final : MapPlotTarget {
    void showMapPlot(const QString& code, const QString& runFolder) override
    {
        handed << code;
        folders << runFolder;
    }
    QStringList handed;
    QStringList folders;
};
