#pragma once

#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "reporting/JointTable.h"
#include "reporting/ReportPanelState.h"

#include <vector>

// The question asked before a joint report is made.
QString jointOutlierQuestion();

// What the list's "Joint Report" does before the panel takes over: asks
// whether outliers are removed, takes the time once and writes the joint table
// of the selected run entries. A table that cannot be written whole shows
// "Report Error"; the result then says it was not written and nothing is handed over.
// A run whose adjusted_activity.txt is damaged is named ("<file> is damaged:
// <cause>. No joint report was written."), and no table is left.
JointTableResult prepareJointReport(const ProgramFolder& program, const std::vector<JointListEntry>& entries,
                                    Prompts& prompts, Clock& clock);
// The same on the window's thread, its events running and the table's progress
// shown; a table stopped half way is not there and nothing is said.
JointTableResult prepareJointReport(const ProgramFolder& program, const std::vector<JointListEntry>& entries,
                                    Prompts& prompts, Clock& clock, const JointTableWork& work);

// Hands a written joint table to the report panel, titled "Joint Report":
// joint mode on with the table's name, "Rows" selected and the other outputs off, the
// internal-reference choice and the blank box off, "ScanTime" the only bin,
// the joint captions, "Apply", the report's folder the project of the last
// run joined, the panel shown.
void handOverJointTable(const JointTableResult& table, ReportPanelState& panel);
