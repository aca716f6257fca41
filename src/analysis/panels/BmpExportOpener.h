#pragma once

#include "analysis/panels/Frm_bmpexport.h"

#include <QPointer>

#include <functional>

// Opens the image-sequence page for a report's "MapPlot": the first call, and
// the first after the page was closed, loads a fresh page in the reported run's
// folder; while it stays open only the format code and the well list are renewed.
class BmpExportOpener {
public:
    explicit BmpExportOpener(std::function<BmpExportContext(const QString& runFolder)> makeContext)
        : makeContext_(std::move(makeContext))
    {
    }
    ~BmpExportOpener();
    BmpExportOpener(const BmpExportOpener&) = delete;
    BmpExportOpener& operator=(const BmpExportOpener&) = delete;

    // Shows the page for the format code; its well list follows on its timer.
    void showMapPlot(const QString& formatCode, const QString& runFolder);

    Frm_bmpexport* page() const { return page_; }

private:
    std::function<BmpExportContext(const QString& runFolder)> makeContext_;
    QPointer<Frm_bmpexport> page_;
};
