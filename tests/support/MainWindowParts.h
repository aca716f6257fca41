#pragma once

#include "acquisition/panels/Frm_acquire.h"
#include "core/Globals.h"
#include "link/port/ModCOMM.h"
#include "support/CountingPages.h"
#include "support/FakeClock.h"
#include "support/FakeDesktopOpener.h"
#include "support/PortlessComm.h"
#include "support/RecordingMapPlot.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDateTime>

// What a main window under test is built from besides its serial module: a
// fresh program folder, the fake clock, scripted prompts, counted pages.
struct MainWindowSeams {
    MainWindowSeams() = default;
    // The fake clock starting at `start`.
    explicit MainWindowSeams(const QDateTime& start) : clock(start) {}

    AppContext context(ModCOMM& serial)
    {
        return AppContext{globals, folder.folder(), clock, prompts, opener, serial, pages, mapPlot};
    }

    TempProgramFolder folder;
    Globals globals;
    FakeClock clock;
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;
    CountingPages pages;
    RecordingMapPlot mapPlot;
};

// The same with the serial module of a computer without serial ports: a
// main window with no instrument behind it.
struct MainWindowParts : MainWindowSeams {
    using MainWindowSeams::MainWindowSeams;

    AppContext context() { return MainWindowSeams::context(comm); }

    ModCOMM comm = portlessComm(folder.folder(), clock);
};
