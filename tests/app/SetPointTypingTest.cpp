// The set-point box typed in while "Temperature" regulates, through the whole
// program against the simulated instrument on virtual time, as a user types:
// Ctrl+A, one key a second, then Tab or Return. The once-a-second regulation
// never writes into the box while it is typed in; the typed value is taken
// when the typing ends, held within 20 to 37 (and told) or refused by name
// (and told, the set-point in force staying). The stage, a digital controller,
// receives that set-point with its next read and is regulated to it.
#include "ProgramStageRig.h"

#include "support/KeyWalk.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

struct Typing {
    const char* name;
    QStringList keys; // typed one a second apart
    Qt::Key end;
    const char* shown; // the box once the typing ended
    int regulatedTo;   // the set-point the stage receives
    QStringList told;
};

const Typing kTypings[] = {
    {"TwentyFiveThenTab", {"2", "5"}, Qt::Key_Tab, "25", 25, {}},
    {"ThirtyThenReturn", {"3", "0"}, Qt::Key_Return, "30", 30, {}},
    {"AFractionKeptAsTyped", {"2", "4", ".", "5"}, Qt::Key_Tab, "24.5", 24, {}},
    {"AboveThirtySevenHeldAndTold",
     {"2", "0", "5"},
     Qt::Key_Tab,
     "37",
     37,
     {"The set-point 205 is outside 20 to 37: the stage is regulated to 37."}},
    {"BelowTwentyHeldAndTold",
     {"1", "5"},
     Qt::Key_Return,
     "20",
     20,
     {"The set-point 15 is outside 20 to 37: the stage is regulated to 20."}},
    {"NoNumberRefusedByName",
     {"2", "x"},
     Qt::Key_Tab,
     "22",
     22,
     {"The set-point \"2x\" is not a temperature: it stays 22."}},
};

class SetPointTyping : public ProgramStageRig, public ::testing::WithParamInterface<Typing> {
protected:
    QComboBox& setPointBox() { return control<QComboBox>(window(), "txttemp"); }
};

TEST_P(SetPointTyping, TheTypedValueIsTakenWhenTheTypingEnds)
{
    const Typing& t = GetParam();
    coolStage(true);
    startProgram();
    ASSERT_TRUE(activateWindow(window()));
    regulateTo22();
    runTimers(3000);
    ASSERT_TRUE(status().startsWith("Setting Temp = 22[")) << status().toStdString();

    QComboBox& box = setPointBox();
    box.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box.hasFocus());
    const size_t typingFrom = sim.receivedCommands().size();
    QTest::keyClick(box.lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QString typed;
    for (const QString& key : t.keys) {
        QTest::keyClicks(box.lineEdit(), key);
        typed += key;
        runTimers(1000); // a regulation step while the box is typed in
        EXPECT_EQ(box.currentText(), typed) << "the box changed under the typing";
    }
    // Until the typing ends the stage stays regulated to the set-point before it.
    EXPECT_TRUE(status().startsWith("Setting Temp = 22[")) << status().toStdString();
    for (const int target : readTargetsSince(typingFrom))
        EXPECT_EQ(target, 22) << "a read under the typing went with another set-point";
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();

    const size_t endedFrom = sim.receivedCommands().size();
    QTest::keyClick(box.lineEdit(), t.end);
    EXPECT_EQ(box.currentText(), t.shown);
    EXPECT_EQ(prompts.messages, t.told);
    prompts.messages.clear();

    runTimers(2000);
    EXPECT_EQ(box.currentText(), t.shown);
    const QString regulated = QString::number(t.regulatedTo);
    EXPECT_TRUE(status().startsWith("Setting Temp = " + regulated + "[")) << status().toStdString();
    // The reads from the typing's end on go with the set-point taken, and no other.
    const std::set<int> received = readTargetsSince(endedFrom);
    if (t.regulatedTo != 22)
        EXPECT_EQ(received, (std::set<int>{t.regulatedTo}));
    else
        EXPECT_TRUE(received.empty() || received == std::set<int>{22});

    // Regulated to it: the stage comes within a degree of it and stays there.
    runTimers(8 * 60 * 1000);
    EXPECT_NEAR(sim.state().stage.temperature, t.regulatedTo + 0.0, 1.0);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Typings, SetPointTyping, ::testing::ValuesIn(kTypings),
                         [](const ::testing::TestParamInfo<Typing>& typing) { return std::string(typing.param.name); });

} // namespace
