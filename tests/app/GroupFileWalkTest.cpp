// Group names and the project's group file through the whole program.
// A name the file cannot hold as typed was taken: 290 characters gave
// 298-byte lines that the next start called "no well record", the wells
// Free, the reports without the group and the chemotaxis analysis refusing
// the run's file. Lines the start could not read were promised kept ("the
// file was left as it is") and PLAY wrote them over as Free. The last
// project named with a tab after it fell back to the default one unnamed.
#include "ProgramRunRig.h"

#include "analysis/chemotaxis/ChemotaxisGroups.h"
#include "link/port/QtSerialDevice.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/GroupFileLines.h"
#include "support/MainWindowTestAccess.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class GroupFileWalk : public ProgramRunRig {
protected:
    QListWidget& groups() { return control<QListWidget>(window(), "combogrup"); }

    // The selected group renamed with Return, as a user does it.
    void renameSelected(const QStringList& typed)
    {
        for (const QString& t : typed)
            prompts.inputs.push_back(t);
        QTest::keyClick(&groups(), Qt::Key_Return);
    }

    // One scan of a run of the boxes as they stand, then STOP.
    void runAScan(const QString& name)
    {
        confirmRunAsTheBoxesStand(name);
        ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << prompts.messages.join('|').toStdString();
        ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
        tickRun(1);
        control<QPushButton>(window(), "cmdPlay").click(); // STOP
        ASSERT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    }

    void restart()
    {
        window().close();
        program.reset();
        program = std::make_unique<AppComposition>(
            AppSeams{folder.folder(), clock, prompts, opener, QtSerialDevice::factory(), [this] { return screen; }});
        startProgram();
    }
};

TEST_F(GroupFileWalk, ANameTooLongIsRefusedWhereTypedAndTheLongestTakenComesBackEverywhere)
{
    startProgram();
    // Every well of the w6 plate in group 0: one block of 2 x 3.
    auto* wholePlate = window().findChild<QAction*>(QStringLiteral("mnopciongrup3"));
    ASSERT_TRUE(wholePlate);
    ASSERT_EQ(wholePlate->text(), "02x03 [RowsxColumn]");
    wholePlate->trigger();
    ASSERT_EQ(groups().item(0)->text(), "000_Group0");
    groups().setCurrentRow(0);

    // 290 characters, then a quote: each refused saying why, the box asked
    // again holding what was typed; then mended to the longest name.
    const QString specials = QStringLiteral(u"Mice ,;=#'\\/\t\u00e9\u00ff\u2019\u2013\u20ac ");
    const QByteArray specialBytes = "Mice ,;=#'\\/\t\xe9\xff\x92\x96\x80 ";
    const QString longest = specials + QString(255 - specials.size(), QLatin1Char('x'));
    const QByteArray longestBytes = specialBytes + QByteArray(255 - specials.size(), 'x');
    const QString tooLong = longest + QString(35, QLatin1Char('x'));
    const QString quoted = QStringLiteral("5\" plate");
    renameSelected({tooLong, quoted, longest});
    EXPECT_EQ(prompts.messages.list(),
              (QStringList{"The group name is 290 characters long: it can have at most 255.",
                           "The group name cannot hold \": chgroup.dat writes each name between two of them."}));
    prompts.messages.clear();
    EXPECT_EQ(prompts.inputDefaults, (QStringList{"Group0", tooLong, quoted}));
    ASSERT_EQ(groups().item(0)->text(), "000_" + longest);

    runAScan(QStringLiteral("named"));
    QByteArrayList lines = defaultGroupFileLines();
    for (int well = 0; well < 6; ++well)
        lines[well + 1] = QByteArray::number(well) + ",0,\"" + longestBytes + "\"";
    EXPECT_EQ(fileBytes(folder.path(QStringLiteral("reports/default_project/chgroup.dat"))), crlfFile(lines));
    EXPECT_EQ(runFile(QStringLiteral("chgroup.dat")), crlfFile(lines));
    const QString run = runFolder();

    // The run's report names the group with the same bytes.
    const QByteArray report = mainWindowReport();
    EXPECT_TRUE(report.contains("\"A1\",\"000_" + longestBytes + "\",")) << report.left(400).toStdString();
    EXPECT_TRUE(report.contains("\"B3\",\"000_" + longestBytes + "\","));
    // The chemotaxis analysis reads the run's file whole.
    const ChemotaxisGroupsRead chemotaxis = readChemotaxisGroupLabels(run, 6);
    EXPECT_TRUE(chemotaxis.file.isSound()) << chemotaxis.file.damageText().toStdString();
    EXPECT_EQ(chemotaxis.labels[0], "000_" + longest);
    EXPECT_EQ(chemotaxis.labels[5], "000_" + longest);

    // The next start reads the group back as typed, without a word.
    restart();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    ASSERT_GE(groups().count(), 1);
    EXPECT_EQ(groups().item(0)->text(), "000_" + longest);
}

