#include "flash/PixelMaskUpload.h"
#include "lib/FrameParser.h"
#include "link/Bytes.h"
#include "plate/pixelsets/PixelMask.h"
#include "support/RecordingConsole.h"
#include "support/SimulatedLink.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <gtest/gtest.h>

// The mask upload against the simulated instrument, and how the instrument
// tells a block's data from commands.
namespace {

TEST(FrameParser, TheDataAfterAMaskBlockHeaderIsNoCommand)
{
    FrameParser parser;
    parser.setUnframedLetters({'F'});
    parser.setUnframedPayloads({{'F', [](const SimCommand& h) { return h.a <= 6 ? 96 : 0; }}});

    // Data that looks like a frame and like another header.
    QByteArray data(96, '\0');
    data.replace(10, 5, bytes({0xFF, 'N', 0, 0, 'N'}));
    data.replace(40, 3, bytes({'F', 0, 8}));
    const QByteArray header = bytes({'F', 0, 4});
    const QByteArray next = bytes({0xFF, 'N', 0, 0, 'N'});

    // The header is taken as soon as it is complete, its data when the last byte came.
    EXPECT_EQ(parser.feed(header + data.left(50)), (std::vector<SimCommand>{{'F', 0, 4, false}}));
    EXPECT_EQ(parser.feed(data.mid(50) + next),
              (std::vector<SimCommand>{{'F', 0, 4, false, data}, {'N', 0, 0}}));
    // A header naming no mask announces no data.
    EXPECT_EQ(parser.feed(bytes({'F', 0xF2, 4}) + next),
              (std::vector<SimCommand>{{'F', 0xF2, 4, false}, {'N', 0, 0}}));
    EXPECT_EQ(parser.takeRejected(), 0);
}

using PixelMaskSim = SimulatedLinkTest<FakeClock, RecordingConsole>;

// A disc on camera 2, and a byte pattern that holds 0xFF and "F" (0x46) in the data.
int fillDisc(PixelMask& mask)
{
    int enabled = 0;
    for (int line = 0; line < PixelMask::kSensorLines; ++line)
        for (int pixel = 0; pixel < PixelMask::kSensorPixels; ++pixel) {
            const bool on = std::hypot(pixel - 95, line - 70) < 30 || (line == 3 && pixel < 8)
                            || (line == 5 && (pixel == 1 || pixel == 2 || pixel == 6));
            mask.set(2, pixel, line, on);
            enabled += on ? 1 : 0;
        }
    return enabled;
}

void expectKeptAsSent(const SimPixelMasks& kept, const PixelMask& mask)
{
    for (int line = 0; line < SimPixelMasks::kLines; ++line)
        for (int pixel = 0; pixel < SimPixelMasks::kLineBytes * 8; ++pixel)
            ASSERT_EQ(kept.enabled(2, line, pixel), mask.enabled(2, pixel, line)) << line << "," << pixel;
}

TEST_F(PixelMaskSim, TheInstrumentKeepsTheMaskItWasSent)
{
    connect();
    PixelMask mask;
    const int enabled = fillDisc(mask);

    EXPECT_EQ(SendPixelMaskToFlash(ctx, mask, 2), 0);

    const SimPixelMasks kept = sim.state().pixelMasks;
    EXPECT_EQ(kept.blocksStored, 36);
    expectKeptAsSent(kept, mask);
    EXPECT_EQ(kept.enabledCount(0), 0);
    EXPECT_FALSE(kept.awaitedBlock.has_value());

    // 36 headers, each followed by its data; nothing else came in.
    std::vector<int> firstLines;
    for (const SimCommand& c : sim.receivedCommands()) {
        ASSERT_EQ(c.letter, 'F');
        ASSERT_FALSE(c.framed);
        ASSERT_EQ(c.a, 2);
        if (c.payload.isEmpty())
            firstLines.push_back(c.b);
        else
            EXPECT_EQ(c.payload, PixelMaskBlock(mask, 2, c.b));
    }
    ASSERT_EQ(firstLines.size(), 36u);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(firstLines[static_cast<size_t>(i)], 4 * i);
    EXPECT_EQ(sim.totalCommandCount(), 72);

    EXPECT_EQ(console.commText(), "rcv(140):70/70");
    EXPECT_TRUE(console.statuses.isEmpty());
    EXPECT_EQ(prompts.messages, QStringList({QStringLiteral("quantity activated=%1").arg(enabled)}));
}

// The header of the block at line 44 is answered only after the upload gave
// up: the instrument then waits for that block's data and would take the
// next upload's headers as them. The next upload gives it those data first:
// it stores the lines it should and takes headers as headers again.
TEST_F(PixelMaskSim, AfterALateAnswerTheNextUploadStoresEveryLineAsSent)
{
    // Longer than the ten reads of 500 ms an answer is waited for.
    constexpr int kLateMs = 6000;
    connect();
    PixelMask mask;
    const int enabled = fillDisc(mask);
    sim.setFault(Fault::lateReply(kLateMs, 'F').onArguments(2, 44).only(1));
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    EXPECT_EQ(SendPixelMaskToFlash(ctx, mask, 2), -1);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral(
                                    "The pixel mask was not sent whole: 11 of 36 blocks went out. Send the mask again.")});
    prompts.messages.clear();
    EXPECT_EQ(sim.state().pixelMasks.blocksStored, 11);
    // The late answer is on its way: the instrument waits for block 44's 96 bytes.
    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, kLateMs + 500 - sinceFirst.elapsed())));
    EXPECT_EQ(sim.state().pixelMasks.awaitedBlock, (SimPixelMasks::AwaitedBlock{2, 44}));
    sim.resetCounts();

    EXPECT_EQ(SendPixelMaskToFlash(ctx, mask, 2), 0);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("quantity activated=%1").arg(enabled)});
    const SimPixelMasks kept = sim.state().pixelMasks;
    EXPECT_FALSE(kept.awaitedBlock.has_value());
    expectKeptAsSent(kept, mask);
    // Block 44's data came first, then the 36 blocks, each header a header.
    const std::vector<SimCommand> received = sim.receivedCommands();
    ASSERT_EQ(received.size(), 1u + 72u);
    EXPECT_EQ(received[0], (SimCommand{'F', 2, 44, false, PixelMaskBlock(mask, 2, 44)}));
    for (size_t i = 1; i < received.size(); i += 2)
        EXPECT_EQ(received[i], (SimCommand{'F', 2, quint8(2 * (i - 1)), false})) << i;
}

