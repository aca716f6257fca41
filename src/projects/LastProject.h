#pragma once

#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/TextFile.h"

#include <QString>

// reports/pj_sn<n>.dat: the project last in use with instrument n (0 offline).
QString lastProjectPath(const ProgramFolder& folder, int serialNumber);

// Replaces the last-project file with the name, whole or not at all. A name
// its reader would not give back as it is (characters Windows-1252 cannot
// store, a control character, a blank at its end, too long) is not written:
// the failure says why.
FileWriteResult WriteLastProject(const ProgramFolder& folder, int serialNumber, const QString& projectName);
// The box of a last-project file that could not be written.
QString lastProjectNotKeptText(const FileWriteResult& failure);

// The first line of the last-project file, read as a text editor reads it
// (any line end, or none after the last line; blanks and tabs after the
// name are no part of a folder's name); a missing file is created
// holding "default_project", which is returned (a failure to create it is
// told). An empty file, or a first line too long for a folder's name or
// holding characters no text holds, gives "default_project", said.
QString ReadLastProject(const ProgramFolder& folder, int serialNumber, Prompts& prompts);

// Start-up's choice: the last project when it names one existing folder plainly
// inside `reports`; otherwise "Last project folder Not found!. setting default...",
// naming the project looked for, and "default_project".
QString lastProjectOrDefault(const ProgramFolder& folder, Prompts& prompts, const QString& lastProject);
