#pragma once

#include "core/ProgramFolder.h"
#include "link/commands/CameraBoxes.h"
#include "link/protocol/LinkContext.h"
#include "link/search/ConfigTxt.h"

#include <QString>

class StageOwner;

// What closing the main window works with.
struct ShutdownContext {
    LinkContext& link;
    StageOwner& stage; // the drive, the fan and the light, whoever holds them
    const ProgramFolder& folder;
    const ConfigTxtBoxes& boxes;
    CameraBoxes& cameraBoxes; // txt_cam takes "6"
    QString projectName;      // stored as the instrument's last project; none: nothing stored
};

// Closing's steps: the instrument first (Peltier off, fan 0, blue light 0,
// camera 6, none; with no port open the stage's holders only let go), then
// the port in use closed, then config.txt and the last project written.
// Every step runs whatever the one before it met, so the instrument is never
// left on because a file could not be written; a file that could not be
// written is told once the instrument is off. Each sender applies its own
// port and dummy checks. Called while an exchange holds the link (a window
// event inside a transfer), it asks the transfer to stop and runs once the
// link is free.
void shutDown(ShutdownContext& ctx);
