#pragma once

class Clock;
class Console;
class FrameImage;
class ModCOMM;
class Prompts;
struct AcquireState;
struct CameraBoxes;
struct ColourTable;
struct FormatControls;
class StageOwner;
struct LinkContext;
struct LinkState;
struct PlateGeometry;

// What a run's pieces share, grouped by what it is. The window owns all of it.

// The instrument and the user: the link and its state, the stage's owner,
// the port module, the clock every wait goes through, the boxes and the
// status line.
struct RunInstrument {
    LinkContext& link;
    LinkState& linkState;
    StageOwner& stageOwner;
    ModCOMM& comm;
    Clock& clock;
    Prompts& prompts;
    Console& console;
};

// The plate's tables: the window's format, cameras and project, the format's
// geometry a run's start reads again, the camera boxes and the live image it
// fills, and what the live map draws with.
struct RunPlateTables {
    AcquireState& state;
    PlateGeometry& geometry;
    CameraBoxes& cameraBoxes;
    FrameImage& frameImage;
    const FormatControls& formatControls;
    const ColourTable& colourTable;
};
