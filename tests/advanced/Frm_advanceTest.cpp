/*
 * Tests the advanced page window: what loading puts in its boxes and LED list, how the dummy,
 * video, grid and selection controls respond, how it lays out at several sizes, and how closing
 * and the factory item hide and bring back its panel. Each test builds a Page fixture, finds
 * controls by object name through control<T>, and reads private state through
 * AdvancedPageTestAccess. The RecordingPageHost stands in for the main window: it hands the page a
 * plate format and counts each request to show the main window, so tests can check how often the
 * page gave control back.
 */
#include "support/StageHolders.h"
#include "AdvancedPageTestAccess.h"
#include "DevicePageRig.h"
#include "RecordingPageHost.h"
#include "support/Controls.h"
#include "support/FakeClock.h"
#include "support/PortlessComm.h"
#include "support/ScriptedPrompts.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"
#include "advanced/panels/Frm_advance.h"
#include "advanced/panels/SelectionIndicator.h"
#include "core/Globals.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// The advanced page window: loading, its small controls and leaving.
namespace {

using Access = AdvancedPageTestAccess;

// Members are built in declaration order, and several take earlier ones, so reordering them would
// hand a later member an unbuilt one.
struct Page {
    // The generation is stored before the page is made because loading reads it: generation 2
    // shows camera speed 8, generation 1 shows 7.
    explicit Page(int generation = 2, QString format = QStringLiteral("w96f"))
    {
        globals.hardwareGeneration = generation;
        host.format = std::move(format);
        // The page is made last, in the body, once every member it is given already exists.
        page = std::make_unique<Frm_advance>(
            AdvanceContext{globals, folder.folder(), clock, prompts, comm, stage.owner(), host});
    }
    TempProgramFolder folder;
    Globals globals;
    FakeClock clock;
    // Built from folder and clock, so both must stay declared above comm.
    ModCOMM comm = portlessComm(folder.folder(), clock);
    ScriptedPrompts prompts;
    // Takes globals, comm, clock and prompts, all declared above it.
    StandaloneStageOwner stage{globals, comm, clock, prompts};
    RecordingPageHost host;
    std::unique_ptr<Frm_advance> page;
};

TEST(Frm_advance, LoadingFillsTheLedListAndTheCameraSpeed)
{
    Page second(2);
    const QComboBox* ledPower = control<QComboBox>(*second.page, "txt_led");
    QStringList items;
    for (int i = 0; i < ledPower->count(); ++i)
        items << ledPower->itemText(i);
    // Loading fills the LED power list with the sixteen levels 0 to 15.
    EXPECT_EQ(items, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14",
                                  "15"}));
    EXPECT_EQ(ledPower->currentText(), "3");
    EXPECT_EQ(control<QLineEdit>(*second.page, "txt_speed")->text(), "8");
    // The page's stored box values agree with the shown text after loading.
    EXPECT_EQ(Access::boxes(*second.page).txt_speed, "8");
    // A temporary generation-1 page, checked and dropped in one line.
    EXPECT_EQ(control<QLineEdit>(*Page(1).page, "txt_speed")->text(), "7");

    Frm_advance& p = *second.page;
    EXPECT_EQ(p.windowTitle(), "Acquisition Page");
    EXPECT_EQ(control<QGroupBox>(p, "frame_advanced")->title(), "Advanced parameters");
    const auto box = [&p](const char* name) { return control<QLineEdit>(p, name)->text(); };
    EXPECT_EQ(box("txt_cam"), "0");
    EXPECT_EQ(box("txt_lines"), "35");
    EXPECT_EQ(box("txt_pix"), "46");
    EXPECT_EQ(box("txt_crc"), "0");
    EXPECT_EQ(box("txt_xfin"), "142");
    EXPECT_EQ(box("txt_yini"), "1");
    EXPECT_EQ(box("txt_blue"), "0");
    EXPECT_EQ(box("txtcom"), "3");
    EXPECT_EQ(box("txt_timepass"), "00:00");
    EXPECT_EQ(control<QPushButton>(p, "Command_fullframe")->text(), "Full_frame");
}

