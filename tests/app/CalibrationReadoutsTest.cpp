// The temperature calibration's read-outs through the whole program against
// the simulated instrument on virtual time: they follow the stage while a
// regulation step reads it, and once the regulation has ended ("Temperature"
// unticked, the service page's disconnect) they say they are not current:
// they are emptied, and "SET Temp1" and "SET Temp2" take no point from what
// they held, saying why. Ticked again, the stage is read and the point taken.
#include "ProgramStageRig.h"

#include "calibration/panels/frmtempcal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kNoCurrentReading = QStringLiteral(
    "No current reading of the stage: it is read only while \"Temperature\" is ticked. Tick it, then take the point.");

enum class RegulationEnd {
    Untick,         // "Temperature" cleared
    PageDisconnect, // the service page's connect button closes the port
};

class CalibrationReadouts : public ProgramStageRig, public ::testing::WithParamInterface<RegulationEnd> {
protected:
    frmtempcal& panel() { return control<frmtempcal>(window(), "frmtempcal"); }
    QString readout(const char* name) { return control<QLineEdit>(panel(), name).text(); }
    QPushButton& button(const char* name) { return control<QPushButton>(panel(), name); }

    // The stage at 37 and the calibration open with "Temperature" ticked at 37:
    // the stage's own reading in degrees (a digital controller) in both read-outs.
    void regulateAt37()
    {
        sim.updateState([](InstrumentState& s) {
            s.stage.ambient = 25;
            s.stage.temperature = 37.5;
            s.stage.controller = StageController::Digital;
        });
        startProgram();
        control<QAction>(window(), "mncalibratetemp").trigger();
        ASSERT_TRUE(panel().isVisible());
        control<QComboBox>(window(), "txttemp").setEditText(QStringLiteral("37"));
        prompts.answers.push_back(PromptAnswer::Yes);
        tempBox().click();
        ASSERT_EQ(prompts.questions.takeLast(), "pre-heat/pre-cool to 37?");
        runTimers(3000);
        expectReadoutsFollowTheStage();
    }

    void expectReadoutsFollowTheStage()
    {
        const double stage = sim.state().stage.temperature;
        for (const char* name : {"Txt_sensortemp", "txt_current"}) {
            ASSERT_FALSE(readout(name).isEmpty()) << name;
            EXPECT_NEAR(readout(name).toDouble(), stage, 0.5) << name;
        }
    }
};

TEST_P(CalibrationReadouts, SayTheyAreNotCurrentOnceNoStepReadsTheStage)
{
    regulateAt37();
    if (HasFatalFailure())
        return;
    if (GetParam() == RegulationEnd::Untick) {
        tempBox().click();
    } else {
        control<QPushButton>(servicePage(), "cmdopen").click();
        drainEvents();
        ASSERT_FALSE(program->comm().portOpen());
    }
    ASSERT_FALSE(tempBox().isChecked());

    // Twelve seconds on, the stage has fallen; nothing shows its old reading.
    runTimers(12000);
    EXPECT_LT(sim.state().stage.temperature, 37.4);
    EXPECT_EQ(readout("Txt_sensortemp"), "");
    EXPECT_EQ(readout("txt_current"), "");

    // No point from what the read-outs held: it is refused with a word.
    prompts.messages.clear();
    control<QLineEdit>(panel(), "txt_temp1").setText(QStringLiteral("37"));
    button("cmd_sett1").click();
    EXPECT_EQ(prompts.messages, QStringList{kNoCurrentReading});
    EXPECT_TRUE(button("cmd_sett1").isEnabled()) << "no first point was taken";
    EXPECT_FALSE(button("cmd_set2").isEnabled());
    if (GetParam() == RegulationEnd::PageDisconnect) {
        prompts.strict = false;
        return;
    }

    // Ticked again: the stage is read, and the point is taken from that reading.
    prompts.answers.push_back(PromptAnswer::Yes);
    tempBox().click();
    runTimers(2000);
    expectReadoutsFollowTheStage();
    prompts.messages.clear();
    button("cmd_sett1").click();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    EXPECT_TRUE(button("cmd_set2").isEnabled()) << "the first point was taken";
    prompts.strict = false;
}

INSTANTIATE_TEST_SUITE_P(Endings, CalibrationReadouts,
                         ::testing::Values(RegulationEnd::Untick, RegulationEnd::PageDisconnect),
                         [](const ::testing::TestParamInfo<RegulationEnd>& e) {
                             return std::string(e.param == RegulationEnd::Untick ? "Untick" : "PageDisconnect");
                         });

} // namespace
