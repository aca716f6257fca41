#pragma once

#include "core/PageOpener.h"

// The program's pages for a window under test: each opening is counted, none is built.
struct CountingPages final : PageOpener {
    void openAdvancedPage() override { ++advanced; }
    void openSavedDataPage(const QString&) override { ++savedData; }
    int advanced = 0;
    int savedData = 0;
};
