#pragma once

#include "reporting/panels/Frm_report.h"

// The report panel's inner state, for tests: the panel keeps it private, and a
// test reaches it only through here (controls by object name, see Controls.h).
struct ReportPanelTestAccess {
    static ReportPanelState& state(Frm_report& p) { return p.state; }
    static WellGroupTable& reportGroups(Frm_report& p) { return p.reportGroups; }
    static const WellGroupTable& reportGroups(const Frm_report& p) { return p.reportGroups; }
    // Shows the state after a test changed it as a plain function does.
    static void showState(Frm_report& p) { p.showState(); }
    // The saved-data page's name for the title label.
    static QLabel* lbl_reportexport(Frm_report& p) { return p.lbl_reportexport; }
};
