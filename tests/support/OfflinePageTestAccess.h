#pragma once

#include "analysis/panels/Frrm_offline.h"

#include <array>
#include <functional>

// The saved-data page's report panel and inner state, for tests: the page
// keeps them private, and a test reaches them only through here (controls by
// object name, see Controls.h).
struct OfflinePageTestAccess {
    static Frm_report& reportPanel(Frrm_offline& p) { return *p.reportPanel; }
    static OfflinePageState& state(Frrm_offline& p) { return p.state; }
    static HeatMapData& heatMap(Frrm_offline& p) { return p.heatMap; }
    static int loadRunning(const Frrm_offline& p) { return p.loadRunning; }
    static int drawRunning(const Frrm_offline& p) { return p.drawRunning; }
    static const std::array<bool, kHeatMapWells>& wellHighlight(const Frrm_offline& p) { return p.wellHighlight; }
    // The heat map's drawing, which a test may watch instead.
    static std::function<void(int, int)>& drawHeatMap(Frrm_offline& p) { return p.DrawHeatMap; }
};
