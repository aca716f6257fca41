#pragma once

#include <QString>
#include <array>

// What the main window's panels and procedures share about the plate and the
// project. The window owns one; procedures that need it take it by reference,
// so they run without a window. What the link knows lives in LinkState, the
// run's phase with the run controller.
struct AcquireState {
    QString plateFormat;           // a plate format code, such as "w6"
    int plateRows = 0;
    int plateColumns = 0;
    std::array<bool, 6> cameraEnabled{true, true, true, true, true, true};
    QString projectName;           // folder of the current project under reports
};
