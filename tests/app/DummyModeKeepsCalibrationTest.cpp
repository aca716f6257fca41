// Dummy mode as a user meets it: ticked on the service page with the
// instrument connected, the light mapping and a run's lighting round show what
// random frames give and keep none of it; without any instrument, a dummy
// mapping is kept in config and a run starts on the default tables.
#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"
#include "plate/files/LedFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class DummyMode : public ProgramRunRig {
protected:
    void tickDummy()
    {
        program->pages().openAdvancedPage();
        Frm_advance* page = program->pages().advancedPage();
        ASSERT_NE(page, nullptr);
        control<QCheckBox>(*page, "chkdummy").click();
        ASSERT_TRUE(program->comm().dummyMode());
    }
};

TEST_F(DummyMode, TheMappingAndTheLightingRoundKeepTheInstrumentsCalibration)
{
    startProgram();
    // The first start installed the unit's calibration from the flash.
    const QString xyPath = ledXyFilePath(folder.folder(), kSerial);
    const QString powerPath = ledPowerFilePath(folder.folder(), kSerial);
    const QByteArray xy = fileBytes(xyPath);
    ASSERT_GT(xy.count('\n'), 400);
    ASSERT_TRUE(writeBytes(powerPath, [] {
        QByteArray text = kLedFileTitle.toLatin1() + "\r\n" + kLedPowerColumns.toLatin1() + "\r\n";
        for (int led = 0; led < kLedCount; ++led)
            text += QByteArray::number(led) + ',' + QByteArray::number(led % 4) + "\r\n";
        return text;
    }()));
    const QByteArray power = fileBytes(powerPath);
    tickDummy();

    QStringList mapped;
    clock.onTick = [&] {
        if (status().endsWith("..row[8]") && !mapped.contains(status().left(6)))
            mapped << status().left(6);
    };
    prompts.answers = {PromptAnswer::Ok};
    window().findChild<QAction*>("mncalibralightback")->trigger();
    clock.onTick = nullptr;
    EXPECT_EQ(prompts.questions, QStringList{"Remove Microplate and press OK"});
    EXPECT_EQ(prompts.messages, QStringList{"Calibration Finished"});
    prompts.messages.clear();
    EXPECT_EQ(mapped, (QStringList{"CAM[0]", "CAM[1]", "CAM[2]", "CAM[3]", "CAM[4]", "CAM[5]"}));
    EXPECT_EQ(status(), "Dummy mode: results not kept");
    EXPECT_EQ(fileBytes(xyPath), xy);

    // The round's status is watched from a clean line, not the mapping's last.
    bool notKeptShown = false;
    control<QLineEdit>(window(), "txt_status").setText(QString());
    clock.onTick = [&] { notKeptShown = notKeptShown || status() == "Dummy mode: results not kept"; };
    startRun("w6", "5", "dummy");
    clock.onTick = nullptr;
    EXPECT_TRUE(notKeptShown);
    EXPECT_EQ(fileBytes(powerPath), power);
    tickRun(2);
    EXPECT_EQ(fileLines(QDir(runFolder()).filePath("current_activity.txt")).size(), 2 + 2 * 6 + 1);
    control<QPushButton>(window(), "cmdPlay").click();
    EXPECT_EQ(fileBytes(powerPath), power);
    EXPECT_EQ(fileBytes(xyPath), xy);
}

// No instrument answers: offline, then "Dummy" on the service page, the light
// mapping and a run. Start-up gave config the default column and row tables the
// run reads; with no instrument, config holds no instrument's calibration, so
// the dummy mapping is kept there for the run to start on.
TEST_F(DummyMode, WithoutAnInstrumentTheMappingIsKeptAndARunStarts)
{
    ASSERT_TRUE(QFile::remove(folder.path("ports/COM1")));
    prompts.inputs.push_back(QString()); // Enter: offline
    program->start();
    ASSERT_EQ(status(), "Offline Mode");
    for (const char* name : {"w6_col.dat", "w6_row.dat"})
        EXPECT_EQ(fileBytes(folder.path(QStringLiteral("config/") + QLatin1String(name))), defaultFixture(name))
            << name;
    ASSERT_FALSE(QFile::exists(folder.path("config/ledxy.dat")));
    tickDummy();

    pickPlateFormat(window(), prompts, "w6");
    control<QLineEdit>(window(), "txtlapse").setText("5");
    control<QPushButton>(window(), "cmdPlay").click();
    EXPECT_EQ(prompts.messages, QStringList{"Light Calibration Needed before run!!"});
    prompts.messages.clear();

    prompts.answers = {PromptAnswer::Ok};
    window().findChild<QAction*>("mncalibralightback")->trigger();
    EXPECT_EQ(prompts.messages, QStringList{"Calibration Finished"});
    prompts.messages.clear();
    const QStringList xy = fileLines(folder.path("config/ledxy.dat"));
    ASSERT_EQ(xy.size(), 2 + kLedCount + 1) << "a title, the columns, a row a LED, each line ended";
    EXPECT_EQ(xy[1], kLedXyColumns);
    EXPECT_EQ(xy[2 + kLedCount], QString());

    startRun("w6", "5", "nodevice");
    tickRun(1);
    const QStringList activity = fileLines(QDir(runFolder()).filePath("current_activity.txt"));
    EXPECT_EQ(activity.size(), 2 + 6 + 1);
    control<QPushButton>(window(), "cmdPlay").click();
}

// A dummy run without any instrument reads no temperature: the window shows
// none (no "Temp=" made of a reading that never came), as the run's
// temperature file keeps none.
TEST_F(DummyMode, ADummyRunShowsNoTemperatureItDidNotRead)
{
    ASSERT_TRUE(QFile::remove(folder.path("ports/COM1")));
    prompts.inputs.push_back(QString()); // Enter: offline
    program->start();
    ASSERT_EQ(status(), "Offline Mode");
    tickDummy();
    prompts.answers = {PromptAnswer::Ok};
    window().findChild<QAction*>("mncalibralightback")->trigger();
    ASSERT_EQ(prompts.messages, QStringList{"Calibration Finished"});
    prompts.messages.clear();

    startRun("w6", "5", "notemperature");
    QSet<QString> shown;
    for (int tick = 0; tick < 60 && control<QTimer>(window(), "Timer2").isActive(); ++tick) {
        clock.advance(200);
        fireTimer(window(), "Timer2");
        shown.insert(control<QCheckBox>(window(), "chk_temp").text());
    }
    EXPECT_EQ(shown, QSet<QString>{"Temperature"});
    // The run's file took no reading either: every scan's temperature is 0.0.
    const QStringList temperatures = fileLines(QDir(runFolder()).filePath("current_temperature.txt")).mid(2);
    ASSERT_GT(temperatures.size(), 1);
    for (const QString& line : temperatures)
        EXPECT_TRUE(line.isEmpty() || line.endsWith(" 0.0")) << line.toStdString();
    control<QPushButton>(window(), "cmdPlay").click();
}

} // namespace
