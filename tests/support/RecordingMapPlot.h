#pragma once

#include "reporting/ReportPanelActions.h"

#include <QStringList>

// The image-sequence page a "MapPlot" report opens, for tests: the format codes handed over.
struct RecordingMapPlot final : MapPlotTarget {
    void showMapPlot(const QString& code) override { handed << code; }
    QStringList handed;
};
