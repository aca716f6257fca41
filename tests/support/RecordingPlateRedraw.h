#pragma once

#include "plate/geometry/PlateFormat.h"
#include "projects/PlateRedraw.h"

#include <QList>
#include <QStringList>

// The plate picture as a test sees it: the formats drawn and the wells redrawn, in order.
struct RecordingPlateRedraw final : PlateRedraw {
    void DrawPlateLayout(const PlateFormat& format) override { drawn << format.code; }
    void DrawWellGroupOverlay(int wellIndex) override { redrawn << wellIndex; }

    QStringList drawn;
    QList<int> redrawn;
};
