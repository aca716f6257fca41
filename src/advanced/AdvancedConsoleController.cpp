/*
 * Runs the page's raw command console as one of the page's loops: it waits for a gap in the page's
 * work, takes the link, sends the console text and then redraws the picture.
 */
#include "advanced/AdvancedConsoleController.h"

#include "advanced/AdvancedConsole.h"
#include "advanced/AdvancedPageFrames.h"
#include "advanced/AdvancedPageViews.h"
#include "advanced/AdvancedPageWork.h"

AdvancedConsoleController::AdvancedConsoleController(AdvancedPageWork& work, AdvancedPageFrames& frames,
                                                     AdvancedFrameView& view)
    : work_(work), frames_(frames), view_(view)
{
}

void AdvancedConsoleController::transmit()
{
    // A true answer means another exchange holds the page; this same call is handed over to
    // repeat, and nothing more happens now.
    if (work_.waitsForGap([this] { transmit(); }))
        return;
    std::optional<LinkContext> l = work_.link();
    if (!l)
        return;
    // The loop stays marked as "Transmit" only until the end of this function, and the picture is
    // redrawn while it still holds.
    const AdvancedPageWork::Loop running(work_, QStringLiteral("Transmit"));
    transmitConsoleText(*l, frames_.consolePage(), work_.token());
    view_.showPicture();
}
