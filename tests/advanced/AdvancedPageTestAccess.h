#pragma once

#include "advanced/AdvancedPageFrames.h"
#include "advanced/AdvancedStageController.h"
#include "advanced/panels/Frm_advance.h"
#include "plate/panels/Frame_select.h"

#include <array>

class QAction;

// What the page's tests read that no control of the page shows: its state,
// for assertions only. They act through the page's controls, and fire a
// timer by its name (fireTimer) instead of waiting for it.
struct AdvancedPageTestAccess {
    static const CameraBoxes& boxes(const Frm_advance& page) { return page.frames_->boxes; }
    static const PageFrameGeometry& frameGeometry(const Frm_advance& page) { return page.frames_->geometry; }
    static const AdvancedStage& stage(const Frm_advance& page) { return page.stage_->stage(); }
    static const std::array<QAction*, 24>& groupItems(const Frm_advance& page) { return page.mnopciongrup; }
    static int selectionMode(const Frm_advance& page) { return page.frameSelect->selection.selectionMode; }
};
