/*
 * Exercises the main window's pixel-set panel on a synthetic camera frame that holds a bright
 * disc. Each test builds a fresh window, opens the panel from its menu item, and clicks the frame
 * picture with mouse events sent straight to the picture box. It then checks the panel's centre
 * and label, the files the window writes into the fixture folder, the prompts it raises and the
 * colour drawn on the canvas. The window's context, the globals, the folder and the scripted
 * prompts come from MainWindowParts, so file paths and answers are read from there.
 */
#include "NoInstrument.h"
#include "acquisition/panels/Frm_acquire.h"
#include "plate/panels/Frame_select.h"
#include "projects/panels/Frame_project.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowParts.h"
#include "support/MainWindowTestAccess.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

// The main window's pixel-set panel on a frame of its own buffer.
namespace {

// SetUp always leaves the disc frame on screen, so a test that needs the plate layout instead must
// pick a plate format first.
struct SelectWindow : ::testing::Test, MainWindowParts {
    void SetUp() override
    {
        window = std::make_unique<Frm_acquire>(context());
        showDiscFrame();
    }

    // A frame of the default window with a bright disc around pixel 90, line 70.
    void showDiscFrame()
    {
        // A pixel within 20 of (90, 70) reads 200 and any other pixel reads 20 + (7x + 3y) mod 9,
        // which stays in 20..28. For example, (120, 70) lies 30 away from the centre, so it is
        // background.
        MainWindowTestAccess::showCameraFrame(
            *window, [](int x, int y) { return std::hypot(x - 90, y - 70) <= 20 ? 200 : 20 + (x * 7 + y * 3) % 9; });
    }
    void openPanel() { menuItem("mn_pixelsets")->trigger(); }

    // A mouse event on the frame picture at a point of its logical units.
    void mouse(QEvent::Type type, Qt::MouseButton button, double x, double y)
    {
        // Logical frame units are turned into picture pixels here, so the tests can aim at frame
        // pixels whatever the picture's size.
        const QPointF pos = control<PictureBox>(*window, "Picact")->canvas().toPixel(x, y);
        // Only the press carries the button in its button state; the release reports no buttons
        // held, as after a real release.
        QMouseEvent event(type, pos, control<PictureBox>(*window, "Picact")->mapToGlobal(pos), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        // The event is delivered synchronously, so a test can check the panel's result right after
        // click returns.
        QApplication::sendEvent(control<PictureBox>(*window, "Picact"), &event);
    }
    void click(double x, double y)
    {
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, x, y);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, x, y);
    }
    QAction* menuItem(const char* name) { return window->findChild<QAction*>(QLatin1String(name)); }
    // The reference is const, so the tests only read the panel's selection; its controls are
    // reached by name through control.
    const Frame_select& selectPanel() { return MainWindowTestAccess::frameSelect(*window); }
    // A control of the pixel-set panel by its name.
    template <class T>
    T* selectControl(const char* name)
    {
        return control<T>(selectPanel(), name);
    }

    std::unique_ptr<Frm_acquire> window;
};

TEST_F(SelectWindow, ThePanelIsShownFromTheMenuAndHiddenByX)
{
    EXPECT_TRUE(selectPanel().isHidden());
    EXPECT_EQ(selectPanel().title(), "Select");
    // The letter combo (A..H) and the number combo (1..12) name the set's files, e.g. C and 7 give
    // the suffix C7 below.
    EXPECT_EQ(selectControl<QComboBox>("cmb_set1")->count(), 8);
    EXPECT_EQ(selectControl<QComboBox>("cmb_set1")->currentText(), "A");
    EXPECT_EQ(selectControl<QComboBox>("cmb_set1")->itemText(7), "H");
    EXPECT_EQ(selectControl<QComboBox>("cmb_set2")->count(), 12);
    EXPECT_EQ(selectControl<QComboBox>("cmb_set2")->currentText(), "1");
    EXPECT_EQ(selectControl<QComboBox>("cmb_set2")->itemText(11), "12");
    EXPECT_EQ(selectControl<QPushButton>("cmd_set_select")->text(), "set");
    EXPECT_EQ(selectControl<QPushButton>("cmd_applyset")->text(), "Apply to all");
    EXPECT_EQ(selectControl<QPushButton>("cmd_reset_set")->text(), "Reset all");

    // The assertion stops the test before a missing menu item could be dereferenced.
    ASSERT_NE(menuItem("mn_pixelsets"), nullptr);
    menuItem("mn_pixelsets")->trigger();
    EXPECT_FALSE(selectPanel().isHidden());
    selectControl<QPushButton>("cmd_close_frame2")->click();
    EXPECT_TRUE(selectPanel().isHidden());
}

