// A hand light pulse still on when PLAY is clicked ends with the run's start:
// the instrument's light goes off, the light panel shows it off and stops
// counting, and the run lights only by its own schedule. light.csv records
// what each evaluation sent. Walked through the whole program against the
// simulated instrument on virtual time.
#include "ProgramRunRig.h"

#include "support/TimerOnFakeClock.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

const QColor kLightOff(255, 255, 255);
const QColor kLightOn(0, 0, 255);
constexpr int kBlueLight = 15;

bool isLight(const SimCommand& c) { return c.letter == 'T' && c.a == kBlueLight; }

// What one tick of the run left: the run's second, the instrument's light
// and the light panel.
struct Seen {
    double second;
    int level;
    QString caption;
    QColor fill;
};

class HandPulseAtARunsStart : public ProgramRunRig {
protected:
    QCheckBox& lightBox() { return control<QCheckBox>(window(), "Chk_lenabled"); }
    // Shape_light's fill.
    QColor indicator() { return control<QFrame>(window(), "Shape_light").palette().color(QPalette::Window); }
    QTimer& timer3() { return control<QTimer>(window(), "Timer3"); }

    // The light panel from its menu, its boxes typed as a user types them.
    void setLight(const QString& power, const QString& on, const QString& off, bool scheduled)
    {
        control<QAction>(window(), "mn_bluelight").trigger();
        ASSERT_EQ(prompts.messages.size(), 1); // what the panel's power means
        prompts.messages.clear();
        for (const auto& [name, text] : {std::pair{"txt_power", power}, {"txt_pulseon", on}, {"txt_pulseoff", off},
                                         {"txt_pulsetimes", QStringLiteral("1")}}) {
            auto& box = control<QLineEdit>(window(), name);
            box.selectAll();
            QTest::keyClicks(&box, text);
        }
        if (scheduled)
            lightBox().click();
        ASSERT_EQ(lightBox().isChecked(), scheduled);
    }

    // "LightPulse", then PLAY five seconds of Timer3 later for a w6 run of
    // `minutes`; the count of commands heard before PLAY.
    size_t pulseThenPlay(const QString& minutes, int level)
    {
        startProgram();
        TimerOnFakeClock ticking(clock, timer3());
        control<QPushButton>(window(), "cmd_light").click();
        EXPECT_EQ(sim.state().stage.lightLevel, level);
        ticking.runUntil(clock.elapsedMs() + 5000);
        EXPECT_EQ(sim.state().stage.lightLevel, level);
        EXPECT_EQ(lightBox().text(), "55") << "the pulse counts down its minute";
        EXPECT_EQ(indicator(), kLightOn);
        const size_t atPlay = sim.receivedCommands().size();
        startRun(QStringLiteral("w6"), minutes, QStringLiteral("pulsed"));
        return atPlay;
    }

    // The run timer every 200 ms of virtual time until the run ends by itself.
    std::vector<Seen> runToItsEnd()
    {
        std::vector<Seen> seen;
        while (control<QTimer>(window(), "Timer2").isActive() && seen.size() < 5000) {
            clock.advance(200);
            fireTimer(window(), "Timer2");
            const RunLoop* loop = MainWindowTestAccess::runLoop(window());
            seen.push_back({loop ? loop->elapsedSeconds() : -1, sim.state().stage.lightLevel, lightBox().text(),
                            indicator()});
        }
        return seen;
    }

    // The light levels the run's evaluations sent: those heard from `from`
    // on, one for each row of light.csv.
    std::vector<int> evaluationLevels(size_t from, qsizetype rows)
    {
        std::vector<int> levels;
        const std::vector<SimCommand> all = sim.receivedCommands();
        for (size_t i = from; i < all.size() && qsizetype(levels.size()) < rows; ++i)
            if (isLight(all[i]))
                levels.push_back(all[i].b);
        return levels;
    }

    // light.csv's rows after its header; each has its scan (six evaluations
    // of w6 to a scan) and its quoted minutes.
    QStringList lightRows()
    {
        QStringList lines = QString::fromLatin1(runFile(QStringLiteral("light.csv"))).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeFirst(), "\"#scan\",\"time[m]\",\"light power[0=off]\"");
        EXPECT_EQ(lines.takeLast(), "");
        static const QRegularExpression row(QStringLiteral("^(\\d+),\"\\d+\\.\\d\",(\\d+)$"));
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const QRegularExpressionMatch m = row.match(lines[k]);
            EXPECT_TRUE(m.hasMatch()) << lines[k].toStdString();
            EXPECT_EQ(m.captured(1).toInt(), k / 6) << lines[k].toStdString();
        }
        return lines;
    }
    static int rowPower(const QString& row) { return row.section(QLatin1Char(','), -1).toInt(); }
};

