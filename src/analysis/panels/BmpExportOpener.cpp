#include "analysis/panels/BmpExportOpener.h"

BmpExportOpener::~BmpExportOpener() { delete page_.data(); }

void BmpExportOpener::showMapPlot(const QString& formatCode, const QString& runFolder)
{
    // A closed page goes once its own clicks have returned; it is not reused.
    if (page_ && page_->unloaded()) {
        page_->deleteLater();
        page_ = nullptr;
    }
    if (!page_)
        page_ = new Frm_bmpexport(makeContext_(runFolder));
    page_->showForFormat(formatCode);
}
