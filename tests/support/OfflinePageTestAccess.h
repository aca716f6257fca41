#pragma once

#include "analysis/panels/Frrm_offline.h"
#include "reporting/ReportPanelActions.h"

#include <array>

// What a test reads of the saved-data page to check it: its report panel and
// inner state, which the page keeps private, never to change them. A test acts
// through the controls (found by object name, see Controls.h), as a user does.
struct OfflinePageTestAccess {
    static const Frm_report& reportPanel(const Frrm_offline& p) { return *p.reportPanel; }
    static const OfflinePageState& state(const Frrm_offline& p) { return p.state; }
    static const HeatMapData& heatMap(const Frrm_offline& p) { return p.heatMap; }
    static int loadRunning(const Frrm_offline& p) { return p.loadRunning; }
    static int drawRunning(const Frrm_offline& p) { return p.drawRunning; }
    static const std::array<bool, kHeatMapWells>& wellHighlight(const Frrm_offline& p) { return p.wellHighlight; }
    // The folder the page's report panel reports: the run last opened here.
    static QString runFolder(const Frrm_offline& p) { return p.reportSide_->runFolder(); }
};
