/*
 * Writes the blank calibration to flash: the bank header page, then a data page for each plate
 * format, placed by that format's acquisition lapse. A format whose lapse is unreadable, or whose
 * name line does not fit, is reported and skipped, which makes the result false.
 */
#include "flash/FlashWriters.h"

bool WriteBlankToFlash(FlashSendContext& ctx)
{
    if (!flashPortReady(ctx.link))
        return false;
    bool whole = writeFlashHeaderPage(ctx.link, FlashSendItem::Blank, kBlankBank, kBlankTitle);
    for (const QString& format : {QStringLiteral("w6"), QStringLiteral("p35"), QStringLiteral("w24")}) {
        if (flashPortGone(ctx.link))
            return false;
        const std::optional<int> lapse = ReadBlankAcqLapse(ctx.pack(), format);
        if (!lapse) {
            // The lapse reader's failure value names the page in the report.
            reportFlashWriteError(ctx.link, FlashSendItem::Blank, flashNameLine(*blankSection(format, 0), 0));
            whole = false;
            continue;
        }
        const FlashSection section = *blankSection(format, *lapse);
        if (!flashNameLineFits(section)) {
            reportFlashWriteError(ctx.link, FlashSendItem::Blank, flashNameLine(section, 0));
            whole = false;
            continue;
        }
        // The call comes before && whole, so a failed page never skips the pages after it.
        whole = writeFlashDataPage(ctx, FlashSendItem::Blank, section, PackBlankBytes(ctx.pack(), format)) && whole;
    }
    return whole;
}
