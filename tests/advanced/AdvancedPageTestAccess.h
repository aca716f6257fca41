#pragma once

#include "advanced/panels/Frm_advance.h"
#include "plate/panels/Frame_select.h"

#include <array>

class QAction;

// What the page's tests read or drive that is no control of the page: its
// state and the two handlers no control of a test reaches (the panel's click
// without a mouse, the stage timer's tick without waiting for it).
struct AdvancedPageTestAccess {
    static CameraBoxes& boxes(Frm_advance& page) { return page.boxes; }
    static const PageFrameGeometry& frameGeometry(const Frm_advance& page) { return page.frameGeometry; }
    static const AdvancedStage& stage(const Frm_advance& page) { return page.stage; }
    static double& formTempOffset(Frm_advance& page) { return page.formTempOffset; }
    static const std::array<QAction*, 24>& groupItems(const Frm_advance& page) { return page.mnopciongrup; }
    static int selectionMode(const Frm_advance& page) { return page.frameSelect->selection.selectionMode; }
    static void clickSelectionPanel(Frm_advance& page) { page.Frame8_Click(); }
    static void peltierTick(Frm_advance& page) { page.Timer_peltier_Timer(); }
};
