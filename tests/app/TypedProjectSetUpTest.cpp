// A project whose pjsetup.dat an earlier installation wrote as the boxes were
// typed ("acq_time=120min"): the program opens it with its own set-up and
// records its run so. Once the file was refused whole, the default project's
// w6, 30 minutes and 20 degrees stood in for it, and PLAY recorded a w6 run
// and wrote them over the project's file.
#include "ProgramRunRig.h"

#include "acquisition/run/RunRecord.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowTestAccess.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TypedProjectSetUp : public ProgramRunRig {};

TEST_F(TypedProjectSetUp, AProjectWrittenAsTypedOpensWithItsSetUpAndRecordsItsRunSo)
{
    const QString project = QStringLiteral("reports/p20240110_typed/");
    ASSERT_TRUE(writeBytes(folder.path(project + "pjsetup.dat"),
                           "acq_time=120min\r\nplate_format=w24\r\ntemperature=25\r\n"));
    ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("reports/pj_sn12.dat")), "p20240110_typed\r\n"));
    startProgram();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();

    // The project's own set-up, shown and in force.
    EXPECT_EQ(MainWindowTestAccess::state(window()).projectName, "p20240110_typed");
    EXPECT_EQ(control<QLineEdit>(window(), "txtlapse").text(), "120");
    EXPECT_EQ(control<QComboBox>(window(), "cmb_well").currentText(), "w24");
    EXPECT_EQ(control<QComboBox>(window(), "txttemp").currentText(), "25");
    EXPECT_EQ(MainWindowTestAccess::state(window()).plateFormat, "w24");
    EXPECT_EQ(MainWindowTestAccess::state(window()).plateRows, 4);
    EXPECT_EQ(MainWindowTestAccess::state(window()).plateColumns, 6);

    // Start, a name and PLAY, the boxes as the project left them.
    control<QPushButton>(window(), "cmdPlay").click();
    auto& acquisitionName = control<QLineEdit>(window(), "txt_acqname");
    ASSERT_TRUE(acquisitionName.isVisible()) << prompts.messages.join('|').toStdString();
    EXPECT_EQ(control<QLineEdit>(window(), "txt_pjname").text(), "p20240110_typed");
    QTest::mouseClick(&acquisitionName, Qt::LeftButton);
    QTest::keyClicks(&acquisitionName, QStringLiteral("typed"));
    control<QPushButton>(window(), "cmd_playacq").click();
    ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << status().toStdString();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();

    // A w24 run of 120 minutes: ten scans a minute.
    EXPECT_EQ(MainWindowTestAccess::run(window()).format.code, "w24");
    EXPECT_EQ(MainWindowTestAccess::run(window()).maxScan, 1200);
    tickRun(1);
    control<QPushButton>(window(), "cmdPlay").click(); // STOP
    ASSERT_FALSE(control<QTimer>(window(), "Timer2").isActive());

    // Filed under the project, its set-up recorded as the run had it.
    const QString run = runFolder();
    EXPECT_EQ(QDir(run).absolutePath().section('/', 0, -2), QDir(folder.path(project)).absolutePath());
    const QStringList subpj = fileLines(QDir(run).filePath(QStringLiteral("subpj.dat")));
    ASSERT_GE(subpj.size(), 3);
    EXPECT_EQ(subpj.mid(1, 2), (QStringList{"acq_time=120", "plate_format=w24"}));
    // Its activity file holds the wells of a 4 by 6 plate, D6 among them.
    const QStringList activity = fileLines(QDir(run).filePath(QStringLiteral("current_activity.txt")));
    ASSERT_GE(activity.size(), 2 + 24);
    EXPECT_FALSE(activity.filter(QStringLiteral("\"D6\"")).isEmpty());
    // The project's file holds the same set-up, as the program reads it.
    EXPECT_EQ(fileBytes(folder.path(project + "pjsetup.dat")), "acq_time=120\r\nplate_format=w24\r\ntemperature=25\r\n");
}

} // namespace
