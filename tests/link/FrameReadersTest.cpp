/*
 * Drives ReadCameraFrame and the three acquisitions against a ScriptedLink that replays scripted
 * replies, then checks the console labels, the bytes written, the FrameImage cells and what the
 * RecordingFrameView was asked to show. The fixture sets up camera 3 with 35 lines by 46 pixels.
 * read() builds a fresh main-window FrameWindow on every call, over the boxes, the image, the view
 * and windowWork's stop token. So a test that edits the boxes or asks windowWork to stop before
 * calling read() sees that change. A full reply for this geometry is 35 × 46 pixel bytes plus one
 * check byte, which makes 1611.
 */
#include "FrameReplyBytes.h"
#include "ScriptedLink.h"
#include "core/LongWork.h"
#include "link/frames/FrameAcquisition.h"
#include "link/frames/FrameReaders.h"
#include "link/frames/FrameRunReaders.h"

#include <gtest/gtest.h>

// The general reader and the acquisitions on a scripted line, on virtual time.
namespace {

// A full-mode request for camera 3, dereferenced at once, so the tests rely on makeFrameRequest
// giving a frame for these values; it is five bytes on the wire, which is why five writes are
// expected.
const CommandFrame kRequest3Full = *makeFrameRequest(3, kFrameModeFull);

class FrameReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The port must be connected before any read; tests that need it closed close it
        // afterwards.
        s.connect();
        // Lines and pixels come as text, as the window's boxes hold them; 35 × 46 = 1610 pixel
        // bytes.
        boxes.txt_cam = "3";
        boxes.txt_lines = "35";
        boxes.txt_pix = "46";
    }
    FrameRead read(const CommandFrame& request, int drawFlag = kDrawFrame)
    {
        // Rebuilt per call so it picks up whatever the test has just put in the boxes or
        // windowWork.
        FrameWindow window = mainWindowFrames(boxes, image, view, windowWork.token());
        return ReadCameraFrame(s.ctx, window, request, drawFlag);
    }

    ScriptedLink s;
    CameraBoxes boxes;
    FrameImage image;
    RecordingFrameView view;
    LongWork windowWork; // the main window's: a stop asked of it keeps frames undrawn
};

TEST_F(FrameReadersTest, AGoodFrameIsSummedUpDumpedPlacedAndDrawn)
{
    // No per-line check bytes (the 0), so the reply is 1610 pixel bytes and one closing check
    // byte.
    const QByteArray reply = fullFrameReply(35, 46, 0, patternValue);
    s.line.script(reply);
    // Preset to red so the test can see that a good read leaves the label's colour alone.
    s.console.setLenRx("Len(Rx) = 0", Qt::red); // the main window's reader keeps the label's colour

    const FrameRead r = read(kRequest3Full);

    EXPECT_EQ(r.outcome, FrameReadOutcome::Read);
    EXPECT_TRUE(r.receipt.good());
    // The last byte is the check; for a good frame the computed value and the received byte agree,
    // so both slots show it.
    const int check = static_cast<quint8>(reply.back());
    EXPECT_EQ(s.console.lenRx(), QString("LEN(Rx) = 1611/1611 CRC: calc=%1(byteinput=%1)").arg(check));
    EXPECT_EQ(s.console.lenRxColour(), QColor(Qt::red));
    // The request went out one byte per write after a flush.
    EXPECT_EQ(s.line.written, kRequest3Full.toByteArray());
    EXPECT_EQ(s.line.writes.size(), 5u);
    EXPECT_EQ(s.line.purges, 1);
    EXPECT_TRUE(s.console.commText().startsWith(QString("%1;%2;").arg(patternValue(0, 1)).arg(patternValue(0, 2))));
    // The text closes with the check byte on a line of its own.
    EXPECT_TRUE(s.console.commText().endsWith(QString("\r\n%1;\r\n").arg(check)));
    EXPECT_EQ(image.cell(3, 1, 45), patternValue(0, 1));
    EXPECT_EQ(image.cell(3, 35, 0), patternValue(34, 46));
    EXPECT_EQ(view.shown, (std::vector<RecordingFrameView::Shown>{{3, 35, 46}}));
    // Whole chunks of 32 and no idle poll: 1611 bytes in 51 reads.
    EXPECT_EQ(s.line.reads, 51);
}

