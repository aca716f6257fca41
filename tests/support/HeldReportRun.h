#pragma once

#include "reporting/ReportPanelActions.h"

#include <QStringList>

// A window's side of a report panel, for tests: the run it holds (none until
// `held` is set) and its folder.
class HeldReportRun final : public ReportRunHolder {
public:
    QString runFolder() const override { return folder; }
    bool holdsRun() const override { return held; }
    const RunResults* heldRun(LongWorkPacer&) override { return held ? &run : nullptr; }
    int serialNumber() const override { return serial; }
    LongWork& longWork() override { return work; }
    void showProgress(const QString& text) override { progress << text; }

    QString folder;
    RunResults run;
    bool held = false;
    int serial = 0;
    LongWork work;
    QStringList progress; // every progress text shown, in order
};
