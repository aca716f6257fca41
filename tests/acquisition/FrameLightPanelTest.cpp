// The light panel on its own: its controls, the button through a host of the
// test's, and a hand pulse against the simulated instrument.
#include "RecordingTemperatureLink.h"
#include "acquisition/panels/Frame_light.h"
#include "acquisition/temperature/SendersTemperatureLink.h"
#include "acquisition/run/RunPhase.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "core/TempCalibration.h"
#include "acquisition/temperature/TemperatureLink.h"
#include "link/commands/LightPulse.h"
#include "link/protocol/LinkState.h"
#include "support/Controls.h"
#include "support/FakeClock.h"
#include "support/ScriptedPrompts.h"
#include "support/Shots.h"
#include "support/StageHolders.h"
#include "support/SimulatedLink.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Shape_light's fills: white while the light is off, blue while a pulse is on.
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);

// A shape's fill is read from the Window role of its palette.
QColor fillOf(const QFrame* shape) { return shape->palette().color(QPalette::Window); }

// A host stub that builds the panel's button context from its own fields, so each test can set
// port state, run state and elapsed time. It counts enableTimer3 calls instead of starting a
// timer.
struct LightHost final : LightPanelHost {
    explicit LightHost(TemperatureLink& l) : link(l) {}
    LightButtonContext lightButtonContext() override
    {
        return LightButtonContext{portOpen, runGoingOn, elapsedSeconds, link, pulse, prompts};
    }
    void enableTimer3() override { ++timer3Enabled; }

    TemperatureLink& link;
    bool portOpen = true;
    bool runGoingOn = false;
    double elapsedSeconds = 0;
    // The pulse state that the button writes and the tests read back.
    PulseState pulse;
    ScriptedPrompts prompts;
    int timer3Enabled = 0;
};

// Members are built in declaration order: the link comes before the host that keeps a reference to
// it, and the host before the panel that takes it.
struct Bench {
    RecordingLink link;
    LightHost host{link};
    Frame_light panel{host};
};

TEST(FrameLightPanel, ControlsByNameWithCaptionsDefaultsAndTips)
{
    Bench b;
    EXPECT_EQ(b.panel.objectName(), "Frame_light");
    EXPECT_FALSE(b.panel.isVisibleTo(nullptr)) << "hidden at rest";
    // Each row gives an object name, the expected text (nullptr skips the text check) and the
    // expected tooltip.
    struct Row { const char* name; const char* text; const char* tip; };
    const Row rows[] = {
        {"cmd_light", "LightPulse", "manual turn on/off"},
        {"Chk_lenabled", "Enable", "Enable light cycles"},
        {"txt_pulseoff", "15", "time off (minutes)"},
        {"txt_pulseon", "15", "time on (minutes)"},
        {"txt_pulsetimes", "1", "how many cycles"},
        {"txt_power", "2", "1 to 7 power level"},
        {"Label1", "m", ""},
        {"Label2", "m", ""},
        {"Label3", "X", ""},
        {"Label5", ":", ""},
        {"Label16", "times", ""},
        {"Label4", "power", ""},
        {"Shape2", nullptr, ""},
        {"Shape4", nullptr, ""},
        {"Shape_light", nullptr, ""},
    };
    for (const Row& r : rows) {
        auto* w = b.panel.findChild<QWidget*>(QLatin1String(r.name));
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(w->toolTip(), QLatin1String(r.tip)) << r.name;
        QString text;
        // The text comes from whichever kind of widget this is; anything that is not a button,
        // line edit or label must at least be a QFrame, as the shapes are.
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else
            EXPECT_NE(qobject_cast<QFrame*>(w), nullptr) << r.name << " is a shape";
        if (r.text) {
            EXPECT_EQ(text, QLatin1String(r.text)) << r.name;
        }
    }
    EXPECT_FALSE(::control<QCheckBox>(b.panel, "Chk_lenabled")->isChecked());
    EXPECT_EQ(fillOf(::control<QFrame>(b.panel, "Shape_light")), kWhite) << "the light is off at rest";
}