// Every way an upload ends is told in one box once the transfer has let go of
// the link; an instrument that hangs up is told as a lost port, with the
// blocks that went out and that the mask goes again after Connect.
struct UploadEnd {
    const char* name; // of the test
    std::optional<Fault> fault; // on block 11's header
    qint16 result;
    const char* told; // %1: the pixels enabled
    const char* status;
    bool portOpenAfter;
};

void PrintTo(const UploadEnd& end, std::ostream* os) { *os << end.name; }

class PixelMaskUploadEnd : public PixelMaskSim, public ::testing::WithParamInterface<UploadEnd> {};

TEST_P(PixelMaskUploadEnd, IsToldOnceTheLinkIsFree)
{
    const UploadEnd& c = GetParam();
    connect();
    PixelMask mask;
    const int enabled = fillDisc(mask);
    sim.setFault(c.fault.value_or(Fault::none()));
    // The upload waits on virtual time: the instrument's thread is given the
    // real time to drop the line once that header has come, as a port's real
    // waits give it.
    const int header44 = 2 * 11 + 1;
    clock.onTick = [&] {
        if (!c.portOpenAfter && sim.totalCommandCount() >= header44)
            sim.waitForCommandCount(header44, 2000);
    };
    QStringList whileBox;
    prompts.whileShown = [&](const QString& text) {
        whileBox << text;
        EXPECT_FALSE(comm.guard().held()) << "the box holds no link";
    };
    EXPECT_EQ(SendPixelMaskToFlash(ctx, mask, 2), c.result);
    prompts.whileShown = nullptr;
    clock.onTick = nullptr;
    const QString told = c.result == 0 ? QString::fromLatin1(c.told).arg(enabled) : QString::fromLatin1(c.told);
    EXPECT_EQ(whileBox, QStringList{told}) << whileBox.join('|').toStdString();
    EXPECT_EQ(prompts.messages, QStringList{told});
    EXPECT_EQ(console.statuses.isEmpty() ? QString() : console.status(), QLatin1String(c.status));
    EXPECT_EQ(comm.portOpen(), c.portOpenAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PixelMaskUploadEnd,
    ::testing::Values(
        UploadEnd{"ToItsEnd", std::nullopt, 0, "quantity activated=%1", "", true},
        UploadEnd{"AnAnswerThatNeverCame", Fault::silent('F').onArguments(2, 44), -1,
                  "The pixel mask was not sent whole: 11 of 36 blocks went out. Send the mask again.",
                  "The pixel mask was not sent whole: 11 of 36 blocks went out. Send the mask again.", true},
        UploadEnd{"AHangUp", Fault::hangUp('F').onArguments(2, 44), -1,
                  "Port lost. COMPORT closed\nThe pixel mask was not sent whole: 11 of 36 blocks went out.\n"
                  "Click Connect, then send the mask again.",
                  "Port lost. COMPORT closed", false}),
    [](const ::testing::TestParamInfo<UploadEnd>& end) { return std::string(end.param.name); });

} // namespace
