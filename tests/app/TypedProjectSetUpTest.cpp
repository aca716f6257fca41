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
#include <algorithm>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TypedProjectSetUp : public ProgramRunRig {
protected:
    // Start, a name and PLAY, the boxes as they stand.
    void startTypedRun(const QString& name)
    {
        confirmRunAsTheBoxesStand(name);
        ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << status().toStdString();
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    }

    // The run going as a w24 run of 120 minutes (ten scans a minute), a scan
    // of it and STOP: it is filed under the project, its set-up recorded as
    // the run had it. Its folder.
    QString stopAW24RunOf120MinutesFiledUnder(const QString& project)
    {
        EXPECT_EQ(MainWindowTestAccess::run(window()).format.code, "w24");
        EXPECT_EQ(MainWindowTestAccess::run(window()).maxScan, 1200);
        tickRun(1);
        control<QPushButton>(window(), "cmdPlay").click(); // STOP
        EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
        const QString run = runFolder();
        EXPECT_EQ(QDir(run).absolutePath().section('/', 0, -2), QDir(folder.path(project)).absolutePath());
        const QStringList subpj = fileLines(QDir(run).filePath(QStringLiteral("subpj.dat")));
        EXPECT_EQ(subpj.mid(1, 2), (QStringList{"acq_time=120", "plate_format=w24"}));
        return run;
    }
};

// chgroup.dat with wells A1 and B1 of a w24 plate (0 and 1) in group 0 named
// `name`, the rest free; `end` after every line, none after the last when
// `lastEnded` is false.
QByteArray groupFile(const QByteArray& name, const QByteArray& end, bool lastEnded)
{
    QByteArrayList lines{"#Well, Group, name"};
    for (int well = 0; well < 384; ++well)
        lines << QByteArray::number(well) + (well < 2 ? ",0,\"" + name + "\"" : QByteArray(",-1,\"Free\""));
    return lines.join(end) + (lastEnded ? end : QByteArray());
}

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

    const QString run = stopAW24RunOf120MinutesFiledUnder(project);
    // Its activity file holds the wells of a 4 by 6 plate, D6 among them.
    const QStringList activity = fileLines(QDir(run).filePath(QStringLiteral("current_activity.txt")));
    ASSERT_GE(activity.size(), 2 + 24);
    EXPECT_FALSE(activity.filter(QStringLiteral("\"D6\"")).isEmpty());
    // The project's file holds the same set-up, as the program reads it.
    EXPECT_EQ(fileBytes(folder.path(project + "pjsetup.dat")), "acq_time=120\r\nplate_format=w24\r\ntemperature=25\r\n");
}

} // namespace

