/*
 * Builds the main acquisition window offline and drives its menu actions by object name. The tests
 * check the tree's captions and visibility, the password prompt on two items, the checkable
 * toggles and the panels they show, the help, version and about outputs, and the panel close
 * buttons, and they save rendered screenshots. Each test gets a fresh window built from
 * MainWindowParts' context. Results are read back from the shared prompts, opener and pages
 * records. describe flattens a QMenu into indented lines, so a whole tree compares as a single
 * QStringList.
 */
#include "NoInstrument.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "flash/panels/frame_flash.h"
#include "plate/panels/Frame_select.h"
#include "projects/panels/frame_group.h"
#include "reporting/panels/Frm_report.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowParts.h"
#include "support/MainWindowTestAccess.h"
#include "support/Shots.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

// The main window's menu tree and the commands it serves.
namespace {

// A new window per test, so ticks and panel states never carry over between tests. item() looks an
// action up by object name and returns null when none matches, which is why tests ASSERT on it
// before using it where it might be absent.
struct MenuWindow : ::testing::Test, MainWindowParts {
    void SetUp() override
    {
        window = std::make_unique<Frm_acquire>(context());
        // Loading goes through the fixture's prompts, whose queued inputs answer later dialogs and
        // whose lists record what was asked.
        loadOffline(*window, prompts);
    }
    QAction* item(const char* name) { return window->findChild<QAction*>(QLatin1String(name)); }

