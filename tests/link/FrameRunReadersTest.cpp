/*
 * Tests ReadCameraFrameRaw and ReadCameraFrameCut, the run's readers. Each asks for a frame and
 * asks once more when the reply is short or fails its check byte, but not when the first try
 * brings nothing. The fixture uses a 10 × 6 window, so a sound reply is 61 bytes. Each case checks
 * the FrameText outcome and text, how many five-byte requests went out, and the colour the Len(Rx)
 * label ended with.
 */
#include "FrameReplyBytes.h"
#include "ScriptedLink.h"
#include "link/frames/FrameRunReaders.h"
#include "link/frames/FrameTransfer.h"

#include <gtest/gtest.h>

// The run's two-try readers on a scripted line, on virtual time.
namespace {

// Every try writes this same five-byte request, so counting requests is dividing the written bytes
// by 5.
const QByteArray kRequest2 = makeFrameRequest(2, kFrameModeFull)->toByteArray();

class FrameRunReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.connect();
        boxes.txt_lines = "10";
        boxes.txt_pix = "6";
    }
    static QByteArray wrongCheck(QByteArray reply)
    {
        // XOR with a non-zero mask always changes the byte, so the frame no longer matches its
        // check.
        reply.back() = static_cast<char>(reply.back() ^ 0x5A);
        return reply;
    }
    int requestsSent() const { return static_cast<int>(s.line.written.size() / 5); }

    ScriptedLink s;
    CameraBoxes boxes;
    // 10 × 6 pixel bytes plus the check byte.
    const QByteArray good = fullFrameReply(10, 6, 0, patternValue); // 61 bytes
};

TEST_F(FrameRunReadersTest, TwoTriesAtMost)
{
    struct Case {
        const char* name;
        std::vector<QByteArray> replies;
        FrameText::Outcome outcome;
        QByteArray text;
        int requests;
        QColor colour; // of the last summary
    };
    // Silence on the first try gives Empty with one request and a black label. Silence after a
    // short first try also gives Empty, but after two requests and with the label red.
    const Case cases[] = {
        {"good at once", {good}, FrameText::Outcome::Frame, good, 1, Qt::black},
        {"wrong check byte, then good", {wrongCheck(good), good}, FrameText::Outcome::Frame, good, 2, Qt::black},
        {"one byte short twice", {good.left(60), good.left(60)}, FrameText::Outcome::Error, "Error", 2,
         Qt::red},
        {"wrong check byte twice", {wrongCheck(good), wrongCheck(good)}, FrameText::Outcome::Error, "Error", 2,
         Qt::red},
        {"silence at first: no second try", {QByteArray()}, FrameText::Outcome::Empty, "", 1, Qt::black},
        {"short, then silence", {good.left(30), QByteArray()}, FrameText::Outcome::Empty, "", 2, Qt::red},
    };
    for (const Case& c : cases) {
        ScriptedLink link;
        link.connect();
        for (const QByteArray& r : c.replies)
            link.line.script(r);
        const FrameText t = ReadCameraFrameRaw(link.ctx, boxes, 2);
        EXPECT_EQ(t.outcome, c.outcome) << c.name;
        EXPECT_EQ(t.text(), c.text) << c.name;
        // Every outcome other than Frame counts as a failed sample, Empty included.
        EXPECT_EQ(t.failedSample(), c.outcome != FrameText::Outcome::Frame) << c.name;
        EXPECT_EQ(link.line.written, kRequest2.repeated(c.requests)) << c.name;
        EXPECT_EQ(link.console.lenRxColour(), c.colour) << c.name;
    }
}