namespace {

// A project as a text editor on a Windows installation left it: pjsetup.dat
// saved by Notepad (no line end after its last line), the groups with a name
// of Windows-1252 characters, the last-project file without its line end.
// Each was refused ("its last line has no line end", "no well record"): the
// window showed w6, 30 and 20 with every well Free, PLAY recorded a w6 run
// and wrote them over the project's files, and the report had no group.
TEST_F(TypedProjectSetUp, AProjectAnEditorSavedOpensWithItsSetUpAndGroupsThroughItsRunAndReport)
{
    const QString project = QStringLiteral("reports/p20240110_edited/");
    ASSERT_TRUE(writeBytes(folder.path(project + "pjsetup.dat"), "acq_time=120\r\nplate_format=w24\r\ntemperature=25"));
    const QByteArray name = "Mice\x92 \x96 5\x80"; // Mice’ – 5€
    ASSERT_TRUE(writeBytes(folder.path(project + "chgroup.dat"), groupFile(name, "\r\n", false)));
    ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("reports/pj_sn12.dat")), "p20240110_edited"));
    startProgram();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();

    // The project's own set-up and groups, shown and in force.
    EXPECT_EQ(MainWindowTestAccess::state(window()).projectName, "p20240110_edited");
    EXPECT_EQ(control<QLineEdit>(window(), "txtlapse").text(), "120");
    EXPECT_EQ(control<QComboBox>(window(), "cmb_well").currentText(), "w24");
    EXPECT_EQ(control<QComboBox>(window(), "txttemp").currentText(), "25");
    EXPECT_EQ(MainWindowTestAccess::state(window()).plateFormat, "w24");
    auto& groups = control<QListWidget>(window(), "combogrup");
    ASSERT_GE(groups.count(), 1);
    EXPECT_EQ(groups.item(0)->text(), QStringLiteral(u"000_Mice\u2019 \u2013 5\u20ac"));

    startTypedRun(QStringLiteral("edited"));
    stopAW24RunOf120MinutesFiledUnder(project);
    EXPECT_EQ(fileBytes(folder.path(project + "pjsetup.dat")), "acq_time=120\r\nplate_format=w24\r\ntemperature=25\r\n");
    // The groups, the name byte for byte, in the project and in the run.
    EXPECT_EQ(fileBytes(folder.path(project + "chgroup.dat")), groupFile(name, "\r\n", true));
    EXPECT_EQ(runFile(QStringLiteral("chgroup.dat")), groupFile(name, "\r\n", true));

    // The report names the group with the same bytes: its wells, and its
    // average, standard error and count.
    const QByteArray report = mainWindowReport();
    EXPECT_TRUE(report.contains("\"A1\",\"000_" + name + "\",")) << report.left(400).toStdString();
    EXPECT_TRUE(report.contains("\"B1\",\"000_" + name + "\","));
    EXPECT_TRUE(report.contains("\"C1\",\"-\","));
    EXPECT_EQ(report.count("\r\n\"000_" + name + "\","), 3);
    EXPECT_FALSE(report.contains("000_Mice?"));
}

// A lapse typed with a decimal comma runs as the same text in pjsetup.dat
// does: "7,5" is 7.5 minutes, shown and recorded with a point. It ran 7
// minutes from the box while the file's "acq_time=7,5" ran 7.5.
TEST_F(TypedProjectSetUp, ALapseTypedWithADecimalCommaRunsAsTheFileReadsIt)
{
    startProgram();
    pickPlateFormat(window(), prompts, QStringLiteral("w6"));
    auto& lapse = control<QLineEdit>(window(), "txtlapse");
    lapse.selectAll();
    QTest::keyClicks(&lapse, QStringLiteral("7,5"));
    startTypedRun(QStringLiteral("comma"));
    EXPECT_EQ(lapse.text(), "7.5");
    EXPECT_EQ(MainWindowTestAccess::run(window()).maxScan, 75);
    // Long steps of the fake clock: a scan lasts some 1.44 minutes, so the
    // fifth ends at 7.2 (where a run of 7 minutes ends) and the sixth past 7.5.
    tickRun(1 << 30, 1200);
    ASSERT_EQ(status(), "DONE!");
    const QStringList subpj = fileLines(QDir(runFolder()).filePath(QStringLiteral("subpj.dat")));
    ASSERT_GE(subpj.size(), 3);
    EXPECT_EQ(subpj.at(1), "acq_time=7.5");
    EXPECT_EQ(fileBytes(folder.path(QStringLiteral("reports/default_project/pjsetup.dat"))),
              "acq_time=7.5\r\nplate_format=w6\r\ntemperature=20\r\n");
    // The last scan ended past seven and a half minutes: the run was not over at seven.
    const QStringList activity = fileLines(QDir(runFolder()).filePath(QStringLiteral("current_activity.txt")));
    double lastMinutes = 0;
    for (const QString& line : activity) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() == 3)
            lastMinutes = std::max(lastMinutes, fields.at(0).toDouble());
    }
    EXPECT_GE(lastMinutes, 7.5);
    EXPECT_LT(lastMinutes, 9.5);
}

} // namespace
