#pragma once

#include <QString>

// Said by every calibration that needs the instrument when there is none.
inline const QString kOfflineRefusal = QStringLiteral("Operation not possible in OFFLINE Mode");

// Said in the status where a calibration in dummy mode would have saved.
inline const QString kDummyResultsNotKept = QStringLiteral("Dummy mode: results not kept");