TEST(Frm_advance, DummyBoxSetsTheSharedFlag)
{
    DevicePageRig p; // the flag lives with the serial module
    QCheckBox* dummy = control<QCheckBox>(*p.page, "chkdummy");
    // Each click toggles the mode on the comm module, not on the page.
    dummy->click();
    EXPECT_TRUE(p.s.comm.dummyMode());
    dummy->click();
    EXPECT_FALSE(p.s.comm.dummyMode());
}

TEST(Frm_advance, TwoClicksOnTheSelectionPanelReturnToPlainSelection)
{
    Page p;
    const SelectionIndicator* indicator = control<SelectionIndicator>(*p.page, "Shape_circle_selection");
    // The fill at load is kept so the round trip can be checked against it.
    const PictureCanvas::FillStyle atLoad = indicator->fill();
    QFrame* panel = control<QFrame>(*p.page, "Frame8");
    // The first click sets selection mode 2 and changes the indicator's fill; the second click
    // restores mode 0 and the fill seen at load.
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(Access::selectionMode(*p.page), 2);
    EXPECT_NE(indicator->fill(), atLoad);
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(Access::selectionMode(*p.page), 0);
    EXPECT_EQ(indicator->fill(), atLoad);
}

// A press on the indicator reaches its panel as a press on the panel does.
TEST(Frm_advance, TwoMouseClicksOnFrame8ReturnToPlainSelection)
{
    Page p;
    // Shown before the presses are sent to its child widgets.
    p.page->show();
    SelectionIndicator* indicator = control<SelectionIndicator>(*p.page, "Shape_circle_selection");
    const PictureCanvas::FillStyle atLoad = indicator->fill();
    struct Click {
        QWidget* target;
        int mode;
    };
    // The first press goes to the indicator and gives mode 2; the second goes to the frame and
    // gives mode 0. The fill equals its load value only in mode 0.
    for (const Click c : {Click{indicator, 2}, Click{control<QFrame>(*p.page, "Frame8"), 0}}) {
        // A lone press with no release, sent straight to the target with sendEvent.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), c.target->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c.target, &press);
        EXPECT_EQ(Access::selectionMode(*p.page), c.mode);
        EXPECT_EQ(indicator->fill() == atLoad, c.mode == 0);
    }
}

// The layout in pixels: Picact inside frame_main, the panel under the menu bar.
TEST(Frm_advance, SmallWindowsAreLaidOutAs640By480)
{
    struct Case {
        QSize size;
        QRect picact;
        QRect frameAdvanced; // without the menu bar's height
    };
    // A 1000 by 300 window gets the same geometry as 640 by 480, so the layout never shrinks below
    // that size. The 1280 by 800 case roughly doubles each value, for example Picact's width goes
    // from 317 to 634.
    const Case cases[] = {{QSize(1000, 300), QRect(89, 4, 317, 262), QRect(464, 55, 130, 336)},
                          {QSize(640, 480), QRect(89, 4, 317, 262), QRect(464, 55, 130, 336)},
                          {QSize(1280, 800), QRect(178, 7, 634, 438), QRect(928, 92, 259, 560)}};
    for (const Case& c : cases) {
        Page p;
        p.page->resize(c.size);
        p.page->show();
        // The window keeps the size asked for, even where the layout is clamped.
        EXPECT_EQ(p.page->size(), c.size);
        EXPECT_EQ(control<PictureBox>(*p.page, "Picact")->geometry(), c.picact) << c.size.width();
        // "Close" is tall enough to read; the panel starts below it and ends where laid out.
        const QPushButton* closeButton = control<QPushButton>(*p.page, "cmd_menu");
        const QRect close = closeButton->geometry();
        EXPECT_GE(close.height(), closeButton->fontMetrics().height());
        // The case rectangles leave out the menu bar, so they are shifted down by its height.
        const QRect laid = c.frameAdvanced.translated(0, control<QMenuBar>(*p.page, "menuBar")->height());
        QRect expected = laid;
        // If the Close button reaches lower than the laid-out top, the panel starts 2 pixels below
        // the button's bottom instead.
        expected.setTop(std::max(laid.top(), close.bottom() + 2));
        EXPECT_EQ(control<QGroupBox>(*p.page, "frame_advanced")->geometry(), expected) << c.size.width();
        // Any push below Close must cost less than a tenth of the height. In the 640 by 480 case
        // the laid height is 336, so the panel must stay taller than 302.
        EXPECT_GT(expected.height(), laid.height() * 9 / 10);
    }
}

