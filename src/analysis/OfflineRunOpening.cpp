/*
 * Opens a run chosen from the run list into the saved-data page's state. It refuses while an
 * acquisition runs, finds the run folder ignoring case, and reads the setup. It then reads the
 * activity and temperature files through the pacer, and last loads the well groups. pageRunFolder
 * is set only once everything has been read, and the Damaged and Stopped returns clear it, so the
 * report never reads a partly read run. The time and format refusals show no message here.
 */
#include "analysis/OfflineRunOpening.h"

#include "core/LongWorkPacer.h"
#include "core/Prompts.h"
#include "core/TextFile.h"
#include "projects/RecordedRun.h"
#include "projects/WellGroupFile.h"

#include <QFileInfo>

RunOpeningResult openRecordedRun(const ProgramFolder& folder, const RunListLine& line, bool acquisitionRunning,
                                 Prompts& prompts, OfflinePageState& page, LongWorkPacer& pacer)
{
    // This is reset on every call, even a refused one, so the page always leaves joint-report
    // mode.
    page.jointReportMode = false;
    if (acquisitionRunning) {
        // While a run records, it stays the run the report panels look at.
        prompts.message(kRunActiveMessage);
        return RunOpeningResult::RunActive;
    }
    page.runStamp = runStampFromLine(line.text);
    page.projectName = line.projectName;
    // Both paths are set to the project first, so a run folder that is not found leaves the page
    // pointing at the project.
    page.runRelativePath = line.projectName;
    const QString projectFolder = folder.reportsFolder() + QLatin1Char('/') + line.projectName;
    page.openRunFolder = projectFolder;

    const QString runPath = resolvePathIgnoringCase(projectFolder + QLatin1Char('/') + line.runFolderName);
    // A name holding a dot is refused, so a file name or ".." is never opened as a run.
    if (line.runFolderName.isEmpty() || line.runFolderName.contains(QLatin1Char('.')) ||
        !QFileInfo(runPath).isDir()) {
        prompts.message(kFolderNotFoundMessage);
        return RunOpeningResult::NotFound;
    }
    page.openRunFolder = runPath;
    page.runRelativePath = line.projectName + QLatin1Char('/') + line.runFolderName;

    const RunSetupRead setup = readRecordedRunSetup(runPath, prompts);
    page.runAcquisitionName = setup.acquisitionName;
    // Nothing of a damaged run is drawn or reported.
    const auto refuseDamaged = [&](const FileReadResult& damaged) {
        prompts.message(damaged.damageText() + QStringLiteral(" The run was not opened."));
        page.run = RunResults{};
        page.pageRunFolder.clear();
        return RunOpeningResult::Damaged;
    };
    if (setup.status == RunSetupRead::Status::Damaged)
        return refuseDamaged(setup.file);
    if (setup.status == RunSetupRead::Status::TimeRefused)
        return RunOpeningResult::TimeRefused;
    if (setup.status == RunSetupRead::Status::FormatRefused)
        return RunOpeningResult::FormatRefused;

    page.plateFormat = setup.plateFormat;
    page.grid = plateGrid(setup.plateFormat);
    // The tables are emptied before any reading, so NoActivity returns with the new format and no
    // old run.
    page.run = RunResults{};
    page.run.wellsPerScan = page.grid.wells();

    const QString activity = resolvePathIgnoringCase(runPath + QStringLiteral("/current_activity.txt"));
    if (!QFileInfo::exists(activity)) {
        prompts.message(FileReadResult::missing(activity).missingText()
                        + QStringLiteral(" The run has no activity to report."));
        return RunOpeningResult::NoActivity;
    }
    const QString temperature = resolvePathIgnoringCase(runPath + QStringLiteral("/current_temperature.txt"));
    FileReadResult read = loadRecordedActivity(activity, page.grid, page.run, pacer);
    if (!pacer.stopped() && !read.isDamaged())
        read = loadRecordedTemperature(temperature, page.run, pacer);
    if (read.isDamaged())
        return refuseDamaged(read);
    // This is checked after the damage test, so a file found damaged before the stop is named
    // rather than dropped silently.
    if (pacer.stopped()) {
        // Half a run must not be reported or drawn.
        page.run = RunResults{};
        page.pageRunFolder.clear();
        return RunOpeningResult::Stopped;
    }

    // Told, never written as readings of 0.0: the stage's temperatures were not recorded.
    if (read.isMissing())
        prompts.message(read.missingText() + QStringLiteral(" The run's report leaves its temperatures empty."));

    page.pageRunFolder = runPath;
    LoadWellGroupsProject(folder, page.runRelativePath, page.groups, prompts);
    page.groupList = recordedRunGroupList(page.groups, page.grid);
    // The loaders left a cut last line out; the user hears once which file lost it.
    QStringList cut;
    for (const QString& file : {activity, temperature})
        if (lastLineCut(file))
            cut << file;
    // One message names every cut file instead of one message per file.
    if (!cut.isEmpty())
        prompts.message(cutLastLinesText(cut));
    return RunOpeningResult::Opened;
}

void toggleProjectFold(const QString& project, OfflinePageState& page)
{
    // removeAll returns how many entries it took out. Zero means the project was folded, so it is
    // added instead, and toggling twice returns to the start.
    if (!page.projectExpanded.removeAll(project))
        page.projectExpanded << project;
}
