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
    // The drive's status comes inside the step, the step's own once it is over.
    EXPECT_TRUE(whileHeating[0].startsWith(R"(veldo.core: Frm_acquire status: "heat_an:)"))
        << whileHeating[0].toStdString();
    EXPECT_TRUE(whileHeating[1].startsWith(R"(veldo.core: Frm_acquire status: "Setting Temp = 37[)"))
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
    // Each closed once with its count, in the order their last lines came.
    const QString closing = all[2] + '\n' + all[3];
    QRegularExpressionMatch setting;
    QRegularExpressionMatch heat;
    for (const QString& line : {all[2], all[3]}) {
        if (settingRun.match(line).hasMatch())
            setting = settingRun.match(line);
        if (heatRun.match(line).hasMatch())
            heat = heatRun.match(line);
    }
    ASSERT_TRUE(setting.hasMatch()) << closing.toStdString();
    ASSERT_TRUE(heat.hasMatch()) << closing.toStdString();
    // A step every second and a half or so (its 500 ms and 200 ms waits): well over a hundred in five minutes,
    // most of them heating; near the set-point a step may hold the drive off and show no drive.
    EXPECT_GT(setting.captured(1).toInt(), 100);
    EXPECT_GT(heat.captured(1).toInt(), 10);
    EXPECT_LE(all.size(), 6) << all.join('\n').toStdString();
}

} // namespace
