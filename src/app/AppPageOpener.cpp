/*
 * Builds each page when it is first opened and holds it in a QPointer, which clears itself once
 * the page, deleted on close, is gone. The destructor deletes any page that is still open.
 */
#include "app/AppPageOpener.h"

#include "ui/ProgramScreen.h"

AppPageOpener::AppPageOpener(std::function<AdvanceContext()> makeContext,
                             std::function<QWidget*()> loadSavedDataPage, std::function<QRect()> screenArea)
    : makeContext_(std::move(makeContext))
    , loadSavedDataPage_(std::move(loadSavedDataPage))
    , screenArea_(std::move(screenArea))
{
    // The functions are later called with no check, so an empty one stops the program here.
    if (!makeContext_ || !loadSavedDataPage_ || !screenArea_)
        qFatal("AppPageOpener: the advanced page's context, the saved-data page and the screen area are required");
}

AppPageOpener::~AppPageOpener()
{
    delete advanced_.data();
    delete savedData_.data();
}

void AppPageOpener::openAdvancedPage()
{
    if (!advanced_) {
        advanced_ = new Frm_advance(makeContext_());
        advanced_->setAttribute(Qt::WA_DeleteOnClose);
        openOnScreenArea(*advanced_, screenArea_());
    }
    // A page still loaded after "Close" gets its panel back.
    advanced_->showPage();
}

void AppPageOpener::openSavedDataPage(const QString&)
{
    if (savedData_) {
        savedData_->raise();
        savedData_->activateWindow();
        return;
    }
    savedData_ = loadSavedDataPage_();
    // The loader may give no page; only a page it gave is set to be deleted on close.
    if (savedData_)
        savedData_->setAttribute(Qt::WA_DeleteOnClose);
}
