#pragma once

#include "analysis/panels/Frm_bmpexport.h"

// What the image-sequence page's tests read or drive that is no control of the
// page: its state and the timer's tick without waiting for it. Its controls are
// found by object name (Controls.h).
struct BmpExportPageTestAccess {
    static bool playActive(const Frm_bmpexport& page) { return page.playActive; }
    static qint16 processBusy(const Frm_bmpexport& page) { return page.processBusy; }
    static void timerTick(Frm_bmpexport& page) { page.Timer1_Timer(); }
};