// A project whose file another program saved: lines of a byte Windows-1252
// leaves undefined, a NUL, a name in UTF-8, a line too long and a line of no
// well. The start names each and says they are kept; PLAY saves the groups
// into the project with those lines as they were, and into the run as read.
TEST_F(GroupFileWalk, LinesTheStartCouldNotReadStayInTheProjectThroughARun)
{
    const QString project = QStringLiteral("reports/p20240110_kept/");
    ASSERT_TRUE(writeBytes(folder.path(project + "pjsetup.dat"), "acq_time=5\r\nplate_format=w6\r\ntemperature=20\r\n"));
    ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("reports/pj_sn12.dat")), "p20240110_kept\r\n"));
    QByteArrayList lines = defaultGroupFileLines();
    lines[1] = "0,1,\"Alpha\"";
    lines[2] = "1,2,\"Bad\x81name\"";
    lines[3] = QByteArray("2,2,\"N\0L\"", 9);
    lines[4] = "3,3,\"\xc5\x81\xc3\xb3" "d\xc5\xba\""; // Łódź in UTF-8
    lines[5] = "4,4,\"" + QByteArray(300, 'n') + "\"";
    lines.insert(6, "a note of no well");
    const QByteArray original = crlfFile(lines);
    const QString path = folder.path(project + "chgroup.dat");
    ASSERT_TRUE(writeBytes(path, original));

    program->start();
    EXPECT_EQ(prompts.messages.list(),
              QStringList{QDir::toNativeSeparators(path) +
                          " is damaged: 5 lines are no well record (line 3 holds the byte 0x81, which Windows-1252 "
                          "leaves undefined; line 4 holds the byte 0x00, a control character; line 5 holds the byte "
                          "0x81, which Windows-1252 leaves undefined; line 6 is longer than a record's 265 characters; "
                          "and 1 more). Those lines were passed over and their wells are Free; the file was left as "
                          "it is, and saving the groups keeps those lines while their wells stay Free."});
    prompts.messages.clear();
    ASSERT_EQ(status(), "OK. Connected to VELDO SN12");
    ASSERT_EQ(MainWindowTestAccess::state(window()).projectName, "p20240110_kept");
    EXPECT_EQ(groups().item(1)->text(), "001_Alpha");

    runAScan(QStringLiteral("kept"));
    EXPECT_EQ(fileBytes(path), original);
    QByteArrayList asRead = defaultGroupFileLines();
    asRead[1] = "0,1,\"Alpha\"";
    EXPECT_EQ(runFile(QStringLiteral("chgroup.dat")), crlfFile(asRead));
    EXPECT_TRUE(readChemotaxisGroupLabels(runFolder(), 6).file.isSound());
}

// The last project's file as an editor left it, blanks and a tab after the
// name: the project is the one named. A name no folder has is named in the box.
TEST_F(GroupFileWalk, TheLastProjectNamedWithBlanksAfterItIsTheOneUsedAndOneNotFoundIsNamed)
{
    ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("reports/p20240110_typed/pjsetup.dat")),
                           "acq_time=30\r\nplate_format=w24\r\ntemperature=25\r\n"));
    ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("reports/pj_sn12.dat")), "p20240110_typed \t\r\n"));
    startProgram();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    EXPECT_EQ(MainWindowTestAccess::state(window()).projectName, "p20240110_typed");

    ASSERT_TRUE(QDir(folder.path(QStringLiteral("reports/p20240110_typed"))).removeRecursively());
    window().close(); // writes the last project's name
    EXPECT_EQ(fileBytes(folder.path(QStringLiteral("reports/pj_sn12.dat"))), "p20240110_typed\r\n");
    program.reset();
    program = std::make_unique<AppComposition>(
        AppSeams{folder.folder(), clock, prompts, opener, QtSerialDevice::factory(), [this] { return screen; }});
    startProgram();
    EXPECT_EQ(prompts.messages.list(),
              QStringList{"Last project folder Not found!. setting default...\nThe last project \"p20240110_typed\" "
                          "is no folder in " +
                          QDir::toNativeSeparators(folder.path(QStringLiteral("reports"))) + "."});
    prompts.messages.clear();
    EXPECT_EQ(MainWindowTestAccess::state(window()).projectName, "default_project");
}

} // namespace
