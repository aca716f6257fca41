// The trace of a long pre-heat, through the whole program against the
// simulated instrument on virtual time: Timer3's step shows "Setting Temp =
// ..." and its drive "heat_an:..." in turn once a second, and the status
// trace folds the two: each is traced once as it first comes, and once more
// with its count once another text follows, not 7,000 times an hour.
#include "ProgramStageRig.h"

#include "support/LogCapture.h"

#include <QComboBox>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class PreHeatTrace : public ProgramStageRig {};

TEST_F(PreHeatTrace, StatusesTakingTurnsAreTracedOnceAndCountedWhenTheyEnd)
{
    coolStage(); // unit 12's analog controller, far below 37: every step heats
    startProgram();
    const LogCapture log(QStringLiteral("veldo.core=true"));
    control<QComboBox>(window(), "txttemp").setEditText(QStringLiteral("37"));
    prompts.answers.push_back(PromptAnswer::Yes);
    tempBox().click();
    ASSERT_EQ(prompts.questions.takeLast(), "pre-heat/pre-cool to 37?");
    runTimers(5 * 60 * 1000);
    ASSERT_GT(sim.state().stage.drive, 0) << "still heating";
    const QStringList whileHeating = log.containing(QStringLiteral("Frm_acquire status: "));
    ASSERT_EQ(whileHeating.size(), 2) << whileHeating.join('\n').toStdString();
    EXPECT_TRUE(whileHeating[0].startsWith(R"(veldo.core: Frm_acquire status: "Setting Temp = 37[)"))
        << whileHeating[0].toStdString();
    EXPECT_TRUE(whileHeating[1].startsWith(R"(veldo.core: Frm_acquire status: "heat_an:)"))
        << whileHeating[1].toStdString();

    // Unticked, and the window gone: each closes with its count.
    tempBox().click();
    window().close();
    drainEvents();
    program.reset();
    const QStringList all = log.containing(QStringLiteral("Frm_acquire status: "));
    ASSERT_GE(all.size(), 4) << all.join('\n').toStdString();
    const QRegularExpression settingRun(
        QStringLiteral(R"x(^veldo\.core: Frm_acquire status: "Setting Temp = 37\[\d\d:\d\d:\d\d\]" \(x(\d+) of this shape, .*\)$)x"));
    const QRegularExpression heatRun(
        QStringLiteral(R"x(^veldo\.core: Frm_acquire status: "heat_an:\d+" \(x(\d+)( of this shape, .*)?\)$)x"));
    const QRegularExpressionMatch setting = settingRun.match(all[2]);
    const QRegularExpressionMatch heat = heatRun.match(all[3]);
    ASSERT_TRUE(setting.hasMatch()) << all[2].toStdString();
    ASSERT_TRUE(heat.hasMatch()) << all[3].toStdString();
    // A step a second and a half (its 500 ms and 200 ms waits, its commands): well over a hundred in five minutes.
    EXPECT_GT(setting.captured(1).toInt(), 100);
    EXPECT_EQ(setting.captured(1), heat.captured(1));
    EXPECT_LE(all.size(), 6) << all.join('\n').toStdString();
}

} // namespace
