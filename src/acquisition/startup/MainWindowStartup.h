#pragma once

#include "acquisition/startup/StartupSteps.h"

#include <vector>

class RunController;
class StartupWindow;
class ProgramFolder;
struct AcquireState;
struct CameraBoxes;
struct ConfigTxtBoxes;
struct FormatControls;
struct LinkContext;
struct LinkState;
struct PlateGeometry;

// What the main window's start-up works on; the window owns all of it.
struct MainWindowStartupContext {
    LinkContext& link;
    const ProgramFolder& folder;
    LinkState& linkState;
    AcquireState& state;
    PlateGeometry& geometry;
    ConfigTxtBoxes& configBoxes;
    CameraBoxes& cameraBoxes;
    FormatControls& formatControls;
    RunController& runs; // settled at start-up, stopped when the port is lost
};

// The main window's start-up: the instrument found (or offline), a new one
// installed from its flash, the folders and files it makes and reads, every
// list's first contents, the window shown, the fan at its idle level.
class MainWindowStartup {
public:
    MainWindowStartup(MainWindowStartupContext context, StartupWindow& window);

    // False when the program was closed while it started, or a step could not
    // be completed (the user was told why): the steps after it do not run.
    bool run();

private:
    std::vector<StartupStep> steps();

    MainWindowStartupContext ctx_;
    StartupWindow& window_;
};
