#pragma once

#include "analysis/chemotaxis/ChemotaxisProcessing.h"

#include <QStringList>

// The page's side of a processing, for tests: the wells shown in turn, and a
// stop once `stopAfterWells` were shown (none: it runs to its end).
struct RecordingChemotaxisProgress final : ChemotaxisProgress {
    bool running() const override { return stopAfterWells < 0 || wellsShown.size() < stopAfterWells; }
    void showWell(const QString& well) override
    {
        if (wellsShown.isEmpty() || wellsShown.last() != well)
            wellsShown << well;
    }
    void showLastScan(qint32) override {}
    void showScan(qint32) override {}
    void refresh() override {}

    QStringList wellsShown;
    qsizetype stopAfterWells = -1;
};