// Power 7 for a minute, PLAY five seconds later, a run of two minutes with no
// light schedule: the light is off from the run's start to its end.
TEST_F(HandPulseAtARunsStart, EndsItAndTheRunWithoutASchedulePutsNoLightOn)
{
    setLight(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("15"), false);
    const size_t atPlay = pulseThenPlay(QStringLiteral("2"), 1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sim.state().stage.lightLevel, 0);
    EXPECT_EQ(lightBox().text(), "Pulse");
    EXPECT_EQ(indicator(), kLightOff);
    EXPECT_FALSE(timer3().isActive()) << "the pulse's countdown goes on";
    const size_t atBegin = sim.receivedCommands().size();

    const std::vector<Seen> seen = runToItsEnd();
    ASSERT_GT(seen.size(), 500u);
    EXPECT_GE(seen.back().second, 120);
    for (const Seen& s : seen) {
        ASSERT_EQ(s.level, 0) << "lit in the run's second " << s.second;
        ASSERT_EQ(s.caption, "Pulse") << s.second;
        ASSERT_EQ(s.fill, kLightOff) << s.second;
    }
    const std::vector<SimCommand> all = sim.receivedCommands();
    for (size_t i = atPlay; i < all.size(); ++i) {
        if (isLight(all[i])) {
            EXPECT_EQ(all[i].b, 0) << "command " << i;
        }
    }

    const QStringList rows = lightRows();
    ASSERT_GE(rows.size(), 30); // two minutes of evaluations of 11 samples each
    EXPECT_EQ(evaluationLevels(atBegin, rows.size()), std::vector<int>(size_t(rows.size()), 0));
    for (const QString& row : rows)
        EXPECT_EQ(rowPower(row), 0) << row.toStdString();

    // Nothing takes the pulse up again once the run is over.
    const size_t atEnd = sim.receivedCommands().size();
    TimerOnFakeClock(clock, timer3()).runUntil(clock.elapsedMs() + 70'000);
    EXPECT_FALSE(timer3().isActive());
    for (size_t i = atEnd; i < sim.receivedCommands().size(); ++i)
        EXPECT_FALSE(isLight(sim.receivedCommands()[i])) << "command " << i;
    EXPECT_EQ(lightBox().text(), "Pulse");
    prompts.strict = false; // the run's report is not what this checks
}

// The same with the run's own schedule (off one minute, then on one, power 3):
// the hand pulse ends at PLAY, and the run lights at level 5 from its own
// second 60 to its second 120 only.
TEST_F(HandPulseAtARunsStart, EndsItAndTheRunLightsByItsOwnSchedule)
{
    setLight(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"), true);
    pulseThenPlay(QStringLiteral("3"), 5);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sim.state().stage.lightLevel, 0);
    EXPECT_EQ(lightBox().text(), "Pulse");
    EXPECT_EQ(indicator(), kLightOff);
    const size_t atBegin = sim.receivedCommands().size();

    const std::vector<Seen> seen = runToItsEnd();
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.back().second, 180);
    // The light changes only at an evaluation, every 11 samples of 200 ms and
    // their exchanges; the first at or after the run's second 119.5 has no
    // second of the pulse left.
    constexpr double kEvaluationStep = 5;
    constexpr double kLastLitSecond = 119.5;
    std::optional<double> firstLit;
    for (const Seen& s : seen) {
        if (s.level == 0) {
            EXPECT_FALSE(s.second > 60 + kEvaluationStep && s.second < kLastLitSecond) << "off in the run's second " << s.second;
            EXPECT_EQ(s.fill, kLightOff) << s.second;
            continue;
        }
        if (!firstLit)
            firstLit = s.second;
        ASSERT_GE(s.second, 60) << "lit before the schedule's minute";
        ASSERT_LT(s.second, kLastLitSecond + kEvaluationStep) << "lit after the schedule's end";
        EXPECT_EQ(s.level, 5) << s.second;
        EXPECT_EQ(s.fill, kLightOn) << s.second;
        const int left = s.caption.toInt();
        EXPECT_TRUE(left > 0 && left <= 60) << s.caption.toStdString() << " at " << s.second;
    }
    ASSERT_TRUE(firstLit) << "the schedule never lit the light";
    EXPECT_LE(*firstLit, 60 + kEvaluationStep);
    EXPECT_EQ(seen.back().level, 0);

    // Each row holds the power the evaluation before it sent (level 5 is
    // power 3), the first the run's start's off.
    const QStringList rows = lightRows();
    const std::vector<int> levels = evaluationLevels(atBegin, rows.size());
    ASSERT_EQ(qsizetype(levels.size()), rows.size());
    EXPECT_EQ(rowPower(rows[0]), 0);
    int lit = 0;
    for (qsizetype k = 1; k < rows.size(); ++k) {
        EXPECT_EQ(rowPower(rows[k]), levels[size_t(k - 1)] == 0 ? 0 : 8 - levels[size_t(k - 1)])
            << rows[k].toStdString();
        lit += rowPower(rows[k]) == 3;
    }
    // One minute lit of about 2.3 s evaluations.
    EXPECT_GE(lit, 15);
    prompts.strict = false;
}

} // namespace
