#pragma once

#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/TextFile.h"
#include "core/Windows1252Names.h"

#include <QString>
#include <QStringList>

// chgroup.dat: the header "#Well, Group, name", then one line per well 0 to 383:
// well, group and the group's name in double quotes, or well,-1,"Free".

// The 385 lines of the file for a table.
QStringList wellGroupLines(const WellGroupTable& groups);

// The longest group name a record holds.
constexpr int kLongestGroupName = 255;

// Resets wells and names 0 to 383 (no group, "Free") and fills them from
// reports/<folder>/chgroup.dat; a missing file is written as the default (all
// "Free"), and a failure to write it is told. Its names are typed text: the
// file is read as a text editor reads it (any line end, a last line without
// one, blank lines after, tabs in a name). Lines whose well or group lies
// outside the tables are skipped. A damaged file (lines that are no record,
// longer than a record, holding characters no text holds, or more lines than
// wells) is read for its good lines only, told once naming each line passed
// over and why, and left as it is; a project's lines passed over are kept in
// the table for its next save. The group list is not rebuilt here.
// Returns what was told; empty when the file served as it is.
QString LoadWellGroups(const ProgramFolder& folder, const QString& relativeFolder, WellGroupTable& groups,
                    Prompts& prompts);

// The same parse into the report group table, from a run folder ("project\run"
// or "project/run"). A run without its file is told, every well Free, and no
// file is made for it: the run recorded no groups.
void LoadWellGroupsProject(const ProgramFolder& folder, const QString& runPath, WellGroupTable& reportGroups,
                           Prompts& prompts);

// What chgroup.dat holds of a typed group name: a record's name, between
// double quotes, which its reader drops.
NameRoom groupNameRoom();

// Writes the table as reports/<folder>/chgroup.dat, whole or not at all. Into
// the project whose load passed over lines, those lines go back as they were
// read while their wells have no group: in place of the well's line, or after
// the wells when they name none.
FileWriteResult SaveWellGroups(const ProgramFolder& folder, const QString& relativeFolder,
                               const WellGroupTable& groups);
