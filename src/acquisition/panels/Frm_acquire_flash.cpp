/*
 * Builds the hidden flash-transfer panel. It gets the application's services, the console, and a
 * callback that reads the report panel's current intRef choice.
 */
#include "acquisition/panels/Frm_acquire.h"

#include "flash/panels/frame_flash.h"
#include "reporting/panels/Frm_report.h"

QWidget* Frm_acquire::buildFlashPanel(QWidget* parent)
{
    // The callback looks at reportPanel only when it is called, so the report panel can be built
    // after this one.
    flashPanel = new frame_flash({ctx_.globals, ctx_.folder, ctx_.clock, ctx_.prompts, *console_, ctx_.comm,
                                  [this] { return static_cast<int>(reportPanel->choices().intRef); }},
                                 parent);
    flashPanel->hide();
    return flashPanel;
}
