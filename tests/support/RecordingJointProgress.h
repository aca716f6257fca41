#pragma once

#include "reporting/JointRebin.h"
#include "reporting/JointTable.h"

#include <optional>
#include <utility>
#include <vector>

// What a joint table and a joint report show of their progress, as they show it.
struct RecordingJointProgress final : JointTableProgress, JointReportProgress {
    void showJointRun(int run, int runs) override { runsShown.emplace_back(run, runs); }
    void showJointReport(int percent) override
    {
        percents.push_back(percent);
        shownNow = percent;
    }
    void withdrawJointReport() override
    {
        ++withdrawals;
        shownNow.reset();
    }

    std::vector<std::pair<int, int>> runsShown;
    std::vector<int> percents;
    int withdrawals = 0;
    std::optional<int> shownNow; // the share the window shows at this moment, if any
};