    std::unique_ptr<Frm_acquire> window;
};

// One line per item, indented by its depth: caption, and "(hidden)" for a hidden one.
void describe(const QMenu* menu, int depth, QStringList& lines)
{
    for (const QAction* action : menu->actions()) {
        // Two spaces per depth level; a separator is written as "-". Submenus recurse with
        // depth+1, so the items of a depth-1 submenu appear at depth 2.
        QString line = QString(depth * 2, QLatin1Char(' '));
        line += action->isSeparator() ? QStringLiteral("-") : action->text();
        if (!action->isVisible())
            line += QStringLiteral(" (hidden)");
        lines << line;
        if (action->menu())
            describe(action->menu(), depth + 1, lines);
    }
}

TEST_F(MenuWindow, TheMenuBarHoldsTheWholeTree)
{
    QStringList lines;
    // Top-level entries get no indent and their menus start at depth 1; every menu-bar action must
    // carry a menu, since describe is given top->menu() directly.
    for (const QAction* top : window->menuBar()->actions()) {
        lines << top->text() + (top->isVisible() ? QString() : QStringLiteral(" (hidden)"));
        describe(top->menu(), 1, lines);
    }
    // Captions are compared exactly, including the trailing space after "Enable Internal
    // Reference". Two lighting items are expected to be hidden.
    EXPECT_EQ(lines, (QStringList{
                         "Tools",
                         "  Advanced",
                         "    Well Format Calibration",
                         "      Calibrate position",
                         "    Lighting Calibration",
                         "      Background light",
                         "      Well illumination (hidden)",
                         "      Fast led calibration (hidden)",
                         "    Temperature Calibration",
                         "      Calibrate",
                         "    Factory Tools",
                         "      Enable Internal Reference ",
                         "      Factory Tools(Require password)",
                         "      Factory Parameters(Require Password)",
                         "      Show Communication values",
                         "      DISABLE CAM0 (A1)",
                         "      DISABLE CAM1 (B1)",
                         "      DISABLE CAM2 (A2)",
                         "      DISABLE CAM3 (B2)",
                         "      DISABLE CAM4 (A3)",
                         "      DISABLE CAM5 (B3)",
                         "      Pixel sets",
                         "  Enable Blue Lighting",
                         "  Enable Temperature cycle",
                         "  SaveRawData",
                         "Help",
                         "  Help Index",
                         "  SoftVersion",
                         "  -",
                         "  About",
                     }));
    // The pop-ups hang on the lists they pop up from, each item with its caption.
    struct PopUp {
        const char* menu;
        QStringList lines;
    };
    // Each pop-up is found by object name; its title becomes the first line, with its items
    // indented below it.
    for (const PopUp& p : {PopUp{"mngroup", {"mngroup", "  01x01 [RowsxColumn]", "  02x01 [RowsxColumn]",
                                             "  01x03 [RowsxColumn]", "  02x03 [RowsxColumn]"}},
                           PopUp{"mndelblank_top", {"blankmenu", "  Delete blank read"}},
                           PopUp{"mnrightclickmenu", {"rightclickmenu", "  Joint Report..."}}}) {
        auto* menu = window->findChild<QMenu*>(QLatin1String(p.menu));
        ASSERT_NE(menu, nullptr) << p.menu;
        QStringList popUp{menu->title()};
        describe(menu, 1, popUp);
        EXPECT_EQ(popUp, p.lines) << p.menu;
    }
    // These four checkable items must all start unticked; the toggle tests below rely on that.
    for (const char* name : {"mn_showcomm", "mn_bluelight", "chk_saveraw", "mn_tcycle"}) {
        ASSERT_NE(item(name), nullptr) << name;
        EXPECT_FALSE(item(name)->isChecked()) << name;
    }
}

TEST_F(MenuWindow, ThePasswordItemsAskEveryTimeAndOpenOnlyForTheRightAnswer)
{
    struct Case {
        const char* item;
        QString typed;
        bool opens;
    };
    int advancedOpened = 0;
    // The exact answer opens the item, while a change of case, a trailing space or empty text does
    // not. Asking the advanced item twice with the right answer shows it prompts every time and
    // opens every time.
    for (const Case& c : {Case{"mnadvanced", "Tulip5082", true}, Case{"mnadvanced", "tulip5082", false},
                          Case{"mnadvanced", "Tulip5082 ", false}, Case{"mnadvanced", "", false},
                          Case{"mnadvanced", "Tulip5082", true}, Case{"mnfactory_param", "TULIP5082", false},
                          Case{"mnfactory_param", "Tulip5082", true}}) {
        SCOPED_TRACE(std::string(c.item) + " " + c.typed.toStdString());
        prompts.messages.clear();
        prompts.inputPrompts.clear();
        prompts.passwordPrompts.clear();
        // The flash panel is closed before each case, so its hidden state afterwards reflects only
        // this trigger.
        control<QPushButton>(MainWindowTestAccess::flashPanel(*window), "cmd_closeflashmenu")->click();
        // The one typed answer is queued for the single prompt the item raises.
        prompts.inputs = {c.typed};
        item(c.item)->trigger();

        EXPECT_EQ(prompts.inputPrompts, QStringList{"Enter password"});
        EXPECT_EQ(prompts.passwordPrompts, QStringList{"Enter password"}) << "its echo hidden";
        EXPECT_EQ(prompts.messages, c.opens ? QStringList() : QStringList{"Wrong password"});
        if (QLatin1String(c.item) == QLatin1String("mnadvanced")) {
            advancedOpened += c.opens ? 1 : 0;
            // pages.advanced counts every opening, so it is compared with a running total of the
            // expected openings.
            EXPECT_EQ(pages.advanced, advancedOpened);
        } else {
            EXPECT_EQ(MainWindowTestAccess::flashPanel(*window).isHidden(), !c.opens);
        }
    }
}

TEST_F(MenuWindow, ShowCommunicationValuesTogglesTheBoxAndItsLengthOnly)
{
    // lblrx is hidden beforehand and must stay hidden both ways: the item shows and hides only
    // lbl_lenrx and txt_in.
    control<QLabel>(*window, "lblrx")->hide();
    item("mn_showcomm")->trigger();
    EXPECT_TRUE(item("mn_showcomm")->isChecked());
    EXPECT_FALSE(control<QLabel>(*window, "lbl_lenrx")->isHidden());
    EXPECT_FALSE(control<QPlainTextEdit>(*window, "txt_in")->isHidden());
    EXPECT_TRUE(control<QLabel>(*window, "lblrx")->isHidden());

    item("mn_showcomm")->trigger();
    EXPECT_FALSE(item("mn_showcomm")->isChecked());
    EXPECT_TRUE(control<QLabel>(*window, "lbl_lenrx")->isHidden());
    EXPECT_TRUE(control<QPlainTextEdit>(*window, "txt_in")->isHidden());
    EXPECT_TRUE(control<QLabel>(*window, "lblrx")->isHidden());
}

TEST_F(MenuWindow, BlueLightingWarnsOnlyWhenSwitchedOn)
{
    // Without its light panel the item still ticks and warns.
    item("mn_bluelight")->trigger();
    EXPECT_TRUE(item("mn_bluelight")->isChecked());
    item("mn_bluelight")->trigger();
    EXPECT_FALSE(item("mn_bluelight")->isChecked());
    // Switching the item on and then off leaves exactly one message, so only the switch-on warns.
    ASSERT_EQ(prompts.messages.size(), 1);

    prompts.messages.clear();
    item("mn_bluelight")->trigger();
    EXPECT_EQ(prompts.messages, QStringList{"* Only available in some Hardware versions * \r\n\r\n"
                                            "OFF: Power=0 MAXIMUM: Power=7\r\nWarning!\r\n"
                                            "avoid using Power > 5 during Acquisitions"});
    EXPECT_TRUE(item("mn_bluelight")->isChecked());
    // Frame_light is shown while the item is ticked and hidden again when it is unticked.
    EXPECT_FALSE(control<QWidget>(*window, "Frame_light")->isHidden());
    item("mn_bluelight")->trigger();
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_FALSE(item("mn_bluelight")->isChecked());
    EXPECT_TRUE(control<QWidget>(*window, "Frame_light")->isHidden());
}

TEST_F(MenuWindow, SaveRawDataAndTheTemperatureCycleToggleTheirTicks)
{
    for (const char* name : {"chk_saveraw", "mn_tcycle"}) {
        SCOPED_TRACE(name);
        item(name)->trigger();
        EXPECT_TRUE(item(name)->isChecked());
        if (QLatin1String(name) == QLatin1String("mn_tcycle")) {
            // The cycle frame is shown only while its item is ticked; after unticking, the check
            // below expects it hidden.
            EXPECT_FALSE(window->findChild<QWidget*>("Frame_tcycle")->isHidden()); // the cycle list with its tick
        }
        item(name)->trigger();
        EXPECT_FALSE(item(name)->isChecked());
    }
    EXPECT_TRUE(window->findChild<QWidget*>("Frame_tcycle")->isHidden());
    // One more trigger ticks save-raw without raising any message.
    control<QAction>(*window, "chk_saveraw")->trigger();
    EXPECT_TRUE(control<QAction>(*window, "chk_saveraw")->isChecked());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(MenuWindow, HelpVersionAndAboutShowWhatTheProgramIs)
{
    // Without the help document, nothing is opened and no message is raised; once the file exists,
    // the opener receives its path.
    item("mnhelpindex")->trigger();
    EXPECT_TRUE(opener.opened.isEmpty());
    ASSERT_TRUE(writeBytes(folder.path("help_veldo.pdf"), "%PDF-1.4\n"));
    item("mnhelpindex")->trigger();
    EXPECT_EQ(opener.opened, QStringList{folder.path("help_veldo.pdf")});
    EXPECT_TRUE(prompts.messages.isEmpty());

    // Version and about each add one message, in this order.
    item("mnversion")->trigger();
    item("mnabout")->trigger();
    EXPECT_EQ(prompts.messages,
              (QStringList{"Oscivane VELDO V2.5 Rev2025-03-13",
                           "Oscivane VELDO\r\nV2.5 Rev2025-03-13\r\nDesigned By Quorvantex SA[Nordavien]"}));
}

TEST_F(MenuWindow, ThePanelsCloseButtonsHideThemAndLoadRecordedOpensTheSavedDataPage)
{
    // Each panel opened the way a user opens it.
    struct Panel {
        const QWidget* panel;
        QPushButton* close;
        std::function<void()> open;
    };
    const QWidget& select = MainWindowTestAccess::frameSelect(*window);
    const QWidget& flash = MainWindowTestAccess::flashPanel(*window);
    const QWidget& report = MainWindowTestAccess::reportPanel(*window);
    // Each panel is paired with its close button and the way a user opens it. The flash panel
    // needs the password answer queued first.
    const Panel panels[] = {
        {&select, control<QPushButton>(select, "cmd_close_frame2"), [&] { item("mn_pixelsets")->trigger(); }},
        {&flash, control<QPushButton>(flash, "cmd_closeflashmenu"),
         [&] {
             prompts.inputs = {"Tulip5082"};
             item("mnfactory_param")->trigger();
         }},
        {&report, control<QPushButton>(report, "Cmd_closereport"),
         [&] { control<QPushButton>(*window, "cmdreport")->click(); }},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.panel->objectName().toStdString());
        p.open();
        ASSERT_FALSE(p.panel->isHidden());
        p.close->click();
        EXPECT_TRUE(p.panel->isHidden());
    }
    // The load-recording button on the group panel opens the saved-data page once.
    control<QPushButton>(MainWindowTestAccess::frameGroup(*window), "cmd_load_recording")->click();
    EXPECT_EQ(pages.savedData, 1);
}

TEST_F(MenuWindow, TheWindowWithItsMenusIsRendered)
{
    window->resize(1024, 768);
    keepShot(*window, QStringLiteral("main_menus_window.png"));
    // Each menu as it would drop down, side by side.
    QList<QImage> menus;
    // Each menu is polished and sized before grabbing, so the image shows its laid-out items.
    for (const char* name : {"mntools", "mnadvan", "mnwellcal", "mnlightcal", "mntempcal", "mn_fac", "mnhelp"}) {
        auto* menu = window->findChild<QMenu*>(QLatin1String(name));
        ASSERT_NE(menu, nullptr) << name;
        menu->ensurePolished();
        menu->adjustSize();
        menus << menu->grab().toImage();
        // The drop-down shows its items: more than the one colour of its background.
        const QImage& drawn = menus.last();
        ASSERT_FALSE(drawn.isNull()) << name;
        bool inked = false;
        // A menu counts as inked as soon as any pixel differs from the top-left one; both loops
        // stop at the first such pixel.
        for (int y = 0; y < drawn.height() && !inked; ++y)
            for (int x = 0; x < drawn.width() && !inked; ++x)
                inked = drawn.pixel(x, y) != drawn.pixel(0, 0);
        EXPECT_TRUE(inked) << name;
    }
    int width = 0;
    int height = 0;
    for (const QImage& m : menus) {
        // Menus sit side by side with an 8-pixel gap, and the sheet is as tall as the tallest; the
        // grey fill shows in the gaps.
        width += m.width() + 8;
        height = std::max(height, m.height());
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::gray);
    QPainter painter(&sheet);
    int x = 0;
    for (const QImage& m : menus) {
        painter.drawImage(x, 0, m);
        x += m.width() + 8;
    }
    painter.end();
    keepShot(sheet, QStringLiteral("main_menus.png"));
}

} // namespace