TEST_F(FrameReadersTest, DrawingNeedsTheFlagNoStopAndAFullWindowMode)
{
    struct Case {
        const char* name;
        char mode;
        int drawFlag;
        bool abort;
        bool drawn;
    };
    // Only the first and last cases draw: a zero flag, a stop on the window's work or the 'A' mode
    // each leave the frame undrawn, while '-' still draws.
    const Case cases[] = {
        {"asked", '+', kDrawFrame, false, true},
        {"flag 0", '+', 0, false, false},
        {"stop requested", '+', kDrawFrame, true, false},
        {"every fifth", 'A', kDrawFrame, false, false},
        {"half size", '-', kDrawFrame, false, true},
    };
    for (const Case& c : cases) {
        view.shown.clear();
        // windowWork outlives the loop, so each case sets or clears the stop itself.
        c.abort ? windowWork.requestStop() : windowWork.clearStop();
        // The same full 35 × 46 reply serves every mode; only placement and drawing are checked
        // here.
        s.line.script(fullFrameReply(35, 46, 0, patternValue));
        const FrameRead r = read(*makeFrameRequest(3, c.mode), c.drawFlag);
        EXPECT_EQ(r.drawn, c.drawn) << c.name;
        EXPECT_EQ(view.shown.size(), c.drawn ? 1u : 0u) << c.name;
        EXPECT_TRUE(image.cell(3, 1, 41)) << c.name; // placed all the same
    }
}

TEST_F(FrameReadersTest, SilenceEmptiesTheRectangleAndSaysSo)
{
    // One cell inside the 35 × 46 rectangle and one in row 36, just outside it.
    image.set(3, 1, 45, 7);
    image.set(3, 36, 0, 7);
    s.line.scriptSilence();
    const FrameRead r = read(kRequest3Full, 0);
    // With nothing received the summary shows 0 of the 1611 bytes, a computed check of 0 and −1
    // for the missing check byte.
    EXPECT_EQ(s.console.lenRx(), "LEN(Rx) = 0/1611 CRC: calc=0(byteinput=-1)");
    EXPECT_FALSE(image.cell(3, 1, 45));
    // Emptying stops at the rectangle's edge.
    EXPECT_EQ(image.cell(3, 36, 0), 7);
    EXPECT_EQ(s.line.reads, 10); // ten empty reads before giving up
    EXPECT_FALSE(r.receipt.good());
}

TEST_F(FrameReadersTest, AShortFrameIsShownAndPlacedAsFarAsItCame)
{
    const QByteArray reply = fullFrameReply(35, 46, 0, patternValue);
    // Only the first 100 bytes arrive.
    s.line.script(reply.left(100));
    read(kRequest3Full);
    EXPECT_TRUE(s.console.lenRx().startsWith("LEN(Rx) = 100/1611 CRC: calc="));
    EXPECT_EQ(image.cell(3, 3, 38), patternValue(2, 8)); // byte 100: line 2, pixel 8
    EXPECT_FALSE(image.cell(3, 3, 37));
    // A short frame is still shown.
    EXPECT_EQ(view.shown.size(), 1u);
}

TEST_F(FrameReadersTest, NothingIsSentWithoutAnOpenPort)
{
    // Closed before the read, so no byte may go out.
    s.comm.markPortClosed();
    image.set(3, 1, 45, 7);
    const FrameRead r = read(kRequest3Full);
    EXPECT_EQ(r.outcome, FrameReadOutcome::PortClosed);
    EXPECT_EQ(s.console.status(), "COMPORT not opened. Click Connect");
    EXPECT_EQ(s.console.lenRx(), "Reading...");
    EXPECT_TRUE(s.line.written.isEmpty());
    // The preset cell survives: unlike silence, a closed port leaves the rectangle untouched.
    EXPECT_EQ(image.cell(3, 1, 45), 7);
}

TEST_F(FrameReadersTest, APortClosedWhileSendingEndsTheReadAtOnce)
{
    s.line.script(fullFrameReply(35, 46, 0, patternValue));
    // The clock ticks between the request's byte writes; closing after the second byte means the
    // third never goes out and nothing is read.
    s.clock.onTick = [this] {
        if (s.line.written.size() == 2)
            s.comm.markPortClosed();
    };
    const FrameRead r = read(kRequest3Full);
    EXPECT_EQ(r.outcome, FrameReadOutcome::ClosedSending);
    EXPECT_EQ(s.line.written, kRequest3Full.toByteArray().left(2));
    EXPECT_EQ(s.line.reads, 0);
    EXPECT_EQ(s.console.lenRx(), "Reading...");
    EXPECT_FALSE(image.cell(3, 1, 45));
}

TEST_F(FrameReadersTest, AGeometryOutsideTheBufferSendsNothingAndSaysWhy)
{
    struct Case {
        QString cam, lines, pix;
        const char* status;
    };
    // Lines are capped at 192 and pixels at 193, text that is not a number counts as 0, and this
    // reader accepts cameras 0 to 6.
    const Case cases[] = {
        {"3", "193", "46", "Frame not read: lines must be 1 to 192, not 193"},
        {"3", "35", "500", "Frame not read: pixels must be 1 to 193, not 500"},
        {"3", "x", "46", "Frame not read: lines must be 1 to 192, not 0"},
        {"9", "35", "46", "Frame not read: camera must be 0 to 6, not 9"},
    };
    for (const Case& c : cases) {
        boxes.txt_cam = c.cam;
        boxes.txt_lines = c.lines;
        boxes.txt_pix = c.pix;
        const FrameRead r = read(kRequest3Full);
        EXPECT_EQ(r.outcome, FrameReadOutcome::BadSetup);
        EXPECT_EQ(s.console.status(), c.status);
        // The label is reset to its idle text and never reaches "Reading...".
        EXPECT_EQ(s.console.lenRx(), "Len(Rx) = 0");
    }
    EXPECT_TRUE(s.line.written.isEmpty());
    EXPECT_TRUE(view.shown.empty());
}