TEST(FrameLightPanel, FitsItsCommandColumnSlotWithTheBoxesSideBySideAtTop240)
{
    Bench b;
    // 1890 x 670 twips at 15 a pixel
    EXPECT_EQ(b.panel.size(), QSize(126, 45));
    const QLineEdit* boxes[] = {::control<QLineEdit>(b.panel, "txt_pulseoff"), ::control<QLineEdit>(b.panel, "txt_pulseon"), ::control<QLineEdit>(b.panel, "txt_pulsetimes"),
                                ::control<QLineEdit>(b.panel, "txt_power")};
    // Each box must start at or after the previous box's right edge plus one, so the four lie left
    // to right without touching; -1 lets the first box pass.
    int right = -1;
    for (const QLineEdit* box : boxes) {
        EXPECT_EQ(box->y(), 16) << box->objectName().toStdString();
        EXPECT_GE(box->x(), right) << box->objectName().toStdString() << " follows the one before";
        right = box->geometry().right() + 1;
    }
    // Counts direct children only: all 15 must fit inside the panel and no two may overlap. The
    // pair loop visits every ordered pair, so an overlap is reported twice.
    const QList<QWidget*> controls = b.panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(controls.size(), 15);
    for (const QWidget* c : controls) {
        EXPECT_TRUE(b.panel.rect().contains(c->geometry())) << c->objectName().toStdString();
        for (const QWidget* d : controls) {
            if (c != d) {
                EXPECT_FALSE(c->geometry().intersects(d->geometry()))
                    << c->objectName().toStdString() << " over " << d->objectName().toStdString();
            }
        }
    }
    keepShot(b.panel, QStringLiteral("Frame_light.png"));
}

TEST(FrameLightPanel, ClosedPortOnlySaysSo)
{
    Bench b;
    // With the port closed, the click only shows the message: nothing is sent, no pulse starts,
    // the box is not corrected and Timer3 is not enabled.
    b.host.portOpen = false;
    ::control<QLineEdit>(b.panel, "txt_pulseon")->setText("30");
    ::control<QPushButton>(b.panel, "cmd_light")->click();
    EXPECT_EQ(b.host.prompts.messages, QStringList{"COMPORT not opened. Click Connect"});
    EXPECT_TRUE(b.link.sent.empty());
    EXPECT_FALSE(b.host.pulse.pulseOn);
    EXPECT_EQ(::control<QLineEdit>(b.panel, "txt_pulseon")->text(), "30") << "no correction before the port test";
    EXPECT_EQ(b.host.timer3Enabled, 0);
}

TEST(FrameLightPanel, ButtonCorrectsTheBoxesThenSendsEightLessThePower)
{
    // Columns: the typed power, on and off; the three texts after the click; the light level sent;
    // and the pulse seconds set.
    struct Case { const char* power; const char* on; const char* off; const char* powerAfter;
                  const char* onAfter; const char* offAfter; int level; int seconds; };
    // Traced from the rows: power is clamped to 1..7 (9 becomes 7; 0, -1 and x become 1) and the
    // level is 8 minus it, so 2 gives 6. On is capped at 10 and raised to at least 1, and the
    // seconds are on times 60 (10 gives 600, 2.5 gives 150). Off is held to 0..9999, while an
    // unreadable z is left as typed.
    const Case cases[] = {
        {"2", "15", "15", "2", "10", "15", 6, 600},
        {"7", "10", "0", "7", "10", "0", 1, 600},
        {"0", "0", "-3", "1", "1", "0", 7, 60},
        {"9", "12", "10000", "7", "10", "9999", 1, 600},
        {"-1", "2.5", "9999", "1", "2.5", "9999", 7, 150},
        {"x", "y", "z", "1", "1", "z", 7, 60},
        // the power is rounded, halves to even
        {"2.5", "15", "15", "2.5", "10", "15", 6, 600},
        {"3.5", "15", "15", "3.5", "10", "15", 4, 600},
    };
    for (const Case& c : cases) {
        // A new bench for each case, so sent commands, pulse state and the boxes all start fresh.
        Bench b;
        ::control<QLineEdit>(b.panel, "txt_power")->setText(c.power);
        ::control<QLineEdit>(b.panel, "txt_pulseon")->setText(c.on);
        ::control<QLineEdit>(b.panel, "txt_pulseoff")->setText(c.off);
        ::control<QPushButton>(b.panel, "cmd_light")->click();
        EXPECT_EQ(::control<QLineEdit>(b.panel, "txt_power")->text(), c.powerAfter) << c.power;
        EXPECT_EQ(::control<QLineEdit>(b.panel, "txt_pulseon")->text(), c.onAfter) << c.on;
        EXPECT_EQ(::control<QLineEdit>(b.panel, "txt_pulseoff")->text(), c.offAfter) << c.off;
        // Each click makes two link calls: taking the light for the hand pulse, then setting the
        // level.
        EXPECT_EQ(b.link.sent,
                  (std::vector<QString>{"take light for the hand pulse", "light " + QString::number(c.level)}))
            << c.power;
        EXPECT_EQ(b.host.pulse.pulseSecondsLeft, c.seconds) << c.on;
        // The checkbox caption shows the pulse seconds left.
        EXPECT_EQ(::control<QCheckBox>(b.panel, "Chk_lenabled")->text(), QString::number(c.seconds));
    }
}

