/*
 * Asks whether outliers are removed, writes the joint table with or without the window's pacing,
 * and tells the user at most one thing about the outcome. Both prepareJointReport overloads share
 * one body and differ only in whether a JointTableWork is passed on to writeJointTable.
 * handOverJointTable then switches the report panel into joint mode for the table that was
 * written.
 */
#include "reporting/JointReport.h"

#include "projects/RecordedRun.h"
#include "reporting/ReportFileWriter.h"

QString jointOutlierQuestion()
{
    return QStringLiteral("Do you like to remove outliers?\r\noutlier = Activity(t) > 3.5 * Median(t-2;t+2)");
}

namespace {

JointTableResult prepare(const ProgramFolder& program, const std::vector<JointListEntry>& entries, Prompts& prompts,
                         Clock& clock, const JointTableWork* work)
{
    // Only an explicit Yes turns removal on; any other answer leaves outliers in the table.
    const bool removeOutliers = prompts.question(jointOutlierQuestion(), PromptButtons::YesNo) == PromptAnswer::Yes;
    // The clock is read once here, and that moment names the table file.
    JointTableResult table = work ? writeJointTable(program, entries, removeOutliers, clock.now(), *work)
                                  : writeJointTable(program, entries, removeOutliers, clock.now());
    // The cases are checked in order, so damage is told even though nothing was written. A stopped
    // table says nothing, and cut files are told only for a table that was written.
    if (!table.damage.isEmpty())
        prompts.message(table.damage + QStringLiteral(" No joint report was written."));
    else if (!table.written && !table.stopped)
        prompts.message(reportWriteErrorText(table.failure));
    else if (table.written && !table.cutFiles.isEmpty())
        prompts.message(cutLastLinesText(table.cutFiles));
    return table;
}

} // namespace

JointTableResult prepareJointReport(const ProgramFolder& program, const std::vector<JointListEntry>& entries,
                                    Prompts& prompts, Clock& clock)
{
    return prepare(program, entries, prompts, clock, nullptr);
}

JointTableResult prepareJointReport(const ProgramFolder& program, const std::vector<JointListEntry>& entries,
                                    Prompts& prompts, Clock& clock, const JointTableWork& work)
{
    return prepare(program, entries, prompts, clock, &work);
}

void handOverJointTable(const JointTableResult& table, ReportPanelState& panel)
{
    // On either window: the title names what "Generate" reports, no run of its own.
    panel.title = QStringLiteral("Joint Report");
    panel.jointReportMode = true;
    panel.jointFileName = table.fileName;
    panel.jointFolder = table.runFolder;
    // Only the first output, "Rows", stays selectable; the other three are switched off.
    panel.selectedOutput = 0;
    panel.outputEnabled = {true, false, false, false};
    panel.intRefEnabled = false;
    panel.blankEnabled = false;
    // "ScanTime" is the only bin offered, so a joint report starts as a plain copy of the table.
    panel.binItems = QStringList{QStringLiteral("ScanTime")};
    panel.binText = QStringLiteral("ScanTime");
    panel.binsizeCaption = QStringLiteral("Joining time:");
    panel.generateCaption = QStringLiteral("Generate Joint Report");
    panel.intRefIndex = 1;
    panel.visible = true;
}