TEST_F(FrameReadersTest, AcquisitionsWriteTheBoxesAndAskForTheirMode)
{
    struct Case {
        const char* name;
        std::function<FrameRead(LinkContext&, FrameWindow&)> acquire;
        char mode;
        bool drawn;
    };
    const Case cases[] = {
        {"camera frame, no drawing", [](LinkContext& c, FrameWindow& w) { return AcquireCameraFrame(c, w, 0); }, '+',
         false},
        {"camera frame, drawn", [](LinkContext& c, FrameWindow& w) { return AcquireCameraFrame(c, w, kDrawFrame); },
         '+', true},
        {"calibration frame", AcquireCalibrationFrame, '+', true},
        {"autocalibration frame", AcquireAutoCalibrationFrame, 'A', false},
    };
    for (const Case& c : cases) {
        ScriptedLink link;
        link.connect();
        CameraBoxes b; // design values: 1..183 by 0..143
        b.txt_cam = "3";
        RecordingFrameView v;
        FrameWindow window = mainWindowFrames(b, image, v, windowWork.token());
        // The autocalibration reply is 30 × 36 + 2 = 1082 filler bytes closed by a check byte,
        // 1083 in all; the full reply is 183 × 144 + 1 = 26353.
        link.line.script(c.mode == 'A' ? closedByCheckByte(QByteArray(30 * 36 + 2, '\x11'))
                                       : fullFrameReply(183, 144, 0, patternValue));
        c.acquire(link.ctx, window);
        // Every acquisition writes its own geometry and mode letter into the boxes, over the
        // design values.
        EXPECT_EQ(b.txt_lines, "183") << c.name;
        EXPECT_EQ(b.txt_pix, "144") << c.name;
        EXPECT_EQ(b.txtprogram, QString(QLatin1Char(c.mode))) << c.name;
        EXPECT_EQ(link.line.written, makeFrameRequest(3, c.mode)->toByteArray()) << c.name;
        EXPECT_TRUE(link.console.lenRx().startsWith(c.mode == 'A' ? "LEN(Rx) = 1083/1083" : "LEN(Rx) = 26353/26353"))
            << c.name;
        EXPECT_EQ(v.shown.size(), c.drawn ? 1u : 0u) << c.name;
    }
}

TEST_F(FrameReadersTest, DummyFramesAreRandomZeroToHundredAndAlwaysDrawn)
{
    // In dummy mode nothing goes on the line, and the frame is made up instead.
    s.comm.setDummyMode(true);
    boxes.txt_xini = "10";
    boxes.txt_xfin = "19"; // L 10
    boxes.txt_yini = "0";
    boxes.txt_yfin = "7";  // P 8
    // Cells one row and one column past the rectangle, to show that only the rectangle is filled.
    image.set(3, 11, 0, 200);
    image.set(3, 1, 8, 200);
    FrameWindow window = mainWindowFrames(boxes, image, view, windowWork.token());
    AcquireAutoCalibrationFrame(s.ctx, window); // "A" too: full, not sampled, and drawn

    EXPECT_TRUE(s.line.written.isEmpty());
    EXPECT_EQ(boxes.txtprogram, "A");
    // Drawn even though 'A' would not be drawn from the line.
    EXPECT_EQ(view.shown, (std::vector<RecordingFrameView::Shown>{{3, 10, 8}}));
    int total = 0;
    for (int x = 1; x <= 10; ++x)
        for (int y = 0; y < 8; ++y) {
            const auto v = image.cell(3, x, y);
            ASSERT_TRUE(v) << x << "," << y;
            EXPECT_LE(*v, 100);
            total += *v;
        }
    // Guards against a rectangle that is filled with all zeros.
    EXPECT_GT(total, 0);
    EXPECT_EQ(image.cell(3, 11, 0), 200); // outside the rectangle
    EXPECT_EQ(image.cell(3, 1, 8), 200);

    // A window the buffer cannot hold is refused here too.
    boxes.txt_xfin = "300";
    EXPECT_EQ(AcquireCalibrationFrame(s.ctx, window).outcome, FrameReadOutcome::BadSetup);
    EXPECT_EQ(s.console.status(), "Frame not read: lines must be 1 to 192, not 291");
    // Still the one earlier draw; the refused read showed nothing.
    EXPECT_EQ(view.shown.size(), 1u);
}

} // namespace
