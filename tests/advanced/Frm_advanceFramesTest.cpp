/*
 * Exercises the advanced page's full-frame button, its video loop, the console transmit and the
 * rendering of a frame, all over the scripted line of a DevicePageRig. The rig's fake clock calls
 * onTick at each pause the page makes, and pumpCount tells which pause it is. That lets a test
 * click, untick or close the page in the middle of an exchange and then check what reached the
 * line. Dummy mode produces frames with nothing written, while a scripted silence keeps a frame
 * exchange waiting.
 */
#include "AdvancedPageTestAccess.h"
#include "DevicePageRig.h"
#include "link/Bytes.h"
#include "core/Globals.h"
#include "support/Controls.h"
#include "support/Shots.h"
#include "ui/PictureBox.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

// The page's full frame, video and console buttons.
namespace {

// The loop stops when the box is unticked during the second pause. Two pauses give 200 ms here, in
// line with the closing test's 300 ms for three.
TEST(Frm_advanceFrames, VideoRunsUntilTheBoxIsUnticked)
{
    DevicePageRig p;
    Frm_advance& page = *p.page;
    QCheckBox* video = control<QCheckBox>(page, "chk_video");
    QPushButton* fullFrame = control<QPushButton>(page, "Command_fullframe");
    // In dummy mode the frames come without the port, which is why the written bytes stay empty.
    p.s.comm.setDummyMode(true);
    video->click();
    EXPECT_EQ(fullFrame->text(), "Video_frame");
    QString captionDuring;
    p.s.clock.onTick = [&] {
        // The second pause falls inside the loop, so the caption read here is the one shown while
        // video runs.
        if (p.s.clock.pumpCount() == 2) {
            captionDuring = fullFrame->text();
            video->click(); // the box's own handler puts the caption back
        }
    };
    fullFrame->click();
    EXPECT_EQ(captionDuring, "Video=ON");
    EXPECT_EQ(fullFrame->text(), "Full_frame");
    EXPECT_EQ(p.s.clock.elapsedMs(), 200);
    EXPECT_TRUE(p.s.line.written.isEmpty());
    // The frame run leaves these values in the line and program boxes.
    EXPECT_EQ(control<QLineEdit>(page, "txt_lines")->text(), "143");
    EXPECT_EQ(control<QLineEdit>(page, "txtprogram")->text(), "+");
}

// A click during a frame's exchange waits for the video's pause: the query
// goes out whole between two frame requests, and its answer shows.
TEST(Frm_advanceFrames, GetSnDuringVideoIsSentBetweenTwoFrames)
{
    DevicePageRig p;
    Frm_advance& page = *p.page;
    const QByteArray request = bytes({0xFF, 'C', 0, '+', 0x68});
    const QByteArray query = frameBytes('N', 0, 0);
    QCheckBox* video = control<QCheckBox>(page, "chk_video");
    video->setChecked(true);
    // The first frame request gets no answer, so its exchange waits, and pauses run while it does.
    p.s.line.scriptSilence(); // the first frame never comes
    p.s.line.script(bytes({0, 0, 12})); // the serial number
    bool clicked = false;
    QByteArray writtenAtClick;
    p.s.clock.onTick = [&] {
        // The click happens only once the whole frame request is on the line, so any query it
        // sends would have to cut into that exchange.
        if (!clicked && p.s.line.written == request) {
            clicked = true;
            control<QPushButton>(page, "cmdsn")->click();
            writtenAtClick = p.s.line.written;
        }
        // Once the second request is out, unticking ends the loop after that frame, so the written
        // bytes are request, query, request.
        if (p.s.line.written.count(request) == 2)
            video->setChecked(false);
    };
    control<QPushButton>(page, "Command_fullframe")->click();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(writtenAtClick, request); // nothing cut into the frame's exchange
    EXPECT_EQ(p.s.line.written, request + query + request);
    EXPECT_EQ(control<QLineEdit>(page, "txt_status")->text(), "Serial Number = SN12");
}

TEST(Frm_advanceFrames, ClosingThePageEndsTheVideoLoop)
{
    DevicePageRig p;
    p.page->show();
    p.s.comm.setDummyMode(true);
    control<QCheckBox>(*p.page, "chk_video")->setChecked(true);
    p.s.clock.onTick = [&] {
        // p.page is a guarded pointer, so the check stops a close on a page that is already gone.
        if (p.s.clock.pumpCount() == 3 && p.page)
            p.page->close();
    };
    control<QPushButton>(*p.page, "Command_fullframe")->click();
    EXPECT_EQ(p.s.clock.elapsedMs(), 300); // three frames, three pauses, none after the close
    // The page lives on until the posted close event and the deferred deletes are delivered.
    ASSERT_FALSE(p.page.isNull());
    QCoreApplication::sendPostedEvents();
    deliverDeletes();
    EXPECT_TRUE(p.page.isNull());
}

TEST(Frm_advanceFrames, ConsoleTableInTheReplyBox)
{
    DevicePageRig p;
    Frm_advance& page = *p.page;
    // The line is set to one byte per command, and the seven scripted bytes are the reply to the
    // single command sent.
    p.s.line.bytesPerCommand = 1;
    control<QLineEdit>(page, "txt_lines")->setText("2");
    control<QLineEdit>(page, "txt_pix")->setText("3");
    control<QLineEdit>(page, "txtprogram")->setText("7");
    // With three pixels per row, the seven bytes print as "1;2;3;", "4;5;6;" and "7;". The row
    // count stays at the two lines from the box.
    p.s.line.script(bytes({1, 2, 3, 4, 5, 6, 7}));
    control<QPushButton>(page, "cmd_transmit")->click();
    // Only the program box's text goes out.
    EXPECT_EQ(p.s.line.written, "7");
    EXPECT_EQ(control<QPlainTextEdit>(page, "txt_in")->toPlainText(), "1;2;3;\n4;5;6;\n7;\n");
    EXPECT_EQ(control<QLabel>(page, "lbl_lenrx")->text(), "LEN(Rx) = 7");
    EXPECT_EQ(AdvancedPageTestAccess::frameGeometry(page).frameLineCount, 2);
}

// A frame with its cross on the page, exported as BMP; both looked at.
TEST(Frm_advanceFrames, RendersAFrameWithItsCross)
{
    DevicePageRig p;
    Frm_advance& page = *p.page;
    page.resize(1280, 800);
    page.show();
    p.s.comm.setDummyMode(true);
    control<QCheckBox>(page, "chk_cross")->setChecked(true);
    control<QCheckBox>(page, "chk_exportbmp")->setChecked(true);
    control<QLineEdit>(page, "txt_cam")->setText("2");
    control<QPushButton>(page, "Command_fullframe")->click();
    const QDir exports(p.s.folder.path("bmp_exp"));
    const QStringList saved = exports.entryList({"c2_*.bmp"});
    ASSERT_EQ(saved.size(), 1);
    // The name starts "c2_" from the camera box. The fake clock's time makes the rest fixed.
    EXPECT_EQ(saved.first(), "c2_20260314092653.bmp");
    const QImage bmp(exports.filePath(saved.first()));
    // The exported BMP has the size of the image on the Picact canvas.
    EXPECT_EQ(bmp.size(), control<PictureBox>(page, "Picact")->canvas().image().size());

    const QImage shot = page.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1280, 800));
    // Both images are kept on disk so they can be looked at.
    keepShot(shot, "Frm_advance_frame.png");
    keepShot(bmp, "Frm_advance_export.png");
}

} // namespace
