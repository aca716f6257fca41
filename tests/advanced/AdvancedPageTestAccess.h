#pragma once

#include "advanced/AdvancedPageFrames.h"
#include "advanced/AdvancedStageController.h"
#include "advanced/panels/Frm_advance.h"
#include "plate/panels/Frame_select.h"

#include <array>

class QAction;

// What the page's tests read that no control of the page shows: its state,
// for assertions. The one thing they drive is the stage controller's timer
// tick, which a test calls on the fake clock instead of waiting for it.
struct AdvancedPageTestAccess {
    static const CameraBoxes& boxes(const Frm_advance& page) { return page.frames_->boxes; }
    static const PageFrameGeometry& frameGeometry(const Frm_advance& page) { return page.frames_->geometry; }
    static const AdvancedStage& stage(const Frm_advance& page) { return page.stage_->stage(); }
    static double formTempOffset(const Frm_advance& page) { return page.stage_->formTempOffset(); }
    static const std::array<QAction*, 24>& groupItems(const Frm_advance& page) { return page.mnopciongrup; }
    static int selectionMode(const Frm_advance& page) { return page.frameSelect->selection.selectionMode; }
    static AdvancedStageController& stageController(Frm_advance& page) { return *page.stage_; }
};