TEST_F(SelectWindow, AClickPicksTheCentreAndSetBuildsTheSetAroundIt)
{
    openPanel();
    // The group table is copied so the check below can show that the click left it unchanged.
    const auto groupsBefore = globals.groups.wellGroup;
    click(90.5, 70.5);
    ASSERT_TRUE(selectPanel().selection.centre.has_value());
    EXPECT_EQ(*selectPanel().selection.centre, (FramePoint{90, 70}));
    EXPECT_EQ(selectControl<QLabel>("lbl_setcentre")->text(), "x=90 y=70");
    EXPECT_EQ(globals.groups.wellGroup, groupsBefore); // the click grouped no wells

    selectControl<QComboBox>("cmb_set1")->setCurrentText("C");
    selectControl<QComboBox>("cmb_set2")->setCurrentText("7");
    selectControl<QPushButton>("cmd_set_select")->click();

    EXPECT_TRUE(QFileInfo::exists(folder.path("w96f_c0__C7.dat")));
    const QString full = QString::fromLatin1(fileBytes(folder.path("w96f_c0full__C7.dat")));
    EXPECT_TRUE(full.contains("\r\n70,90,1\r\n"));
    EXPECT_TRUE(full.contains("\r\n70,120,0\r\n"));
    // The set's fill is drawn in blue over the disc.
    const QPointF centre = control<PictureBox>(*window, "Picact")->canvas().toPixel(90.5, 70.5);
    EXPECT_EQ(control<PictureBox>(*window, "Picact")->canvas().pixel(int(centre.x()), int(centre.y())), QColor(Qt::blue));
}

TEST_F(SelectWindow, SetNeedsACentreAndACameraWithAFrame)
{
    openPanel();
    selectControl<QPushButton>("cmd_set_select")->click();
    EXPECT_EQ(control<QLineEdit>(*window, "txt_status")->text(), "Click the centre of the set on the frame");
    click(90.5, 70.5);
    // With a centre taken, camera 7 is refused as outside 0..6, and no file is written for the
    // default set A1.
    MainWindowTestAccess::putCameraNumber(*window, "7");
    selectControl<QPushButton>("cmd_set_select")->click();
    EXPECT_EQ(control<QLineEdit>(*window, "txt_status")->text(), "Camera 0 to 6");
    EXPECT_FALSE(QFileInfo::exists(folder.path("w96f_c0__A1.dat")));
}

TEST_F(SelectWindow, OnlyAClickOnAFrameSetsTheCentre)
{
    // Under a plate format the picture shows the plate, so this click finds no frame, and the
    // centre and its label stay empty.
    pickPlateFormat(*window, prompts, "w6");
    openPanel();
    click(50, 100);
    EXPECT_FALSE(selectPanel().selection.centre.has_value());
    EXPECT_TRUE(selectControl<QLabel>("lbl_setcentre")->text().isEmpty());

    showDiscFrame();
    click(90.5, 70.5);
    ASSERT_TRUE(selectPanel().selection.centre.has_value());
    EXPECT_EQ(*selectPanel().selection.centre, (FramePoint{90, 70}));

    // A plate drawn again: its clicks leave the centre as the frame gave it.
    pickPlateFormat(*window, prompts, "w24");
    click(20, 30);
    EXPECT_EQ(*selectPanel().selection.centre, (FramePoint{90, 70}));
}

// Over the plate layout no click could set a centre: the plate keeps its
// clicks while the panel is open, and the centre stays unset.
TEST_F(SelectWindow, ClicksGroupWellsOverThePlateLayoutWhileThePanelIsOpen)
{
    // A group is added and selected so that a plate click has a group to assign the well to.
    pickPlateFormat(*window, prompts, "w6");
    auto* groups = control<QListWidget>(MainWindowTestAccess::frameProject(*window), "combogrup");
    groups->addItem("001_one");
    groups->setCurrentRow(groups->count() - 1);
    openPanel();
    // With the panel open, the click still puts well 0 in group 1 and sets no centre; a second
    // click after closing leaves it in group 1.
    click(10, 10);
    EXPECT_EQ(globals.groups.wellGroup[0], 1);
    EXPECT_FALSE(selectPanel().selection.centre.has_value());
    selectControl<QPushButton>("cmd_close_frame2")->click();
    click(10, 10);
    EXPECT_EQ(globals.groups.wellGroup[0], 1);
}

TEST_F(SelectWindow, ApplyToAllWritesMaskZeroWithoutAPort)
{
    openPanel();
    click(90.5, 70.5);
    selectControl<QPushButton>("cmd_set_select")->click();
    // Two Yes answers are queued, one for each question that Apply to all asks.
    prompts.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    selectControl<QPushButton>("cmd_applyset")->click();
    EXPECT_EQ(prompts.questions.last(), "1 files integrated. Send to Flash?");
    // The channel count comes first and the not-sent report comes last.
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages.first().startsWith("Number of activated channels="));
    EXPECT_TRUE(selectPanel().selection.setPixelMask.enabled(0, 90, 70));
    EXPECT_TRUE(fileBytes(folder.path("flash0.dat")).contains("\r\n70,90,1\r\n"));
    // Nothing could be sent, and the user is told so.
    const QString notSent = "The pixel mask was not sent whole: 0 of 36 blocks went out. Send the mask again.";
    EXPECT_EQ(prompts.messages.last(), notSent);
    EXPECT_EQ(control<QLineEdit>(*window, "txt_status")->text(), notSent);

    // Reset asks one question and reports that one bin file and one well file were deleted.
    prompts.answers = {PromptAnswer::Yes};
    selectControl<QPushButton>("cmd_reset_set")->click();
    EXPECT_EQ(prompts.messages.last(), "1 bin files and 1well files deleted");
}

} // namespace
