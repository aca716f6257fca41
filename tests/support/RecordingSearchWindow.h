#pragma once

#include "link/search/PortSearch.h"

// The main window as the port search meets it: it counts how often it was
// shown, and closes when a test says so.
struct RecordingSearchWindow final : PortSearchWindow {
    void showWindow() override { ++shown; }
    bool closing() const override { return closed; }

    int shown = 0;
    bool closed = false;
};
