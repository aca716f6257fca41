/*
 * Builds the advanced page over a portless comm, a standalone stage owner and a recording host,
 * then checks its menu bar. The checks cover the tree of menus under the bar, the message boxes of
 * the version and about items, the temperature item offline and online, the internal-reference
 * tick, and the password prompt of the factory item. Page holds everything the page's context
 * refers to. A test can pass its own comm, as the temperature test does with a ScriptedLink so
 * that written bytes are visible. One test uses DevicePageRig instead, to show that items without
 * a command send nothing.
 */
#include "support/StageHolders.h"
#include "AdvancedPageTestAccess.h"
#include "DevicePageRig.h"
#include "RecordingPageHost.h"
#include "advanced/panels/Frm_advance.h"
#include "core/Globals.h"
#include "support/Controls.h"
#include "support/FakeClock.h"
#include "support/PortlessComm.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

// The advanced page's menu bar: its tree, the boxes it shows and the items
// that have nothing to do on this page.
namespace {

using Access = AdvancedPageTestAccess;

// Members are initialised in declaration order. portless needs folder and clock, stage needs
// globals, portless, clock and prompts, and the page is built last in the body, so everything its
// context refers to already exists.
struct Page {
    // With no comm given, the page runs on the portless one.
    explicit Page(ModCOMM* comm = nullptr)
    {
        page = std::make_unique<Frm_advance>(
            AdvanceContext{globals, folder.folder(), clock, prompts, comm ? *comm : portless, stage.owner(), host});
    }
    QAction* item(const char* name) const { return page->findChild<QAction*>(QLatin1String(name)); }
    TempProgramFolder folder;
    Globals globals;
    FakeClock clock;
    ModCOMM portless = portlessComm(folder.folder(), clock);
    ScriptedPrompts prompts;
    StandaloneStageOwner stage{globals, portless, clock, prompts};
    RecordingPageHost host;
    std::unique_ptr<Frm_advance> page;
};

// The captions of a menu's entries in order; a separator shows as "-",
// a hidden entry in brackets.
QStringList entries(const QMenu* menu)
{
    // Turns the menu's entries into comparable text: a separator becomes "-", and a hidden entry
    // is wrapped in brackets.
    QStringList out;
    for (const QAction* a : menu->actions()) {
        const QString caption = a->isSeparator() ? QStringLiteral("-") : a->text();
        out << (a->isVisible() ? caption : QLatin1Char('[') + caption + QLatin1Char(']'));
    }
    return out;
}

// This returns null when no menu has that name; the callers assert on that.
QMenu* menu(const Page& p, const char* name) { return p.page->findChild<QMenu*>(QLatin1String(name)); }

TEST(Frm_advanceMenus, TheMenuBarHoldsThePagesTree)
{
    Page p;
    QStringList bar;
    // The bar's entries use the same bracket convention for hidden entries.
    for (const QAction* a : control<QMenuBar>(*p.page, "menuBar")->actions())
        bar << (a->isVisible() ? a->text() : QLatin1Char('[') + a->text() + QLatin1Char(']'));
    EXPECT_EQ(bar, (QStringList{"Tools", "Help"})); // the pop-ups are the page's, off its bar

    struct Case {
        const char* menu;
        QStringList items;
    };
    const Case cases[] = {
        {"mntools", {"Advanced"}},
        {"mnadvan", {"Well Format Calibration", "Lighting Calibration", "Temperature Calibration", "Factory Tools"}},
        {"mnwellcal", {"Calibrate position"}},
        {"mnlightcal", {"Background light", "[Well illumination]", "[Fast led calibration]"}},
        {"mntempcal", {"Calibrate"}},
        {"mn_fac", {"Enable Internal Reference ", "Factory Tools(Require password)"}},
        {"mnhelp", {"Help Index", "SoftVersion", "-", "About"}},
        {"mndelblank_top", {"Delete blank read"}},
    };
    for (const Case& c : cases) {
        const QMenu* m = menu(p, c.menu);
        ASSERT_NE(m, nullptr) << c.menu;
        EXPECT_EQ(entries(m), c.items) << c.menu;
    }
    QStringList options;
    // The group menu has 24 entries, named opcion0 to opcion23.
    for (int i = 0; i < 24; ++i)
        options << QStringLiteral("opcion%1").arg(i);
    EXPECT_EQ(entries(menu(p, "mngroup")), options);
    // The named action and the page's group array hold the same object.
    EXPECT_EQ(p.item("mnopciongrup23"), Access::groupItems(*p.page)[23]);
    for (const char* name : {"mncalibratewell", "mncalibratetemp", "mn_internalref", "mnadvanced", "mnhelpindex",
                             "mnversion", "mn_", "mnabout", "mndelblank"})
        EXPECT_NE(p.item(name), nullptr) << name;
}

// The version item shows one message, and the about item one message of three lines joined by CR
// LF.
TEST(Frm_advanceMenus, VersionAndAboutBoxes)
{
    Page p;
    p.item("mnversion")->trigger();
    EXPECT_EQ(p.prompts.messages, QStringList{"Oscivane VELDO V2.5 Rev2025-03-13"});
    p.prompts.messages.clear();
    p.item("mnabout")->trigger();
    ASSERT_EQ(p.prompts.messages.size(), 1);
    EXPECT_EQ(p.prompts.messages[0].split("\r\n"),
              (QStringList{"Oscivane VELDO", "V2.5 Rev2025-03-13", "Designed By Quorvantex SA[Nordavien]"}));
}

// The page has no calibration panel: "Calibrate" is refused offline and
// otherwise leaves the factors in force, the ones the page converts with.
TEST(Frm_advanceMenus, TemperatureCalibrateIsRefusedOfflineAndLeavesTheFactorsInForce)
{
    struct Case {
        int dummyMode;
        bool portOpen;
        bool refused;
    };
    // Only the case with dummy mode off and the port closed is refused.
    for (const Case c : {Case{0, false, true}, Case{1, false, false}, Case{0, true, false}}) {
        ScriptedLink link; // the serial module holds the port facts
        Page p(&link.comm);
        link.comm.setDummyMode(c.dummyMode == 1);
        c.portOpen ? link.comm.usePort(link.comm.commPort()) : link.comm.markPortClosed();
        // The factors are set before the trigger, so unchanged values after it show the item left
        // them in force.
        p.globals.tempCalibration = TempCalibration{-12.5, 1.8};
        p.item("mncalibratetemp")->trigger();
        const QStringList expected =
            c.refused ? QStringList{"Operation not possible in OFFLINE Mode"} : QStringList{};
        EXPECT_EQ(p.prompts.messages, expected) << c.dummyMode << c.portOpen;
        p.prompts.messages.clear();
        EXPECT_EQ(p.globals.tempCalibration.offset, -12.5);
        EXPECT_EQ(p.globals.tempCalibration.slope, 1.8);
        EXPECT_TRUE(link.line.written.isEmpty()); // nothing is sent
    }
}

TEST(Frm_advanceMenus, EnableInternalReferenceTicksOnlyOnYes)
{
    Page p;
    QAction* item = p.item("mn_internalref");
    EXPECT_FALSE(item->isChecked());
    struct Step {
        PromptAnswer answer;
        bool ticked;
        QStringList messages;
    };
    // Cancel and No both clear the tick and show no message.
    const Step steps[] = {{PromptAnswer::Yes, true, {"OK"}},
                          {PromptAnswer::Yes, true, {"OK"}}, // a second Yes keeps the tick
                          {PromptAnswer::Cancel, false, {}},
                          {PromptAnswer::No, false, {}}};
    for (const Step& s : steps) {
        p.prompts.answers = {s.answer};
        p.prompts.questions.clear();
        p.prompts.messages.clear();
        item->trigger();
        EXPECT_EQ(p.prompts.questions, QStringList{"Do you like to enable internal reference Measurements?"});
        EXPECT_EQ(item->isChecked(), s.ticked);
        EXPECT_EQ(p.prompts.messages, s.messages);
        // The host's last recorded value follows the tick after each answer.
        EXPECT_EQ(p.host.reference.value(p.host.reference.size() - 1), s.ticked);
    }
    // Four answers give four records, Cancel and No included.
    EXPECT_EQ(p.host.reference.size(), 4); // the main window follows every answer
}

// Items without a command on this page: no box, no text, nothing sent.
TEST(Frm_advanceMenus, ItemsWithoutACommandDoNothing)
{
    // This test uses the device rig, so anything written to the line would show.
    DevicePageRig rig;
    Frm_advance& page = *rig.page;
    QLineEdit* status = control<QLineEdit>(page, "txt_status");
    const QPlainTextEdit* replies = control<QPlainTextEdit>(page, "txt_in");
    status->setText("before");
    const QString shownIn = replies->toPlainText();
    std::vector<QAction*> items{control<QAction>(page, "mncalibratewell"), control<QAction>(page, "mnhelpindex"),
                                control<QAction>(page, "mndelblank")};
    // All 24 group items are triggered along with the three named ones.
    const std::array<QAction*, 24>& groupItems = Access::groupItems(page);
    items.insert(items.end(), groupItems.begin(), groupItems.end());
    for (QAction* a : items) {
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    EXPECT_TRUE(rig.s.prompts.messages.isEmpty());
    EXPECT_TRUE(rig.s.prompts.questions.isEmpty());
    EXPECT_TRUE(rig.s.prompts.inputPrompts.isEmpty());
    EXPECT_TRUE(rig.s.line.written.isEmpty());
    EXPECT_EQ(status->text(), "before");
    EXPECT_EQ(replies->toPlainText(), shownIn);
    // The advanced frame stays visible, which shows the items did not hide it.
    EXPECT_TRUE(control<QGroupBox>(page, "frame_advanced")->isVisibleTo(&page));
}

TEST(Frm_advanceMenus, FactoryItemOnThePageAsksThePasswordEachTime)
{
    Page p;
    // The menu button is clicked first; afterwards it and the advanced frame are still visible.
    control<QPushButton>(*p.page, "cmd_menu")->click();
    // The first input has a trailing space and is refused with one "Wrong password". The other two
    // match, and each trigger asks again.
    p.prompts.inputs = {"Tulip5082 ", "Tulip5082", "Tulip5082"};
    for (int i = 0; i < 3; ++i)
        p.item("mnadvanced")->trigger();
    EXPECT_EQ(p.prompts.inputPrompts, (QStringList{"Enter password", "Enter password", "Enter password"}));
    // All three prompts were asked with hidden echo.
    EXPECT_EQ(p.prompts.passwordPrompts, p.prompts.inputPrompts) << "their echo hidden";
    EXPECT_EQ(p.prompts.messages, QStringList{"Wrong password"});
    EXPECT_TRUE(control<QGroupBox>(*p.page, "frame_advanced")->isVisibleTo(p.page.get()));
    EXPECT_TRUE(control<QPushButton>(*p.page, "cmd_menu")->isVisibleTo(p.page.get()));
}

} // namespace
