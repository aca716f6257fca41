/*
 * Applies the merged pixel sets as mask 0 in two confirmed steps, recording in the returned
 * PixelSetApply how far it got. Yes to the first prompt merges the set files and writes the merged
 * files. Yes to the second sets every sensor pixel of mask 0 from the merge, counts and reports
 * the enabled ones, and calls sendMask0.
 */
#include "plate/pixelsets/ApplyPixelSet.h"

#include "core/Console.h"
#include "core/Prompts.h"
#include "plate/pixelsets/PixelMask.h"
#include "plate/pixelsets/PixelSetMerge.h"

namespace {

constexpr int kAppliedMask = 0;

} // namespace

PixelSetApply applyPixelSets(const ProgramFolder& folder, Prompts& prompts, Console& console, PixelMask& setPixelMask,
                             const std::function<void()>& sendMask0)
{
    PixelSetApply apply;
    // Any answer but Yes returns the all-false result untouched.
    if (prompts.question(QStringLiteral("are you sure to Apply configuration?"), PromptButtons::YesNo)
        != PromptAnswer::Yes)
        return apply;
    apply.confirmed = true;

    const PixelSetMerge merge = mergePixelSets(folder);
    apply.files = merge.fileCount();
    if (apply.files > 0)
        apply.mergedWritten = writeMergedPixelSetFiles(folder, merge);

    if (prompts.question(QString::number(apply.files) + QStringLiteral(" files integrated. Send to Flash?"),
                         PromptButtons::YesNo)
        != PromptAnswer::Yes)
        return apply;
    apply.sent = true;
    console.setStatus(QStringLiteral("Sending to flash..."));

    for (int line = 0; line < PixelMask::kSensorLines; ++line) {
        for (int pixel = 0; pixel < PixelMask::kSensorPixels; ++pixel) {
            const bool on = merge.enabled(line, pixel);
            // The mask takes pixel before line, the reverse of merge.enabled.
            setPixelMask.set(kAppliedMask, pixel, line, on);
            apply.activatedChannels += on ? 1 : 0;
        }
    }
    prompts.message(QStringLiteral("Number of activated channels=") + QString::number(apply.activatedChannels));
    // With an empty sendMask0, mask 0 is still set and counted but not sent.
    if (sendMask0)
        sendMask0();
    return apply;
}
