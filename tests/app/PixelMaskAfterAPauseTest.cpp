// "Apply to all" of the main window's pixel-set panel against an instrument
// that pauses: the user is told how many blocks went out, and after the
// pause's late answer the next Apply stores the whole mask, no line wrong.
#include "ProgramRunRig.h"

#include "lib/Fault.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Longer than the ten reads of 500 ms the program waits for an answer.
constexpr int kLateMs = 6000;
const QString kNotSent11 =
    QStringLiteral("The pixel mask was not sent whole: 11 of 36 blocks went out. Send the mask again.");

class PixelMaskAfterAPause : public ProgramRunRig {
protected:
    // "Apply to all" with no pixel set saved: mask 0 all off goes to camera 0.
    QStringList applyToAll()
    {
        prompts.messages.clear();
        prompts.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
        control<QPushButton>(window(), "cmd_applyset").click();
        const QStringList shown = prompts.messages;
        prompts.messages.clear();
        prompts.questions.clear();
        return shown;
    }
    // Byte 0 of a mask line of camera 0 as the instrument keeps it.
    int storedByte(int line) { return sim.state().pixelMasks.bytes[0][static_cast<size_t>(line)][0]; }
};

TEST_F(PixelMaskAfterAPause, TheUserIsToldAndTheNextApplyStoresTheWholeMask)
{
    startProgram();
    // Every line of the instrument's mask enabled, so that a stored block shows.
    sim.updateState([](InstrumentState& s) {
        for (auto& line : s.pixelMasks.bytes[0])
            line.fill(0xFF);
    });
    // The header of the block at line 44 is answered only after a pause.
    sim.setFault(Fault::lateReply(kLateMs, 'F').onArguments(0, 44).only(1));
    window().findChild<QAction*>("mn_pixelsets")->trigger();

    QElapsedTimer sinceFirst;
    sinceFirst.start();
    EXPECT_EQ(applyToAll(), (QStringList{"Number of activated channels=0", kNotSent11}));
    EXPECT_EQ(status(), kNotSent11);
    EXPECT_EQ(storedByte(40), 0);    // blocks 0 to 40 went out
    EXPECT_EQ(storedByte(44), 0xFF); // not the block whose header went unanswered

    // The late answer comes in before the user applies again.
    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, kLateMs + 500 - sinceFirst.elapsed())));
    // The instrument waits for the data of the block it answered late.
    ASSERT_EQ(sim.state().pixelMasks.awaitedBlock, (SimPixelMasks::AwaitedBlock{0, 44}));
    const int storedBefore = sim.state().pixelMasks.blocksStored;
    const QStringList second = applyToAll();
    // It got them first, then the whole mask: every line as the mask has it.
    EXPECT_EQ(second, (QStringList{"Number of activated channels=0", "quantity activated=0"}));
    EXPECT_FALSE(sim.state().pixelMasks.awaitedBlock.has_value());
    EXPECT_EQ(sim.state().pixelMasks.blocksStored, storedBefore + 1 + 36);
    for (int line = 0; line < SimPixelMasks::kLines; ++line)
        EXPECT_EQ(sim.state().pixelMasks.bytes[0][static_cast<size_t>(line)],
                  (std::array<quint8, SimPixelMasks::kLineBytes>{}))
            << line;
}

} // namespace
