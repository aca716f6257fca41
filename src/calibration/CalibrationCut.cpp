/*
 * Words the notice given when a port's closing or loss cut a calibration short. The status line
 * shows only which of the two happened, while the box adds the calibration's name and says that
 * nothing was written.
 */
#include "calibration/CalibrationCut.h"

#include "calibration/CalibrationLog.h"
#include "core/Console.h"
#include "core/Prompts.h"
#include "link/port/LinkGuard.h"
#include "link/protocol/LinkContext.h"
#include "link/protocol/SendSteps.h"

namespace {

const QString kPortClosedText = QStringLiteral("COMPORT closed");

// The lost text comes from the port code; a plain close uses the local text.
QString portGoneText(const PortCut& cut) { return cut.lost() ? kPortLostText : kPortClosedText; }

} // namespace

QString calibrationCutText(const PortCut& cut, const QString& calibration)
{
    return portGoneText(cut) + QLatin1Char('\n') + calibration +
           QStringLiteral(" stopped: nothing of it was written. Click Connect, then start it again.");
}

void tellCalibrationCut(LinkContext& ctx, const PortCut& cut, const QString& calibration)
{
    qCDebug(veldoCalibrationLog).noquote() << calibration << "ended:"
                                           << (cut.lost() ? "the port was lost" : "the port was closed")
                                           << "- nothing written";
    ctx.console.setStatus(portGoneText(cut));
    ctx.prompts.message(calibrationCutText(cut, calibration));
}
