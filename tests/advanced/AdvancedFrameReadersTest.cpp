/*
 * Checks the advanced page's frame readers against the simulated instrument and a scripted line.
 * It checks the received-length label's text and colour, the byte dump written to the console,
 * where each byte lands in FrameImage, and that the frame is drawn on the page's picture. The
 * fixture aims camera 1 at a 35 by 46 window and fills the page's boxes to match. A scripted test
 * shows the label going black while reading and red for a short frame.
 */
#include "link/FrameReplyBytes.h"
#include "link/ScriptedLink.h"
#include "support/SimulatedLink.h"
#include "advanced/AdvancedFrameReaders.h"
#include "lib/SensorImage.h"
#include "picture/FramePicture.h"

#include <gtest/gtest.h>

// The advanced page's frame readers, against the simulated instrument and on
// a scripted line, drawn on the page's own picture.
namespace {

class AdvancedFrameSimTest : public SimulatedLinkTest<> {
protected:
    void SetUp() override
    {
        SimulatedLinkTest::SetUp();
        // Camera 1 looks at lines 0..34 and pixels 40..85 (L 35, P 46), lit by LED 210 (lines 0..14, pixels 47..70).
        sim.updateState([](InstrumentState& s) {
            s.camera.cameras[1] = {15, 23, 7, 0, 34, 40, 85};
            s.ledPower[210] = 6;
        });
        // The link is opened at 1000000 baud before the boxes are set.
        connect(lineSettingsText(1000000));
        boxes.txt_cam = "1";
        boxes.txt_xini = "0";
        boxes.txt_xfin = "34";
        boxes.txt_yini = "40";
        boxes.txt_yfin = "85";
        boxes.txt_lines = "35";
        boxes.txt_pix = "46";
    }
    // Samples the canvas at the centre of cell (x, y), given in the picture's scale units.
    QColor cellColour(int x, int y) const
    {
        const QPointF p = canvas.toPixel(x + 0.5, y + 0.5);
        return canvas.pixel(int(p.x()), int(p.y()));
    }

