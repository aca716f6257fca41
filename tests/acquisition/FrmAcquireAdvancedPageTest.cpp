/*
 * Checks that the main window's Factory Tools item asks for a password on every trigger and opens
 * the advanced page only when the input matches exactly; any other input shows "Wrong password".
 */
#include "NoInstrument.h"
#include "acquisition/panels/Frm_acquire.h"
#include "support/CountingPages.h"
#include "support/FakeClock.h"
#include "support/FakeDesktopOpener.h"
#include "support/RecordingMapPlot.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QAction>

#include <gtest/gtest.h>
#include <memory>

// "Factory Tools(Require password)" on the main window opens the advanced page.
namespace {

TEST(FrmAcquireAdvancedPage, OpensThePageOnlyForThePassword)
{
    Globals globals;
    TempProgramFolder folder;
    FakeClock clock;
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;
    ModCOMM comm = portlessComm(folder.folder(), clock);
    CountingPages pages;
    RecordingMapPlot mapPlot;
    Frm_acquire window(AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot});
    auto* item = window.findChild<QAction*>(QStringLiteral("mnadvanced"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Factory Tools(Require password)");

    // Four inputs serve four triggers. A spelling differing only in case and an empty input are
    // each refused, then two exact entries each open the page, bringing the count to 2.
    prompts.inputs = {QStringLiteral("tulip5082"), QString(), QStringLiteral("Tulip5082"), QStringLiteral("Tulip5082")};
    item->trigger();
    item->trigger();
    EXPECT_EQ(pages.advanced, 0);
    EXPECT_EQ(prompts.messages, QStringList(2, "Wrong password"));
    item->trigger();
    item->trigger();
    EXPECT_EQ(pages.advanced, 2);
    EXPECT_EQ(prompts.inputPrompts, QStringList(4, "Enter password"));
}

} // namespace
