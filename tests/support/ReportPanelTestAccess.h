#pragma once

#include "reporting/panels/Frm_report.h"

// What a test reads of the report panel to check it: its inner state, which
// the panel keeps private, never to change it. A test acts through the
// controls (found by object name, see Controls.h) or the panel's own setters.
struct ReportPanelTestAccess {
    static const ReportPanelState& state(const Frm_report& p) { return p.state; }
    static const WellGroupTable& reportGroups(const Frm_report& p) { return p.reportGroups; }
    // The saved-data page's name for the title label.
    static const QLabel* lbl_reportexport(const Frm_report& p) { return p.lbl_reportexport; }
};
