// A run's start cut short, through the whole program against the simulated
// instrument: STOP or a lost port in the lighting round, the instrument
// hanging up in the middle of the start's first camera reply, and an
// instrument that answers a camera command only when it comes again, during
// which the program is asked to end.
#include "ProgramRunRig.h"

#include "lib/Fault.h"
#include "link/frames/FrameTransfer.h"
#include "link/protocol/SendSteps.h"
#include "support/IdleCost.h"
#include "support/LogCapture.h"
#include "ui/PictureBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace {

class RunStartCutShort : public ProgramRunRig {
protected:
    QPushButton& play() { return control<QPushButton>(window(), "cmdPlay"); }

    // The pixels of the lighting round's progress bar on Picrealtime.
    int progressPixels()
    {
        const QImage& image = control<PictureBox>(window(), "Picrealtime").canvas().image();
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                blue += image.pixelColor(x, y) == QColor(0, 0, 255) ? 1 : 0;
        return blue;
    }

    // The autocalibration's percentage in the status line; none while it shows another text.
    std::optional<double> roundPercent()
    {
        static const QRegularExpression shown(QStringLiteral("^Autocalibration status = (\\d+)%$"));
        const QRegularExpressionMatch m = shown.match(status());
        return m.hasMatch() ? std::optional<double>(m.captured(1).toDouble()) : std::nullopt;
    }
};

// How the lighting round is cut short.
struct RoundCut {
    const char* name;
    bool portLost; // else STOP
};

class ProgressAfterACutRound : public RunStartCutShort, public ::testing::WithParamInterface<RoundCut> {};

// The bar stood at a quarter to a third of its length when the round was cut
// short: the stopped start shows it empty, as a run that begins does.
TEST_P(ProgressAfterACutRound, TheBarIsEmpty)
{
    startProgram();
    int drawnAtCut = 0;
    bool cut = false;
    clock.onTick = [&] {
        if (cut || roundPercent().value_or(0) < 25)
            return;
        cut = true;
        drawnAtCut = progressPixels();
        if (GetParam().portLost)
            sim.hangUp();
        else
            play().click();
    };
    confirmRun(QStringLiteral("5"), QStringLiteral("cut"));
    clock.onTick = nullptr;
    ASSERT_TRUE(cut) << "the round never reached a quarter";
    idleFor(100);

    EXPECT_GT(drawnAtCut, 0) << "no bar was drawn by then";
    EXPECT_EQ(progressPixels(), 0);
    EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    EXPECT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Idle));
    if (GetParam().portLost) {
        EXPECT_EQ(status(), kPortLostText);
        EXPECT_EQ(prompts.messages, QStringList{kPortNotOpenText});
        prompts.messages.clear();
    } else {
        EXPECT_EQ(status(), "Run stopped");
    }
}

const RoundCut kRoundCuts[] = {{"Stop", false}, {"PortLost", true}};

INSTANTIATE_TEST_SUITE_P(RunStartCutShort, ProgressAfterACutRound, ::testing::ValuesIn(kRoundCuts),
                         [](const ::testing::TestParamInfo<RoundCut>& c) { return std::string(c.param.name); });

// The instrument hangs up halfway through its reply to the start's first
// camera command: the run ends there, the user is told once, and nothing
// more is read from the lost port.
TEST_F(RunStartCutShort, AHangUpMidReplyIsToldOnceAndNothingIsReadAfter)
{
    startProgram();
    LogCapture trace(QStringLiteral("veldo.link=true"));
    qsizetype linesAtLoss = -1;
    const int watch = program->comm().watchPortInUse([&](PortInUseChange change) {
        if (change == PortInUseChange::Lost)
            linesAtLoss = trace.lines().size();
    });
    sim.setFault(Fault::hangUpMidReply('C'));
    confirmRun(QStringLiteral("5"), QStringLiteral("hungup"));
    idleFor(300);
    program->comm().unwatchPortInUse(watch);

    ASSERT_EQ(sim.faultCount(FaultKind::HangUpMidReply, 'C'), 1);
    ASSERT_GE(linesAtLoss, 0) << "the loss was never seen";
    const QStringList afterLoss = trace.lines().mid(linesAtLoss);
    for (const QString& line : afterLoss) {
        EXPECT_FALSE(line.contains(QStringLiteral("no reply")) || line.contains(QStringLiteral("cut short")))
            << "read after the loss: " << line.toStdString();
    }
    EXPECT_EQ(prompts.messages, QStringList{kPortNotOpenText});
    prompts.messages.clear();
    EXPECT_EQ(status(), kPortLostText);
    EXPECT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Idle));
    EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    EXPECT_EQ(play().text(), "Play");
}

// An instrument that answers a camera command only when it comes again: the
// status line counts from the first unanswered command of the start on, and
// the program asked to end while a frame goes unanswered ends promptly with
// the drives off.
TEST_F(RunStartCutShort, AnInstrumentThatAnswersOnlyRepetitionsIsCountedAndEndingIsPrompt)
{
    startProgram();
    QStringList shown;
    QObject::connect(&control<QLineEdit>(window(), "txt_status"), &QLineEdit::textChanged,
                     [&](const QString& text) { shown << text; });
    sim.setFault(Fault::noAnswerOnFirstAttempt('C').only(1)); // the start's first camera command
    confirmRun(QStringLiteral("5"), QStringLiteral("repeated"));
    ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << status().toStdString();
    ASSERT_EQ(sim.faultCount(FaultKind::NoAnswerOnFirstAttempt), 1);
    const QStringList noAnswer = shown.filter(QStringLiteral("No answer"));
    ASSERT_FALSE(noAnswer.isEmpty());
    EXPECT_EQ(noAnswer.first(), "No answer from the instrument (0 of 21)");
    for (const QString& text : noAnswer)
        EXPECT_TRUE(text.endsWith(QStringLiteral(" of 21)"))) << text.toStdString();

    // Every frame request goes unanswered at first; the end is asked for inside one.
    sim.setFault(Fault::noAnswerOnFirstAttempt('C'));
    const size_t atSignal = [&] {
        size_t at = 0;
        QElapsedTimer ending;
        clock.onTick = [&] {
            if (at > 0 || !program->comm().guard().busy())
                return;
            at = size_t(sim.totalCommandCount());
            ending.start();
            std::raise(SIGTERM);
            QCoreApplication::processEvents(); // the signal's notifier asks the window to close
        };
        for (int tick = 0; tick < 5 && at == 0; ++tick) {
            clock.advance(200);
            fireTimer(window(), "Timer2");
        }
        clock.onTick = nullptr;
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(window().isVisible());
        // The port's waits for a reply are real time, not the clock's: the
        // closing waits out no reply's time-out.
        EXPECT_LT(ending.elapsed(), 2500) << "real milliseconds from the signal to the program's end";
        return at;
    }();
    ASSERT_GT(atSignal, 0u);

    EXPECT_FALSE(program->comm().portOpen());
    // After the frame request that was going out: the closing's commands.
    std::vector<ProgramSentCommand> sent = commandsSince(atSignal);
    std::erase_if(sent, [](const ProgramSentCommand& c) { return c.letter == 'C' && c.b == kFrameModeFull; });
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(std::vector<ProgramSentCommand>(sent.begin(), sent.begin() + 3),
              (std::vector<ProgramSentCommand>{{'T', 1, 0}, {'T', 2, 0}, {'T', 15, 0}}));
    EXPECT_EQ(sent.back(), (ProgramSentCommand{'C', 6, 0}));
    EXPECT_EQ(sim.state().stage.drive, 0);
    prompts.messages.clear();
}

} // namespace