// 59 bytes plus their own check make 60, one short of the expected 61.
TEST_F(FrameRunReadersTest, TheLabelShowsEachTrysSummaryColouredByTheCheckAlone)
{
    // A reply one byte short whose last byte happens to be the check of the
    // bytes before it: black although short.
    QByteArray shortButChecked = closedByCheckByte(good.left(59));
    s.line.script(shortButChecked);
    s.line.script(wrongCheck(good));
    QStringList summaries;
    QList<QColor> colours;
    // Records each new label text with its colour, so every try's summary can be inspected
    // afterwards.
    s.clock.onTick = [&] {
        if (summaries.isEmpty() || summaries.back() != s.console.lenRx()) {
            summaries << s.console.lenRx();
            colours << s.console.lenRxColour();
        }
    };
    EXPECT_EQ(ReadCameraFrameRaw(s.ctx, boxes, 2).text(), "Error");
    ASSERT_EQ(summaries.size(), 3);
    // The first try's summary reports the length as 60/61 but stays black, because the check
    // matches.
    EXPECT_EQ(summaries[1], QString("LEN(Rx) = 60/61 CRC: calc=%1(byteinput=%1)").arg(quint8(shortButChecked.back())));
    EXPECT_EQ(colours[1], QColor(Qt::black));
    EXPECT_EQ(colours[2], QColor(Qt::red));
    EXPECT_TRUE(summaries[2].startsWith("LEN(Rx) = 61/61 CRC: calc="));
}

TEST_F(FrameRunReadersTest, NothingIsSentInDummyModeWithoutAPortOrForABadGeometry)
{
    // Dummy mode gives Empty with no prompt and no bytes.
    s.comm.setDummyMode(true);
    EXPECT_EQ(ReadCameraFrameRaw(s.ctx, boxes, 2).outcome, FrameText::Outcome::Empty);
    EXPECT_TRUE(s.prompts.messages.isEmpty());

    s.comm.setDummyMode(false);
    s.comm.markPortClosed();
    // A closed port is reported through a prompt here, not only on the status line.
    EXPECT_EQ(ReadCameraFrameCut(s.ctx, boxes, {6, {{0, 10}}}, 2).outcome, FrameText::Outcome::Empty);
    EXPECT_EQ(s.prompts.messages, QStringList{"COMPORT not opened. Click Connect"});

    // Reopen the port so that the geometry checks below are the thing that refuses.
    s.comm.usePort(s.comm.commPort());
    boxes.txt_pix = "200";
    EXPECT_EQ(ReadCameraFrameRaw(s.ctx, boxes, 2).text(), "Error");
    EXPECT_EQ(s.console.status(), "Frame not read: pixels must be 1 to 193, not 200");
    // The run readers accept cameras 0 to 5, one fewer than the main window's reader.
    EXPECT_EQ(ReadCameraFrameRaw(s.ctx, {}, 8).text(), "Error");
    EXPECT_EQ(s.console.status(), "Frame not read: camera must be 0 to 5, not 8");
    // Camera 6 is no camera: no run reader asks it.
    EXPECT_EQ(ReadCameraFrameRaw(s.ctx, {}, 6).text(), "Error");
    EXPECT_EQ(s.console.status(), "Frame not read: camera must be 0 to 5, not 6");
    EXPECT_EQ(ReadCameraFrameCut(s.ctx, {}, {6, {{0, 10}}}, 6).text(), "Error");
    EXPECT_TRUE(s.line.written.isEmpty());
    // None of the refused reads touched the line, and the label shows its idle text.
    EXPECT_EQ(s.console.lenRx(), "Len(Rx) = 0");
}

TEST_F(FrameRunReadersTest, CutKeepsTheWellBytesOrAnswersErrorWhenTheTablesDoNotFit)
{
    // R = 6 bytes a line; two adjoining well columns over lines 2..6 and 6..9 of the window.
    const FrameCutLayout layout{6, {{2, 6}, {6, 9}}};
    s.line.script(good);
    const FrameText cut = ReadCameraFrameCut(s.ctx, boxes, layout, 2);
    EXPECT_EQ(cut.outcome, FrameText::Outcome::Frame);
    // 6 × (9 − 2) = 42 bytes, taken from the start of the reply.
    EXPECT_EQ(cut.bytes, good.left(6 * 7)); // R * (last end - first start)

    s.line.script(good);
    const FrameText beyond = ReadCameraFrameCut(s.ctx, boxes, {6, {{2, 6}, {6, 13}}}, 2);
    EXPECT_EQ(beyond.text(), "Error");
    // One request per call: the good frame behind the failed cut is not asked for a second time.
    EXPECT_EQ(requestsSent(), 2); // a good frame is not asked for again
}

} // namespace
