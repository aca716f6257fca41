#include "support/StageHolders.h"
#include "support/Controls.h"
#include "support/FakeClock.h"
#include "support/PortlessComm.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"
#include "advanced/AdvancedPageHost.h"
#include "app/AppPageOpener.h"
#include "core/Globals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

// The application's opener keeps one advanced page while it is open.
namespace {

struct NoMainWindow final : AdvancedPageHost {
    QString plateFormat() const override { return QString(); }
    void showMainWindow() override {}
    void showInternalReferenceEnabled(bool) override {}
};

TEST(AppPageOpener, OnePageShownAgainWithItsPanelUntilClosed)
{
    TempProgramFolder folder;
    Globals globals;
    FakeClock clock;
    ModCOMM comm = portlessComm(folder.folder(), clock);
    ScriptedPrompts prompts;
    NoMainWindow mainWindow;
    StandaloneStageOwner stage(globals, comm, clock, prompts);
    int built = 0;
    AppPageOpener pages(
        [&] {
            ++built;
            return AdvanceContext{globals, folder.folder(), clock, prompts, comm, stage.owner(), mainWindow};
        },
        [] { return new QWidget; }, [] { return QRect(0, 0, 1280, 800); });
    pages.openAdvancedPage();
    Frm_advance* page = pages.advancedPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());

    // "Close" hides the panel; the main window's item brings it back on the same page.
    const QGroupBox* panel = control<QGroupBox>(*page, "frame_advanced");
    control<QPushButton>(*page, "cmd_menu")->click();
    EXPECT_FALSE(panel->isVisible());
    pages.openAdvancedPage();
    EXPECT_EQ(pages.advancedPage(), page);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(panel->isVisible());

    // Closing the window ends the page; the next opening loads it again.
    page->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pages.advancedPage(), nullptr);
    pages.openAdvancedPage();
    EXPECT_EQ(built, 2);
    EXPECT_NE(pages.advancedPage(), nullptr);
}

} // namespace
