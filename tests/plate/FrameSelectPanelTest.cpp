// The pixel-set panel on its own: a picture box and a frame buffer of the
// test's, no window around it.
#include "picture/FramePicture.h"
#include "plate/panels/Frame_select.h"
#include "core/LongWork.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/RecordingConsole.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"
#include "ui/PictureBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Builds a 480 by 640 picture box and a FramePicture that draws the test's frame into it. It also
// builds a Frame_select panel that gets the folder, prompts, console, frame, camera text box and
// picture box, a callback recording each mask handed on, flashWork, and a callback telling whether
// a frame is shown.
struct SelectPanel : ::testing::Test {
    SelectPanel()
        : picture(nullptr, 480, 640),
          framePicture(picture.canvas(), boxes, frame),
          panel(FrameSelectContext{folder.folder(), prompts, console, frame, boxes.txt_cam, &picture,
                                   [this](PixelMask& mask) { sent.push_back(&mask); }, flashWork,
                                   [this] { return framePicture.showsFrame(); }})
    {
        // A bright disc around pixel 90, line 70 on camera 0.
        for (int x = 1; x <= 183; ++x)
            for (int y = 0; y < 144; ++y)
                frame.set(0, x, y, std::hypot(x - 90, y - 70) <= 20 ? 200 : 20);
        // The frame filled above is shown, so framePicture.showsFrame() is true and clicks reach
        // the panel.
        framePicture.showFrame(0, 183, 144);
    }

    // Maps a frame position to a widget position through the canvas. It then sends a left-button
    // press straight to the picture box, which is handled before sendEvent returns.
    void press(double x, double y)
    {
        const QPointF pos = picture.canvas().toPixel(x, y);
        QMouseEvent event(QEvent::MouseButtonPress, pos, picture.mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&picture, &event);
    }

    // Members are built in declaration order, so everything the constructor passes to panel,
    // flashWork included, is declared above it.
    TempProgramFolder folder;
    ScriptedPrompts prompts;
    RecordingConsole console;
    CameraBoxes boxes;
    FrameImage frame;
    PictureBox picture;
    FramePicture framePicture;
    std::vector<PixelMask*> sent;
    LongWork flashWork; // the link's: flash transfers and mask uploads one at a time
    Frame_select panel;
};

// A click before show() sets no centre. After show(), the press at 90.5, 70.5 is labelled with
// whole numbers, x=90 y=70.
TEST_F(SelectPanel, ClicksCountOnlyWhileThePanelIsShown)
{
    EXPECT_TRUE(panel.isHidden());
    press(90.5, 70.5);
    EXPECT_FALSE(panel.selection.centre.has_value());
    panel.show();
    press(90.5, 70.5);
    ASSERT_TRUE(panel.selection.centre.has_value());
    EXPECT_EQ(control<QLabel>(panel, "lbl_setcentre")->text(), "x=90 y=70");
    control<QPushButton>(panel, "cmd_close_frame2")->click();
    EXPECT_TRUE(panel.isHidden());
}

// Over the plate layout no click could set a centre: the plate keeps its
// clicks (a drag labels wells) while the panel is open.
TEST_F(SelectPanel, ThePlateKeepsItsClicksWhileNoFrameIsShown)
{
    // Counts presses the picture box passes on to the plate, as opposed to those the panel takes.
    int platePresses = 0;
    QObject::connect(&picture, &PictureBox::mousePressed, [&] { ++platePresses; });
    panel.show();
    press(90.5, 70.5);
    EXPECT_EQ(platePresses, 0) << "a click on the frame sets the centre only";
    ASSERT_TRUE(panel.selection.centre.has_value());
    panel.selection.centre.reset();

    // Clearing the canvas makes showsFrame() false, so the next press goes to the plate and sets
    // no centre.
    picture.canvas().clear(); // the plate layout is drawn in its place
    ASSERT_FALSE(framePicture.showsFrame());
    press(90.5, 70.5);
    EXPECT_EQ(platePresses, 1);
    EXPECT_FALSE(panel.selection.centre.has_value());

    framePicture.showFrame(0, 183, 144);
    press(90.5, 70.5);
    EXPECT_EQ(platePresses, 1);
    EXPECT_TRUE(panel.selection.centre.has_value());
}

// For each case the last status line names what is missing. No grid set file is written while
// anything is missing.
TEST_F(SelectPanel, SetTellsWhatIsMissingThenBuildsAndApplyHandsOnMaskZero)
{
    panel.show();
    struct Case {
        const char* camera;
        bool clicked;
        const char* status; // the last status line; nullptr: none shown
    };
    // The first case must come before any click, because a centre set by a later case stays for
    // the following ones.
    const Case cases[] = {
        {"0", false, "Click the centre of the set on the frame"},
        {"-1", true, "Camera 0 to 6"},
        {"7", true, "Camera 0 to 6"},
    };
    for (const Case& c : cases) {
        console.statuses.clear();
        boxes.txt_cam = QString::fromLatin1(c.camera);
        if (c.clicked)
            press(90.5, 70.5);
        control<QPushButton>(panel, "cmd_set_select")->click();
        ASSERT_FALSE(console.statuses.isEmpty()) << c.camera;
        EXPECT_EQ(console.statuses.last(), c.status) << c.camera;
    }
    EXPECT_FALSE(QFileInfo::exists(folder.path("w96f_c0__A1.dat")));

    boxes.txt_cam = "0";
    console.statuses.clear();
    control<QPushButton>(panel, "cmd_set_select")->click();
    EXPECT_TRUE(console.statuses.isEmpty());
    EXPECT_TRUE(fileBytes(folder.path("w96f_c0full__A1.dat")).contains("\r\n70,90,1\r\n"));

    prompts.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    control<QPushButton>(panel, "cmd_applyset")->click();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().startsWith("Number of activated channels=")) << prompts.messages.first().toStdString();
    EXPECT_EQ(sent.front(), &panel.selection.setPixelMask);
    EXPECT_TRUE(panel.selection.setPixelMask.enabled(0, 90, 70));
}

} // namespace
