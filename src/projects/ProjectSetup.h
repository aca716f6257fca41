#pragma once

#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/TextFile.h"

#include <QString>

// The three main-window boxes a project's pjsetup.dat comes from and goes to:
// the acquisition time txtlapse, the plate format cmb_well, the set-point txttemp.
struct ProjectSetupBoxes {
    QString& txtlapse;
    QString& cmb_well;
    QString& txttemp;
};

// reports/<project>/pjsetup.dat
QString projectSetupPath(const ProgramFolder& folder, const QString& projectName);

// Loads a project's pjsetup.dat into the boxes (nothing while a blank run is
// set). A missing file is created with the w96f defaults and the boxes keep
// their texts (a failure to write it is told). A line without its key leaves
// its box as it is; fewer than three lines says "error reading project setup
// file" and keeps what was filled. A damaged file (a line too long for a
// set-up or holding control characters) says so, naming it, and fills nothing;
// the file stays as it is. Values are held as typed ones are: the lapse to 5
// to 32000 minutes, the set-point to 20 to 37 degrees, the format to a known
// one (else the box keeps its own); what was held is told once, in one
// message naming the file.
void ReadProjectSetup(const ProgramFolder& folder, Prompts& prompts, const QString& projectName,
                      ProjectSetupBoxes boxes, bool blankRun);

// Replaces the project's pjsetup.dat with the boxes' texts, each as a read
// takes it back: a lapse or set-point that is no number or lies outside its
// limits is written held as ReadProjectSetup holds it, so the next load reads
// the file without a word. A failure says "Error creating project
// folder/setup" with the file and why, and returns false.
bool WriteProjectSetup(const ProgramFolder& folder, Prompts& prompts, const QString& projectName,
                       const ProjectSetupBoxes& boxes);

// "Error creating project folder/setup", then the reason on its own line.
QString projectCreationErrorText(const QString& reason);

// The default project's folder with its own set-up (w6), made when missing,
// whole or not at all.
FileWriteResult makeDefaultProject(const ProgramFolder& folder);
