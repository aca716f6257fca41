#pragma once

#include <QString>

// Said by every calibration that needs the instrument when there is none.
inline const QString kOfflineRefusal = QStringLiteral("Operation not possible in OFFLINE Mode");

// Said in the status where a calibration in dummy mode would have saved.
inline const QString kDummyResultsNotKept = QStringLiteral("Dummy mode: results not kept");

// Said in the status when a frame a calibration measures with failed (no
// reply, a short or damaged one): the calibration ends and keeps nothing.
inline const QString kFrameFailedNothingKept = QStringLiteral("Frame failed: calibration ended, nothing written");
