// The temperature factors a calibration puts in force, as the whole program
// uses them: the stage's read-out, the service page's "Measure T1" and the
// flash's temperature section all take the pair once it is saved; a Save the
// disk refuses leaves every one of them on the default line.
#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"
#include "calibration/panels/frmtempcal.h"
#include "flash/FlashLayout.h"
#include "flash/panels/frame_flash.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class TemperatureFactorsInForce : public ProgramRunRig {
protected:
    // The plate at `degrees`, a set-point the box lists, and the set-point
    // following it; the Temperature box ticked the first time (pre-heat
    // confirmed). One Timer3 tick then reads the stage afresh.
    void regulateAt(int degrees)
    {
        sim.updateState([degrees](InstrumentState& s) {
            s.stage.temperature = degrees;
            s.stage.ambient = degrees;
        });
        auto& setPoint = control<QComboBox>(window(), "txttemp");
        const int item = setPoint.findText(QString::number(degrees));
        ASSERT_GE(item, 0);
        setPoint.setCurrentIndex(item);
        auto& regulation = control<QCheckBox>(window(), "chk_temp");
        if (regulation.isChecked()) {
            emit setPoint.activated(item);
        } else {
            prompts.answers.push_back(PromptAnswer::Yes);
            regulation.click();
        }
        clock.advance(1000);
        fireTimer(window(), "Timer3");
    }

    // What the last regulation step made of the stage.
    QString stageReading() { return MainWindowTestAccess::temperature(window()).view.currentText; }

    // The service page's "Measure T1", as its status line shows it.
    QString measureT1()
    {
        program->pages().openAdvancedPage();
        Frm_advance* page = program->pages().advancedPage();
        if (page == nullptr)
            return QStringLiteral("no page");
        control<QPushButton>(*page, "cmd_measuretemp").click();
        return control<QLineEdit>(*page, "txt_status").text();
    }

    frmtempcal& panel() { return control<frmtempcal>(window(), "frmtempcal"); }
};

// The sensor answers round((T + 16.34) / 1.732 x 1280) / 1280 raw: 26.7555 at 30
// degrees, 29.6422 at 35. The default line reads them as 30.0 and 35.0; the
// calibration's m 1.73, b -15.34 as 26.7555 x 1.73 - 15.34 = 30.947 and 35.941.
TEST_F(TemperatureFactorsInForce, TheSavedPairIsTheStagesTheServicePagesAndTheFlashs)
{
    startProgram();
    control<QAction>(window(), "mncalibratetemp").trigger();
    ASSERT_TRUE(panel().isVisible());
    regulateAt(25);
    control<QLineEdit>(panel(), "txt_temp1").setText(QStringLiteral("26"));
    control<QPushButton>(panel(), "cmd_sett1").click();
    regulateAt(35);
    control<QLineEdit>(panel(), "txt_temp2").setText(QStringLiteral("36"));
    control<QPushButton>(panel(), "cmd_set2").click();
    ASSERT_FALSE(prompts.messages.isEmpty());
    ASSERT_TRUE(prompts.messages.last().contains("[m=1.73];[b=-15.34]")) << prompts.messages.last().toStdString();

    // A folder where tempfactor.dat should be: Save is refused and the panel stays.
    const QString factors = folder.path(QStringLiteral("config_SN12/tempfactor.dat"));
    ASSERT_TRUE(QFile::remove(factors));
    ASSERT_TRUE(QDir().mkpath(factors));
    control<QPushButton>(panel(), "cmd_closetmpcal").click();
    EXPECT_TRUE(panel().isVisible());
    regulateAt(35);
    EXPECT_EQ(stageReading(), "35.0");
    EXPECT_EQ(measureT1(), "35.0") << "the unsaved fit is in force nowhere";

    ASSERT_TRUE(QDir(factors).removeRecursively());
    control<QPushButton>(panel(), "cmd_closetmpcal").click();
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(fileBytes(factors), "\"Temperature sensor parameters\"\r\nOFFSET=-15.34\r\nSLOPE=1.73\r\n");
    regulateAt(30);
    EXPECT_EQ(stageReading(), "30.9");
    EXPECT_EQ(measureT1(), "30.9");

    // The temperature section sent after its 24-byte name line: -1534 and 173
    // hundredths, high byte first, the sign in the high bit.
    prompts.inputs = {QStringLiteral("Tulip5082")};
    control<QAction>(window(), "mnfactory_param").trigger();
    auto& flash = control<frame_flash>(window(), "frame_flash");
    ASSERT_TRUE(flash.isVisible());
    control<QCheckBox>(flash, "Check_flash2").setChecked(true);
    const qsizetype messages = prompts.messages.size();
    control<QPushButton>(flash, "cmd_sendflash").click();
    EXPECT_EQ(prompts.messages.size(), messages);
    QByteArray page;
    sim.updateState([&](InstrumentState& s) { page = s.flash.page(kFactorBank, 4); });
    ASSERT_TRUE(page.startsWith("Tempfactor:1L_2x1i/"));
    const QByteArray sent("\x85\xFE\x00\xAD", 4);
    EXPECT_EQ(page.mid(24, 4), sent);
}

// A later start: the unit's own tempfactor.dat is in force for the stage and
// the service page alike; at 25 degrees raw 23.8688 reads 23.8688 x 1.7 - 15.5 = 25.077.
TEST_F(TemperatureFactorsInForce, StartUpsFactorsAreTheStagesAndTheServicePages)
{
    ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("config_SN12/tempfactor.dat")),
                           "\"Temperature sensor parameters\"\r\nOFFSET=-15.5\r\nSLOPE=1.7\r\n"));
    startProgram();
    regulateAt(25);
    EXPECT_EQ(stageReading(), "25.1");
    EXPECT_EQ(measureT1(), "25.1");
}

} // namespace
