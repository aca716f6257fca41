// A light pulse lasts what was asked, timed from what the instrument received:
// started by hand with the stage regulated, Timer3 counts its seconds as a
// real timer would on the fake clock; during a run, the run's evaluations
// switch it off at the first one after its end.
#include "ProgramRunRig.h"

#include "support/ReceivedLightPulse.h"
#include "support/TimerOnFakeClock.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>

namespace {

class LightPulseLength : public ProgramRunRig {
protected:
    // The Temperature box ticked, regulation toward 20 confirmed.
    void regulate()
    {
        prompts.answers.push_back(PromptAnswer::Yes);
        control<QCheckBox>(window(), "chk_temp").click();
        ASSERT_TRUE(control<QTimer>(window(), "Timer3").isActive());
    }
    // "LightPulse" for one minute at power 2.
    void pulseOneMinute()
    {
        control<QLineEdit>(window(), "txt_pulseon").setText(QStringLiteral("1"));
        control<QPushButton>(window(), "cmd_light").click();
    }
    qint64 receiptMs(size_t index)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   sim.receiptTimes().at(index).time_since_epoch())
            .count();
    }
};

TEST_F(LightPulseLength, AHandPulseWithTheStageRegulatedLastsItsMinute)
{
    startProgram();
    TimerOnFakeClock timer3(clock, control<QTimer>(window(), "Timer3"));
    regulate();
    timer3.runUntil(clock.elapsedMs() + 5000);
    const auto first = static_cast<size_t>(sim.totalCommandCount());
    pulseOneMinute();
    timer3.runUntil(clock.elapsedMs() + 150'000, [&] { return receivedLightPulse(sim, first).ended(); });

    const ReceivedLightPulse pulse = receivedLightPulse(sim, first);
    ASSERT_TRUE(pulse.beganMs.has_value());
    ASSERT_TRUE(pulse.ended()) << "still on after 150 s";
    EXPECT_NEAR(pulse.lengthMs(), 60'000, 1000);
    // Regulation kept its second too: a step's read every tick.
    EXPECT_TRUE(control<QTimer>(window(), "Timer3").isActive());
    EXPECT_EQ(control<QCheckBox>(window(), "Chk_lenabled").text(), "Pulse");
}

TEST_F(LightPulseLength, AHandPulseDuringARunEndsAtTheFirstEvaluationAfterItsMinute)
{
    startProgram();
    regulate();
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("pulsed"));
    TimerOnFakeClock timer2(clock, control<QTimer>(window(), "Timer2"));
    timer2.runUntil(clock.elapsedMs() + 10'000);
    ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive());

    const auto first = static_cast<size_t>(sim.totalCommandCount());
    const qint64 clickedMs = clock.elapsedMs();
    pulseOneMinute();
    timer2.runUntil(clock.elapsedMs() + 150'000, [&] { return receivedLightPulse(sim, first).ended(); });

    const ReceivedLightPulse pulse = receivedLightPulse(sim, first);
    ASSERT_TRUE(pulse.beganMs.has_value());
    ASSERT_TRUE(pulse.ended()) << "still on after 150 s";
    // Each evaluation sends the light; the one that switches it off is the
    // first at or after the minute, so it ends within one evaluation's step.
    const std::vector<SimCommand> all = sim.receivedCommands();
    qint64 previousMs = *pulse.beganMs;
    for (size_t i = first; i < all.size(); ++i) {
        if (all[i].letter == 'T' && all[i].a == 15 && receiptMs(i) < *pulse.endedMs)
            previousMs = receiptMs(i);
    }
    const qint64 step = *pulse.endedMs - previousMs;
    EXPECT_GE(*pulse.endedMs - clickedMs, 60'000 - 500);
    EXPECT_LE(*pulse.endedMs - clickedMs, 60'000 + step + 500);
    EXPECT_LT(step, 5000);
}

} // namespace
