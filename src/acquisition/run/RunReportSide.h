#pragma once

// Only RunController.cpp includes this: the controller's own side of the report panel.
#include "acquisition/run/RunController.h"
#include "acquisition/run/RunFiles.h"
#include "acquisition/run/RunStarter.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/LongWorkPacer.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "plate/geometry/PlateFormat.h"
#include "projects/RecordedRun.h"
#include "reporting/ReportPanelActions.h"

#include <QDir>

// The report panel reports the run this controller recorded as its files give
// it back, read as the saved-data page reads them: the tables in memory hold
// each scan's start and unrounded values, the files the times and whole totals
// written, and the two windows give one report of one run.
class RunController::ReportSide final : public ReportRunHolder {
public:
    explicit ReportSide(RunController& runs) : runs_(runs) {}

    QString runFolder() const override
    {
        // This window's run, whatever the saved-data page opened since: the one
        // recorded, else the one last started, else the program folder.
        if (!runs_.run_.folder.isEmpty())
            return runs_.run_.folder;
        const QString& started = runs_.starter_->startedRunFolder();
        return started.isEmpty() ? runs_.ctx_.folder.root() : started;
    }
    bool holdsRun() const override { return !runs_.run_.folder.isEmpty(); }
    const RunResults* heldRun(LongWorkPacer& pacer) override
    {
        if (!holdsRun())
            return nullptr;
        const QDir folder(runs_.run_.folder);
        const QString activity = resolvePathIgnoringCase(folder.filePath(kCurrentActivityFile));
        FileReadResult read = loadRecordedActivity(activity, runs_.run_.format.grid(), reported_, pacer);
        if (read.isMissing()) {
            runs_.ctx_.instrument.prompts.message(runFileUnreadableText(activity));
            return nullptr;
        }
        if (!pacer.stopped() && read.isSound())
            read = loadRecordedTemperature(resolvePathIgnoringCase(folder.filePath(kCurrentTemperatureFile)),
                                           reported_, pacer);
        if (read.isDamaged()) {
            runs_.ctx_.instrument.prompts.message(runFileDamagedText(read));
            reported_ = RunResults{};
            return nullptr;
        }
        if (pacer.stopped()) {
            reported_ = RunResults{}; // half a run is not reported
            return nullptr;
        }
        return &reported_;
    }
    int serialNumber() const override { return runs_.ctx_.globals.serialNumber; }
    LongWork& longWork() override { return runs_.work_; }
    void showProgress(const QString& text) override { runs_.ctx_.instrument.console.setStatus(text); }

private:
    RunController& runs_;
    RunResults reported_;
};
