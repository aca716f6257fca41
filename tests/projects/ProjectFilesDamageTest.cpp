// The readers of the project and run set-up files held to one rule, each
// kind of damage with its verdict. The files of typed text are read as an
// editor reads them: pjsetup.dat reads what it can and names each line it
// does not, once; pj_sn<n>.dat takes its first line and gives the default
// project only when it has none, and says so; chgroup.dat passes over its
// damaged lines and says so. subpj.dat names no format.
#include "projects/LastProject.h"
#include "projects/ProjectSetup.h"
#include "projects/RecordedRun.h"
#include "projects/SubpjInfo.h"
#include "projects/WellGroupFile.h"
#include "support/DamagedFiles.h"
#include "support/FixtureFiles.h"
#include "support/LogCapture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

int damageTraces(const LogCapture& trace, const QString& path)
{
    return int(trace.containing(QStringLiteral("veldo.projects: damaged: ") + path + QStringLiteral(" - ")).size());
}

class ProjectSetupDamage : public testing::TestWithParam<Damage> {};

TEST_P(ProjectSetupDamage, ReadsWhatItCanAndSaysWhatItDidNotOnce)
{
    TempProgramFolder tmp;
    const QString path = projectSetupPath(tmp.folder(), QStringLiteral("p1"));
    ASSERT_TRUE(writeDamaged(path, {"acq_time=30\r\nplate_format=w6\r\ntemperature=25\r\n", "25"}, GetParam()));
    QString lapse = QStringLiteral("45"), format = QStringLiteral("w24"), setPoint = QStringLiteral("31");
    ScriptedPrompts prompts;
    const LogCapture trace;
    ReadProjectSetup(tmp.folder(), prompts, QStringLiteral("p1"), ProjectSetupBoxes{lapse, format, setPoint}, false);
    ASSERT_EQ(prompts.messages.size(), 1);
    const QString file = QDir::toNativeSeparators(path);
    const QString left = QStringLiteral(" The file was left as it is.");
    if (GetParam() == Damage::Folder) {
        // Nothing to read: the set-up shown stays, and the file is named once.
        EXPECT_EQ(lapse, QStringLiteral("45"));
        EXPECT_EQ(format, QStringLiteral("w24"));
        EXPECT_EQ(setPoint, QStringLiteral("31"));
        EXPECT_EQ(damageTraces(trace, path), 1);
        EXPECT_EQ(prompts.messages[0], "error reading project setup file: " + file +
                                           " is damaged: it is a folder. The set-up shown was kept; the file was "
                                           "left as it is.");
        return;
    }
    // The file holds typed box text: what is no value is its line's alone,
    // named as what it is, and its box stays; the other lines are read. Each
    // once damaged the whole file, and the set-up shown stood for it all.
    EXPECT_EQ(damageTraces(trace, path), 0);
    if (GetParam() == Damage::Empty) {
        EXPECT_EQ(lapse, QStringLiteral("45"));
        EXPECT_EQ(prompts.messages[0], "error reading project setup file: " + file +
                                           " holds no acq_time= line (the acquisition time shown stays), no "
                                           "plate_format= line (the plate format shown stays), no temperature= line "
                                           "(the set-point shown stays)." + left);
        return;
    }
    EXPECT_EQ(lapse, QStringLiteral("30"));
    EXPECT_EQ(format, QStringLiteral("w6"));
    switch (GetParam()) {
    case Damage::Nan:
    case Damage::Infinity:
    case Damage::Word:
        EXPECT_EQ(setPoint, QStringLiteral("31"));
        EXPECT_EQ(prompts.messages[0], file + " holds no number in temperature=" + noNumberText(GetParam()) +
                                           " (the set-point shown stays)." + left);
        break;
    case Damage::Overflow: // "1e999" begins with 1, as a typed box reads it
        EXPECT_EQ(setPoint, QStringLiteral("20"));
        EXPECT_EQ(prompts.messages[0],
                  file + " holds values outside the set-up's limits: temperature=1e999 (20 is used)." + left);
        break;
    case Damage::ShortLine:
        EXPECT_EQ(setPoint, QStringLiteral("31"));
        EXPECT_EQ(prompts.messages[0], "error reading project setup file: " + file +
                                           " holds no temperature= line (the set-point shown stays). It holds lines "
                                           "that are not read: line 3 \"temperature\"." + left);
        break;
    case Damage::CutLastLine: // as an editor shows it: "temperature=2"
        EXPECT_EQ(setPoint, QStringLiteral("20"));
        EXPECT_EQ(prompts.messages[0],
                  file + " holds values outside the set-up's limits: temperature=2 (20 is used)." + left);
        break;
    case Damage::FarTooLong: // read no further than a set-up's lines reach
        EXPECT_EQ(setPoint, QStringLiteral("25"));
        EXPECT_TRUE(prompts.messages[0].startsWith(file + " holds lines that are not read: line 4 \"temperature=25\" "
                                                          "(temperature= is read from line 3), line 5 "))
            << prompts.messages[0].toStdString();
        EXPECT_TRUE(prompts.messages[0].endsWith(", what follows line 10." + left)) << prompts.messages[0].toStdString();
        break;
    default:
        ADD_FAILURE() << "a damage without its verdict";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, ProjectSetupDamage, testing::ValuesIn(kEveryDamage), damageTestName);

class LastProjectDamage : public testing::TestWithParam<Damage> {};

// A folder's name holds no number: a name of "nan" or a short name is a name.
TEST_P(LastProjectDamage, AnEmptyFileOrAFolderGivesTheDefaultProjectAndSaysSo)
{
    TempProgramFolder tmp;
    const QString path = lastProjectPath(tmp.folder(), 12);
    ASSERT_TRUE(writeDamaged(path, {"p20240115_ab 1\r\n", "1"}, GetParam()));
    ScriptedPrompts prompts;
    const LogCapture trace;
    const QString project = ReadLastProject(tmp.folder(), 12, prompts);
    // Its first line is the name, read as an editor shows it, however the
    // file goes on; it was called damaged when cut or long.
    if (GetParam() != Damage::Empty && GetParam() != Damage::Folder) {
        EXPECT_TRUE(project.startsWith("p20240115_ab")) << project.toStdString();
        EXPECT_TRUE(prompts.messages.isEmpty());
        return;
    }
    EXPECT_EQ(project, QStringLiteral("default_project"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith(QDir::toNativeSeparators(path) + " is damaged: "));
    EXPECT_TRUE(prompts.messages[0].endsWith(" The default project is used."));
    EXPECT_EQ(damageTraces(trace, path), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, LastProjectDamage, testing::ValuesIn(kEveryDamage), damageTestName);

class RunSetupFileDamage : public testing::TestWithParam<Damage> {};

// The run lists read its first lines only: a file longer than them is read no
// further. Opening the run reads it the same way, and once took a time of
// "x" as 0 minutes, an empty or cut file as one that asks for what it lacks.
TEST_P(RunSetupFileDamage, NamesNoFormatAndOpensNoRun)
{
    TempProgramFolder tmp;
    const QString run = tmp.path(QStringLiteral("reports/p1/20250314_101500mice"));
    const QString path = run + "/subpj.dat";
    ASSERT_TRUE(writeDamaged(path, {"mice\r\nacq_time=30\r\nplate_format=w6\r\n", "30"}, GetParam()));
    const std::optional<SubpjInfo> info = readSubpjFile(run);
    const QString format = ReadSubpjInfo(run);
    ScriptedPrompts prompts;
    const LogCapture trace;
    const RunSetupRead opened = readRecordedRunSetup(run, prompts);
    EXPECT_TRUE(prompts.inputPrompts.isEmpty());
    if (GetParam() == Damage::FarTooLong) {
        ASSERT_TRUE(info);
        EXPECT_EQ(info->plateFormat, QStringLiteral("w6"));
        EXPECT_EQ(opened.status, RunSetupRead::Status::Read);
        EXPECT_EQ(opened.minutes, 30);
        EXPECT_EQ(opened.plateFormat, QStringLiteral("w6"));
        return;
    }
    EXPECT_EQ(format, QString());
    if (GetParam() == Damage::ShortLine) { // a line without its value names nothing
        EXPECT_EQ(opened.status, RunSetupRead::Status::Read);
        EXPECT_EQ(opened.plateFormat, QString());
        return;
    }
    EXPECT_FALSE(info);
    EXPECT_EQ(opened.status, RunSetupRead::Status::Damaged);
    EXPECT_EQ(opened.file.path(), path);
    EXPECT_EQ(opened.minutes, 0);
    EXPECT_EQ(opened.plateFormat, QString());
    EXPECT_EQ(damageTraces(trace, path), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, RunSetupFileDamage, testing::ValuesIn(kEveryDamage), damageTestName);

class GroupFileDamage : public testing::TestWithParam<Damage> {};

// A damaged line is passed over and its well is Free; the file is named once.
// A group field of "1e999" once read as group 1. A last line without its line
// end is the record an editor shows.
TEST_P(GroupFileDamage, PassesOverWhatIsDamagedAndSaysSo)
{
    TempProgramFolder tmp;
    QDir().mkpath(tmp.path(QStringLiteral("reports/p1")));
    const QString path = tmp.path(QStringLiteral("reports/p1/chgroup.dat"));
    ASSERT_TRUE(writeDamaged(path, {"#Well, Group, name\r\n0,1,\"Alpha\"\r\n1,2,\"Beta\"\r\n", "2"}, GetParam()));
    WellGroupTable groups;
    ScriptedPrompts prompts;
    const LogCapture trace;
    LoadWellGroups(tmp.folder(), QStringLiteral("p1"), groups, prompts);
    if (GetParam() == Damage::CutLastLine) {
        // As an editor shows it: the last line's record, its closing quote lost.
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
        EXPECT_EQ(groups.wellGroup[1], 2);
        EXPECT_EQ(groups.groupName[2], QStringLiteral("Beta"));
        EXPECT_EQ(damageTraces(trace, path), 0);
        return;
    }
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith(QDir::toNativeSeparators(path) + " is damaged: "))
        << prompts.messages[0].toStdString();
    if (GetParam() == Damage::FarTooLong) {
        // The records within a file's reach stand; what goes on past the last well is passed over.
        EXPECT_EQ(groups.wellGroup[1], 2);
    } else {
        EXPECT_EQ(groups.wellGroup[1], -1); // well 1's line, or the whole file, is gone
        EXPECT_EQ(groups.groupName[2], QStringLiteral("Free"));
    }
    EXPECT_EQ(damageTraces(trace, path), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, GroupFileDamage, testing::ValuesIn(kEveryDamage), damageTestName);

} // namespace
