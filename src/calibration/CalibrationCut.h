#pragma once

#include <QString>

class PortCut;
struct LinkContext;

// A calibration that its port's closing or loss ended, told once its loop has
// let go of the link: the status says the port is gone, one box names the
// calibration and says that nothing of it was written.
void tellCalibrationCut(LinkContext& ctx, const PortCut& cut, const QString& calibration);

// The box's text.
QString calibrationCutText(const PortCut& cut, const QString& calibration);