TEST(Frm_advance, VideoBoxSwitchesTheCaptionAndMakesTheExportFolderOnlyWhenAsked)
{
    Page p;
    const QString exportFolder = p.folder.path("bmp_exp");
    QCheckBox* video = control<QCheckBox>(*p.page, "chk_video");
    const QPushButton* fullFrame = control<QPushButton>(*p.page, "Command_fullframe");
    // With the export box unchecked, the first click only switches the caption to Video_frame and
    // makes no folder.
    video->click();
    EXPECT_EQ(fullFrame->text(), "Video_frame");
    EXPECT_FALSE(QDir(exportFolder).exists());
    control<QCheckBox>(*p.page, "chk_exportbmp")->setChecked(true);
    // With the export box checked, the second click restores Full_frame and creates bmp_exp in the
    // program folder.
    video->click();
    EXPECT_EQ(fullFrame->text(), "Full_frame");
    EXPECT_TRUE(QDir(exportFolder).exists());
}

TEST(Frm_advance, GridButtonReadsTheMainWindowsFormat)
{
    Page p(2, "w96f");
    QPushButton* grid = control<QPushButton>(*p.page, "cmdset");
    // The first click turns the grid on; the frame pixel count, 46, follows from the format the
    // host returns.
    grid->click();
    EXPECT_EQ(grid->text(), "setON");
    EXPECT_EQ(Access::frameGeometry(*p.page).framePixelCount, 46);
    const PictureCanvas& canvas = control<PictureBox>(*p.page, "Picact")->canvas();
    // The canvas point (46, 17), mapped to image pixels, is drawn pure blue once the grid is on.
    const QPointF corner = canvas.toPixel(46, 17);
    EXPECT_EQ(canvas.image().pixelColor(corner.toPoint()), QColor(0, 0, 255));
    grid->click();
    EXPECT_EQ(grid->text(), "setOFF");
}

TEST(Frm_advance, CloseKeepsThePageAndTheFactoryItemBringsThePanelBack)
{
    Page p;
    p.page->show();
    QPushButton* close = control<QPushButton>(*p.page, "cmd_menu");
    const QGroupBox* panel = control<QGroupBox>(*p.page, "frame_advanced");
    // Close asks the host to show the main window once and hides the panel, while the page itself
    // stays visible.
    close->click();
    EXPECT_EQ(p.host.mainShown, 1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(p.page->isVisible());

    // The page's own item: wrong, then right password.
    p.prompts.inputs = {"tulip5082", "Tulip5082"};
    QAction* factoryItem = control<QAction>(*p.page, "mnadvanced");
    factoryItem->trigger();
    EXPECT_EQ(p.prompts.messages, QStringList{"Wrong password"});
    EXPECT_FALSE(panel->isVisible());
    factoryItem->trigger();
    EXPECT_TRUE(panel->isVisible());

    // The main window's item on a page still loaded.
    close->click();
    // showPage on a page already loaded brings the panel back as well.
    p.page->showPage();
    EXPECT_TRUE(panel->isVisible());

    p.page->close();
    // Three requests in all: one for each of the two Close clicks and one for closing the window.
    EXPECT_EQ(p.host.mainShown, 3);
}

// The page as it looks, at its design size and at its minimum.
TEST(Frm_advance, RendersOffscreen)
{
    for (QSize size : {QSize(1280, 800), QSize(640, 480)}) {
        Page p;
        p.page->resize(size);
        p.page->show();
        control<QPushButton>(*p.page, "cmdset")->click();
        QCoreApplication::sendPostedEvents(); // the panel's rows settle to the page's text size
        const QImage image = p.page->grab().toImage();
        EXPECT_EQ(image.size(), size);
        // Same Picact widths as the layout test: 634 at 1280 wide and 317 at 640 wide.
        EXPECT_EQ(control<PictureBox>(*p.page, "Picact")->geometry().width(), size.width() == 1280 ? 634 : 317);
        // Saved only when a shot folder is set, under a name that carries the size.
        keepShot(image, QStringLiteral("Frm_advance_%1x%2.png").arg(size.width()).arg(size.height()));
    }
}

} // namespace
