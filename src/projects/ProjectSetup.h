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
// their texts (a failure to write it is told). The file stores typed box
// text and is read as a text editor reads it (any line end, a last line
// without one, blank lines after, tabs): each key is read from the line that
// holds it, wherever it stands and in any case, as a typed box holds it: the
// lapse and the set-point take the number a value begins with ("120min" is
// 120, a decimal comma read as a point), held to 5 to 32000 minutes and 20
// to 37 degrees; the format only a known one. A value that holds no number or
// names no format, a key no line holds, and a line that is none of the
// set-up's (another key, a key again, a line too long or holding characters
// no text holds) leave their boxes as they are; each is told in its own
// words, in one message naming the file, and never keeps the other lines from
// being read. A key missing begins it with "error reading project setup
// file". A folder in its place or a file that cannot be read says so, naming
// it, and fills nothing; the file stays as it is.
void ReadProjectSetup(const ProgramFolder& folder, Prompts& prompts, const QString& projectName,
                      ProjectSetupBoxes boxes, bool blankRun);

// Replaces the project's pjsetup.dat with the boxes' texts, each as a read
// takes it back: a lapse or set-point that is no number or lies outside its
// limits is written held as ReadProjectSetup holds it (a lapse with a decimal
// comma as a point, a number longer than a line holds as its value), so the
// next load reads the file without a word. A failure says "Error creating project
// folder/setup" with the file and why, and returns false.
bool WriteProjectSetup(const ProgramFolder& folder, Prompts& prompts, const QString& projectName,
                       const ProjectSetupBoxes& boxes);

// The minutes a typed lapse gives, read as ReadProjectSetup reads the file's:
// the number the text begins with, a decimal comma read as a point ("7,5" is
// 7.5, "120min" 120, "x" 0). The run reads its box so, one way for both.
double typedLapseMinutes(const QString& lapseText);

// "Error creating project folder/setup", then the reason on its own line.
QString projectCreationErrorText(const QString& reason);

// The default project's folder with its own set-up (w6), made when missing,
// whole or not at all.
FileWriteResult makeDefaultProject(const ProgramFolder& folder);
