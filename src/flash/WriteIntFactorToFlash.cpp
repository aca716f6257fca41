/*
 * Writes the internal-reference factors to flash: the bank header page, then one data page per
 * plate format. A lost port ends the write with false; a failed page only makes the result false,
 * and the remaining pages are still written.
 */
#include "flash/FlashWriters.h"

#include <array>

bool WriteIntFactorToFlash(FlashSendContext& ctx)
{
    if (!flashPortReady(ctx.link))
        return false;
    bool whole = writeFlashHeaderPage(ctx.link, FlashSendItem::IntFactor, kFactorBank, kIntFactorTitle);
    // The formats of intFactorSections(), in its order.
    const std::array<QString, 3> formats{QStringLiteral("w6"), QStringLiteral("p35"), QStringLiteral("w24")};
    const std::vector<FlashSection>& sections = intFactorSections();
    for (size_t i = 0; i < sections.size(); ++i) {
        if (flashPortGone(ctx.link))
            return false;
        whole = writeFlashDataPage(ctx, FlashSendItem::IntFactor, sections[i], PackIntFactorBytes(ctx.pack(), formats[i]))
            && whole;
    }
    return whole;
}