TEST(FrameLightPanel, OutsideARunTheButtonStartsAPulseTimedByTimer3AndEndsIt)
{
    Bench b;
    ::control<QPushButton>(b.panel, "cmd_light")->click();
    // The first click starts the pulse: the end is at 600 s (elapsed 0 plus 10 minutes), Timer3 is
    // enabled once and the shape turns blue.
    EXPECT_TRUE(b.host.pulse.pulseOn);
    EXPECT_EQ(b.host.pulse.pulseEndSeconds, 600);
    EXPECT_EQ(b.host.timer3Enabled, 1);
    EXPECT_EQ(fillOf(::control<QFrame>(b.panel, "Shape_light")), kBlue);
    EXPECT_EQ(::control<QCheckBox>(b.panel, "Chk_lenabled")->text(), "600");
    keepShot(b.panel, QStringLiteral("Frame_light_on.png"));

    ::control<QPushButton>(b.panel, "cmd_light")->click();
    // The second click ends the pulse without enabling Timer3 again, and the caption returns to
    // "Pulse".
    EXPECT_FALSE(b.host.pulse.pulseOn);
    // The pulse takes the light, and its end switches it off as every ending does.
    EXPECT_EQ(b.link.sent, (std::vector<QString>{"take light for the hand pulse", "light 6", "end light"}));
    EXPECT_EQ(fillOf(::control<QFrame>(b.panel, "Shape_light")), kWhite);
    EXPECT_EQ(::control<QCheckBox>(b.panel, "Chk_lenabled")->text(), "Pulse");
    EXPECT_EQ(b.host.timer3Enabled, 1);
}

TEST(FrameLightPanel, DuringARunTheButtonOnlyMarksThePulseForTheNextEvaluation)
{
    Bench b;
    b.host.runGoingOn = true;
    b.host.elapsedSeconds = 0; // the run has not counted a second yet: nothing happens
    ::control<QPushButton>(b.panel, "cmd_light")->click();
    EXPECT_FALSE(b.host.pulse.pulseOn);

    // At 120.4 s the pulse end is 720: 120.4 plus 600 gives 720.4, which is kept as 720.
    b.host.elapsedSeconds = 120.4;
    ::control<QPushButton>(b.panel, "cmd_light")->click();
    EXPECT_TRUE(b.host.pulse.pulseOn);
    EXPECT_EQ(b.host.pulse.pulseEndSeconds, 720);
    ::control<QPushButton>(b.panel, "cmd_light")->click();
    // A second click clears the mark; during a run neither click sends anything, enables Timer3,
    // or changes the caption or the shape.
    EXPECT_FALSE(b.host.pulse.pulseOn);

    EXPECT_TRUE(b.link.sent.empty()) << "the run's evaluation switches the light";
    EXPECT_EQ(b.host.timer3Enabled, 0);
    EXPECT_EQ(::control<QCheckBox>(b.panel, "Chk_lenabled")->text(), "Enable");
    EXPECT_EQ(fillOf(::control<QFrame>(b.panel, "Shape_light")), kWhite);
}

TEST(FrameLightPanel, ScheduleBoxesReadAsTypedForTheRun)
{
    Bench b;
    ::control<QCheckBox>(b.panel, "Chk_lenabled")->setChecked(true);
    ::control<QLineEdit>(b.panel, "txt_pulsetimes")->setText("3");
    // lightBoxes returns the raw texts, so an on of 15 stays 15 here even though the button would
    // cap it at 10.
    const LightBoxes boxes = b.panel.lightBoxes();
    EXPECT_TRUE(boxes.enabled);
    EXPECT_EQ(boxes.pulseOn, "15") << "a run's schedule is not corrected";
    EXPECT_EQ(boxes.pulseOff, "15");
    EXPECT_EQ(boxes.pulseTimes, "3");
    EXPECT_EQ(boxes.power, "2");
}

