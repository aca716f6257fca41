#include "flash/FlashWriters.h"

#include "core/Clock.h"

bool WriteTempFactorToFlash(FlashSendContext& ctx)
{
    if (!flashPortReady(ctx.link))
        return false;
    // Bank 1's header names the blank title with the date of writing.
    const bool header = writeFlashHeaderPage(ctx.link, FlashSendItem::TempFactor, kFactorBank, kBlankTitle, flashDateLine(ctx.link.clock.now()));
    if (flashPortGone(ctx.link))
        return false;
    return writeFlashDataPage(ctx, FlashSendItem::TempFactor, tempFactorSection(), PackTempFactorBytes(ctx.pack()), false)
        && header;
}
