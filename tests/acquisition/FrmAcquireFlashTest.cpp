/*
 * Tests for the flash panel of the main acquisition window, each run on a freshly built and shown
 * window whose scripted prompts stand in for the user. The factory menu item asks for a password
 * and shows the panel only on an exact match. The "ReCalc" button's messages depend on the
 * reference choice in the report panel's combo box. "Apply to all" in the plate panel must stay
 * silent while a flash transfer holds the communication guard.
 */
#include "NoInstrument.h"
#include "acquisition/panels/Frm_acquire.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowParts.h"
#include "support/MainWindowTestAccess.h"
#include "support/Shots.h"
#include "flash/panels/frame_flash.h"
#include "plate/panels/Frame_select.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>
#include <memory>

// The flash panel on the main window, behind the factory password.
namespace {

struct FlashWindow : ::testing::Test, MainWindowParts {
    void SetUp() override
    {
        window = std::make_unique<Frm_acquire>(context());
        // Showing is needed because QWidget::isVisible is false for any child of a hidden window,
        // so the isVisible checks on the flash panel could never pass without it.
        window->show();
    }
    // Looked up by object name on each call, so the result is null if the window has no such
    // action.
    QAction* menuItem() { return window->findChild<QAction*>(QStringLiteral("mnfactory_param")); }

    std::unique_ptr<Frm_acquire> window;
};

TEST_F(FlashWindow, ThePasswordShowsThePanelAndXHidesIt)
{
    ASSERT_NE(menuItem(), nullptr);
    EXPECT_EQ(menuItem()->text(), "Factory Parameters(Require Password)");
    frame_flash* flash = control<frame_flash>(*window, "frame_flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->isHidden());

    // Wrong letter case, a trailing blank, nothing typed.
    prompts.inputs = {QStringLiteral("tulip5082"), QStringLiteral("Tulip5082 "), QString()};
    // Each trigger consumes one scripted input, so three wrong entries give three "Wrong password"
    // messages.
    for (int i = 0; i < 3; ++i)
        menuItem()->trigger();
    EXPECT_EQ(prompts.messages, QStringList(3, "Wrong password"));
    EXPECT_TRUE(flash->isHidden());

    prompts.inputs = {QStringLiteral("Tulip5082")};
    menuItem()->trigger();
    EXPECT_EQ(prompts.inputPrompts.last(), "Enter password");
    EXPECT_TRUE(flash->isVisible());
    keepShot(*window, QStringLiteral("frm_acquire_flash.png"));
    control<QPushButton>(*flash, "cmd_closeflashmenu")->click();
    EXPECT_TRUE(flash->isHidden());
}

// "ReCalc" announces where the reference runs came from as the main window's
// report panel chooses: not with "No", with "Apply".
TEST_F(FlashWindow, RecalculationAnnouncesTheReferenceAsTheReportPanelChooses)
{
    globals.applySerialNumber(12);
    ASSERT_TRUE(makeFolder(folder.path(QStringLiteral("config_SN12"))));
    // This builds serial 12's internal reference run: a header, a column line and six wells, each
    // at value 100, with CRLF line ends and Latin-1 bytes.
    QStringList activity{QStringLiteral("header"), QStringLiteral("time well value")};
    for (const char* well : {"A1", "B1", "A2", "B2", "A3", "B3"})
        activity << QStringLiteral("12,0 \"") + QLatin1String(well) + QStringLiteral("\" 100");
    ASSERT_TRUE(writeBytes(
        folder.path(QStringLiteral("reports/_internal_referenceSN12/20250314_101010w6_reference/current_activity.txt")),
        (activity.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()));
    prompts.inputs = {QStringLiteral("Tulip5082")};
    menuItem()->trigger();
    frame_flash* flash = control<frame_flash>(*window, "frame_flash");
    ASSERT_TRUE(flash->isVisible());

    // With "No", the only message is "done". With "Apply", a source message comes first, so there
    // are two.
    for (const int choice : {0, 1}) { // "No", "Apply"
        SCOPED_TRACE(choice);
        control<QComboBox>(*window, "combo_intref")->setCurrentIndex(choice);
        prompts.answers = {PromptAnswer::Yes};
        control<QPushButton>(*flash, "cmd_recalc_internal")->click();
        EXPECT_EQ(prompts.questions, QStringList{"Recalculate and replace internal factor files?"});
        ASSERT_FALSE(prompts.messages.isEmpty());
        EXPECT_EQ(prompts.messages.last(), "done");
        EXPECT_EQ(prompts.messages.size(), choice == 0 ? 1 : 2);
        if (choice == 1) {
            EXPECT_TRUE(prompts.messages.first().startsWith(QStringLiteral("Internal Reference loaded from:\r")))
                << prompts.messages.first().toStdString();
        }
        // Clearing keeps the next choice's equality checks limited to its own prompts.
        prompts.messages.clear();
        prompts.questions.clear();
    }
}

TEST_F(FlashWindow, ApplyToAllDoesNothingWhileATransferRuns)
{
    // The scope holds flash work for its lifetime, so the click happens mid-transfer and the depth
    // must still read 1 afterwards.
    const LongWork::Scope transfer(comm.guard().flashWork());
    control<QPushButton>(MainWindowTestAccess::frameSelect(*window), "cmd_applyset")->click();
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(comm.guard().flashWork().depth(), 1) << "the transfer's alone";
}

} // namespace