    CameraBoxes boxes = CameraBoxes::advancedPage();
    QString txt_crc = "0";
    FrameImage image;
    PictureCanvas canvas{340, 450};
    FramePicture picture{canvas, boxes, image};
    AdvancedFramePage page{boxes, txt_crc, image, picture};
};

TEST_F(AdvancedFrameSimTest, LineCheckBytesWidenEachLineAndShowAsZeroInTheDump)
{
    sim.updateState([](InstrumentState& s) { s.frames.lineCheckBytes = 1; });
    txt_crc = "1";
    const SensorImage sensor(sim.state(), 1, 0);

    const FrameRead r = ReadCameraFrameAdvanced(ctx, page, *makeFrameRequest(1, kFrameModeFull));

    ASSERT_TRUE(r.receipt.good());
    EXPECT_TRUE(console.lenRx().startsWith("LEN(Rx) = 1646/1646 CRC: calc="));
    EXPECT_EQ(console.lenRxColour(), QColor(Qt::black));
    const QStringList dumpLines = console.commText().split("\r\n");
    // The dump's 36 rows each end with CR LF, so splitting leaves an empty piece after the last
    // one.
    ASSERT_EQ(dumpLines.size(), 37); // lines 0 to 35 and the end after the last
    const QStringList line0 = dumpLines[0].split(';');
    // There are 47 values per line, each followed by ';', so the split yields 48 pieces.
    ASSERT_EQ(line0.size(), 48);
    EXPECT_EQ(line0[46], "0"); // the 47th value: the line's check byte
    EXPECT_EQ(line0[0].toInt(), sensor.grey(0, 40));
    // Line i is stored at x = i + 1 with its pixels reversed: pixel 1, sensor pixel 40, goes to y
    // = 45, and pixel 46 goes to y = 0.
    for (int i = 0; i < 35; ++i)
        for (int p = 1; p <= 46; ++p)
            ASSERT_EQ(image.grey(1, i + 1, 46 - p), sensor.grey(i, 40 + p - 1)) << i << "," << p;
    EXPECT_EQ(cellColour(1, 0), QColor(image.grey(1, 1, 0), image.grey(1, 1, 0), image.grey(1, 1, 0)));
}

TEST_F(AdvancedFrameSimTest, AWrongCheckByteTurnsTheLabelRedAndTheFrameIsStillPlacedAndDrawn)
{
    // Only the first frame command gets a garbled check byte.
    sim.setFault(Fault::garbledCheckByte('C').only(1));
    // Blue is a background that no drawn grey can match, so any change shows the frame was drawn.
    canvas.filledBox(0, 0, 340, 450, Qt::blue);
    const FrameRead r = ReadCameraFrameAdvanced(ctx, page, *makeFrameRequest(1, kFrameModeFull));
    EXPECT_TRUE(r.receipt.complete());
    EXPECT_FALSE(r.receipt.checkHolds());
    EXPECT_EQ(console.lenRxColour(), QColor(Qt::red));
    // The last line is still stored even though the check failed.
    EXPECT_TRUE(image.cell(1, 35, 0));
    EXPECT_TRUE(r.drawn);
    EXPECT_NE(cellColour(10, 10), QColor(Qt::blue));
}

TEST_F(AdvancedFrameSimTest, EveryFifthFramesAreDrawnOnThisPageEmptyCellsBlack)
{
    const SensorImage sensor(sim.state(), 1, 0);
    const FrameRead r = AcquireAutoCalibrationFrameAdvanced(ctx, page);
    ASSERT_TRUE(r.receipt.good());
    EXPECT_EQ(boxes.txtprogram, "A");
    EXPECT_EQ(r.receipt.bytes.size(), 80);
    EXPECT_TRUE(r.drawn);
    // A sample of the lit area, and its unsampled neighbour drawn black.
    const int sampled = sensor.grey(5, 40 + 10 - 1); // row 1, sample 2
    ASSERT_GT(sampled, 0);
    EXPECT_EQ(cellColour(6, 36), QColor(sampled, sampled, sampled));
    EXPECT_EQ(cellColour(6, 35), QColor(Qt::black));
}

TEST(AdvancedFrameReaders, TheLabelIsBlackWhileReadingAndRedForAShortFrameWithARightCheck)
{
    ScriptedLink s;
    s.connect();
    CameraBoxes boxes = CameraBoxes::advancedPage();
    boxes.txt_cam = "0";
    boxes.txt_lines = "35";
    boxes.txt_pix = "46";
    const QString crc = "0";
    FrameImage image;
    RecordingFrameView view;
    const AdvancedFramePage page{boxes, crc, image, view};
    // The label starts red so the test can see it turn black once reading begins.
    s.console.setLenRx("LEN(Rx) = 3/3", Qt::red);
    QList<QColor> readingColours;
    s.clock.onTick = [&] {
        if (s.console.lenRx() == "Reading...")
            readingColours << s.console.lenRxColour();
    };
    // 35 × 46 + 1 = 1611 bytes are expected. Cutting the frame to 1609 bytes and adding a right
    // check byte delivers 1610, which is short but has a valid check.
    s.line.script(closedByCheckByte(fullFrameReply(35, 46, 0, patternValue).left(1609)));

    ReadCameraFrameAdvanced(s.ctx, page, *makeFrameRequest(0, kFrameModeFull));

    ASSERT_FALSE(readingColours.isEmpty());
    EXPECT_EQ(readingColours.front(), QColor(Qt::black));
    EXPECT_TRUE(s.console.lenRx().startsWith("LEN(Rx) = 1610/1611"));
    EXPECT_EQ(s.console.lenRxColour(), QColor(Qt::red));
    // The short frame is still shown, once.
    EXPECT_EQ(view.shown.size(), 1u);

    // With the port closed, the reader only posts the status text.
    s.comm.markPortClosed();
    ReadCameraFrameAdvanced(s.ctx, page, *makeFrameRequest(0, kFrameModeFull));
    EXPECT_EQ(s.console.status(), "COMPORT not opened. Click Connect");
}

} // namespace
