/*
 * Wrappers that run the shared pixel-set selection logic on the advanced page's own state. Mask
 * uploads are gated either by the link's flash-work lock or by the page's work gate.
 */
#include "advanced/AdvancedPixelSets.h"

#include "advanced/AdvancedPageWork.h"
#include "core/Console.h"
#include "core/LongWork.h"
#include "link/port/ModCOMM.h"
#include "core/Globals.h"
#include "flash/PixelMaskUpload.h"

namespace advanced {

PictureCanvas::FillStyle switchPixelSetMode(AdvancedPixelSets& sets) { return switchSelectionMode(sets); }

void takePixelSetDrag(AdvancedPixelSets& sets, QPointF press, QPointF release)
{
    takeSelectionDrag(sets, press, release);
}

std::optional<PixelSetBuildOutcome> buildPixelSet(const AdvancedPixelSets& sets, PictureCanvas& Picact,
                                                         const FrameImage& frameImage, const QString& txt_cam,
                                                         const ProgramFolder& folder, const QString& cmb_set1,
                                                         const QString& cmb_set2)
{
    return buildOutcome(buildSelectedSet(sets, Picact, frameImage, txt_cam, folder, cmb_set1, cmb_set2));
}

PixelSetReset resetPixelSets(const ProgramFolder& folder, Prompts& prompts)
{
    // The global-namespace qualifier calls the shared reset, not this namespace's function of the
    // same name, which would call itself.
    return ::resetPixelSets(folder, prompts);
}

PixelSetApply applyPixelSets(LinkContext& ctx, const ProgramFolder& folder, AdvancedPixelSets& sets)
{
    // Nothing while a flash transfer or another upload runs.
    const LongWork::SoleScope busy(ctx.comm.guard().flashWork());
    // SoleScope holds the flash-work slot for the whole apply, including the upload inside the
    // callback; when it cannot be owned, a default PixelSetApply is returned and nothing is sent.
    if (!busy.owned())
        return {};
    // The upload is handed over as a callback that sends sets.setPixelMask with kAppliedPixelMask,
    // so applySelectedSets decides whether it happens.
    return applySelectedSets(folder, ctx.prompts, ctx.console, sets,
                             [&] { uploadPixelMask(ctx, folder, sets.setPixelMask, kAppliedPixelMask); });
}

void sendAppliedMask(AdvancedPageWork& work, const ProgramFolder& folder, const PixelMask& mask)
{
    // link() is empty while a page loop is inside an exchange or another procedure or exchange
    // holds the link; then the status line shows only "Error" and nothing is sent.
    if (std::optional<LinkContext> l = work.link())
        uploadPixelMask(*l, folder, mask, kAppliedPixelMask);
    else
        work.parts().console.setStatus(QStringLiteral("Error"));
}

} // namespace advanced