// Whoever holds the boxes' values (the stage, for a run's evaluations and a
// hand pulse's ticks) hears of every change, typed, ticked or written back by
// the button, and is told what all the boxes then hold.
TEST(FrameLightPanel, EveryChangeOfTheBoxesIsSignalledWithWhatTheyHold)
{
    Bench b;
    std::vector<LightBoxes> heard;
    // Records every emitted payload in order, so a check can look at the most recent one.
    QObject::connect(&b.panel, &Frame_light::lightBoxesChanged,
                     [&heard](const LightBoxes& boxes) { heard.push_back(boxes); });
    ::control<QCheckBox>(b.panel, "Chk_lenabled")->click();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard.back().enabled);
    EXPECT_EQ(heard.back().power, "2");

    // Each case names a box, the text to type into it, and the LightBoxes member that should carry
    // that text, through a pointer to member.
    struct Case { const char* box; const char* text; QString LightBoxes::*field; };
    const Case cases[] = {
        {"txt_power", "5", &LightBoxes::power},
        {"txt_pulseon", "3", &LightBoxes::pulseOn},
        {"txt_pulseoff", "4", &LightBoxes::pulseOff},
        {"txt_pulsetimes", "6", &LightBoxes::pulseTimes},
    };
    for (const Case& c : cases) {
        QLineEdit* box = ::control<QLineEdit>(b.panel, c.box);
        // The box is cleared first so the typed text is its whole content; only the last signal
        // heard is compared.
        box->clear();
        QTest::keyClicks(box, QLatin1String(c.text));
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back().*c.field, QLatin1String(c.text)) << c.box;
        EXPECT_TRUE(heard.back().enabled) << c.box;
    }
    // The button's corrections (on above 10 minutes) are heard as well.
    ::control<QLineEdit>(b.panel, "txt_pulseon")->setText("15");
    ::control<QPushButton>(b.panel, "cmd_light")->click();
    EXPECT_EQ(heard.back().pulseOn, "10");
    EXPECT_EQ(heard.back().power, "5");
    EXPECT_EQ(heard.back().pulseOff, "4");
    EXPECT_EQ(heard.back().pulseTimes, "6");
}

// The button and Timer3 against the instrument: its light follows the pulse.
class FrameLightSim : public SimulatedLinkTest<> {
protected:
    void SetUp() override
    {
        // The base SetUp runs before connect(), so the link to the simulated instrument exists
        // before any test body runs.
        SimulatedLinkTest::SetUp();
        connect();
    }

    // The pulse state shared by the button context and by SendersTemperatureLink, which takes its
    // seconds-left field.
    PulseState pulse;
    struct Host final : LightPanelHost {
        explicit Host(FrameLightSim& t) : test(t) {}
        LightButtonContext lightButtonContext() override
        {
            // Run state is fixed: no run is going on and elapsed time is 0.
            return LightButtonContext{test.comm.portOpen(), 0, 0, test.link, test.pulse, test.prompts};
        }
        // Instead of starting a timer, enabling Timer3 only sets the control's view flag, which
        // the test asserts on.
        void enableTimer3() override { test.control.view.timerEnabled = true; }
        FrameLightSim& test;
    } host{*this};
    Frame_light panel{host};
    TestStageOwner stage{ctx};
    RecordingStageHolder holder;
    // Declared after panel, stage and holder because it takes them, and members are built in
    // declaration order.
    SendersTemperatureLink link{ctx, stage.owner, holder, pulse.pulseSecondsLeft, panel};
    RunPhase phase;
    TempCalibration factors{0, 1}; // the readings taken as they stand
    TemperatureControl control{link, clock, phase, factors};
};

TEST_F(FrameLightSim, HandPulseOfOneMinuteIsCountedDownAndSwitchedOffOnTime)
{
    ::control<QLineEdit>(panel, "txt_pulseon")->setText("1");
    ::control<QLineEdit>(panel, "txt_power")->setText("3");
    ::control<QPushButton>(panel, "cmd_light")->click();
    ASSERT_TRUE(control.view.timerEnabled);
    // Power 3 gives light level 5 at the instrument (8 minus 3), and an on of 1 minute gives the
    // 60 s shown on the caption.
    EXPECT_EQ(sim.state().stage.lightLevel, 5);
    EXPECT_EQ(::control<QCheckBox>(panel, "Chk_lenabled")->text(), "60");

    // Each 1000 ms clock advance followed by timer3Tick counts one second down; ticks 1 to 59 keep
    // the timer needed and the light at 5, leaving 1 second on the caption.
    for (int tick = 1; tick < 60; ++tick) {
        clock.advance(1000);
        ASSERT_TRUE(control.timer3Tick(pulse, panel.lightBoxes())) << tick;
    }
    EXPECT_EQ(sim.state().stage.lightLevel, 5);
    EXPECT_EQ(::control<QCheckBox>(panel, "Chk_lenabled")->text(), "1");
    EXPECT_EQ(fillOf(::control<QFrame>(panel, "Shape_light")), kBlue);

    // The 60th second ends the pulse: the tick reports nothing left to time, the light goes to 0,
    // and the caption and shape reset.
    clock.advance(1000);
    EXPECT_FALSE(control.timer3Tick(pulse, panel.lightBoxes())) << "nothing left to time";
    EXPECT_EQ(sim.state().stage.lightLevel, 0);
    EXPECT_EQ(::control<QCheckBox>(panel, "Chk_lenabled")->text(), "Pulse");
    EXPECT_EQ(fillOf(::control<QFrame>(panel, "Shape_light")), kWhite);
    // No message is shown at any point during the pulse.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

} // namespace
