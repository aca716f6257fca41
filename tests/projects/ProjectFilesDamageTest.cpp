// The readers of the project and run set-up files held to one rule, each
// kind of damage with its verdict: pjsetup.dat keeps the set-up shown and
// says which file is damaged (a value that is no number is its line's alone:
// its box stays, it is told, and the other lines are read);
// pj_sn<n>.dat gives the default project and says so; subpj.dat names no
// format; chgroup.dat passes over its damaged lines and says so.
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

bool isNoNumber(Damage damage) { return !noNumberText(damage).isEmpty(); }

int damageTraces(const LogCapture& trace, const QString& path)
{
    return int(trace.containing(QStringLiteral("veldo.projects: damaged: ") + path + QStringLiteral(" - ")).size());
}

class ProjectSetupDamage : public testing::TestWithParam<Damage> {};

TEST_P(ProjectSetupDamage, KeepsTheSetUpShownAndSaysWhichFile)
{
    TempProgramFolder tmp;
    const QString path = projectSetupPath(tmp.folder(), QStringLiteral("p1"));
    ASSERT_TRUE(writeDamaged(path, {"acq_time=30\r\nplate_format=w6\r\ntemperature=25\r\n", "25"}, GetParam()));
    QString lapse = QStringLiteral("45"), format = QStringLiteral("w24"), setPoint = QStringLiteral("31");
    ScriptedPrompts prompts;
    const LogCapture trace;
    ReadProjectSetup(tmp.folder(), prompts, QStringLiteral("p1"), ProjectSetupBoxes{lapse, format, setPoint}, false);
    ASSERT_EQ(prompts.messages.size(), 1);
    const QString held = QDir::toNativeSeparators(path) + " holds values outside the set-up's limits: ";
    // The file holds typed box text: a set-point that is no number is that
    // line's alone, named, and its box stays; the other lines are read. It
    // once damaged the whole file, and the set-up shown stood for it all.
    if (isNoNumber(GetParam()) || GetParam() == Damage::ShortLine) {
        EXPECT_EQ(lapse, QStringLiteral("30"));
        EXPECT_EQ(format, QStringLiteral("w6"));
        EXPECT_EQ(damageTraces(trace, path), 0);
        if (GetParam() == Damage::Overflow) { // "1e999" begins with 1, as a typed box reads it
            EXPECT_EQ(setPoint, QStringLiteral("20"));
            EXPECT_EQ(prompts.messages[0], held + "temperature=1e999 (20 is used). The file was left as it is.");
        } else if (GetParam() == Damage::ShortLine) {
            EXPECT_EQ(setPoint, QStringLiteral("31"));
            EXPECT_EQ(prompts.messages[0],
                      held + "line 3 \"temperature\" (no value; the one shown stays). The file was left as it is.");
        } else {
            EXPECT_EQ(setPoint, QStringLiteral("31"));
            EXPECT_EQ(prompts.messages[0], held + "temperature=" + noNumberText(GetParam()) +
                                               " (no number; the one shown stays). The file was left as it is.");
        }
        return;
    }
    EXPECT_EQ(lapse, QStringLiteral("45"));
    EXPECT_EQ(format, QStringLiteral("w24"));
    EXPECT_EQ(setPoint, QStringLiteral("31"));
    const QStringList traced = trace.containing(QStringLiteral("veldo.projects: damaged: ") + path + QStringLiteral(" - "));
    ASSERT_EQ(traced.size(), 1);
    const QString cause = traced[0].mid(traced[0].indexOf(QStringLiteral(" - ")) + 3);
    // The box says the damage as the trace does: once only "is damaged.".
    EXPECT_EQ(prompts.messages[0], "error reading project setup file: " + QDir::toNativeSeparators(path)
                                       + " is damaged: " + cause
                                       + ". The set-up shown was kept; the file was left as it is.");
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, ProjectSetupDamage, testing::ValuesIn(kEveryDamage), damageTestName);

class LastProjectDamage : public testing::TestWithParam<Damage> {};

// A folder's name holds no number: a name of "nan" or a short name is a name.
TEST_P(LastProjectDamage, GivesTheDefaultProjectAndSaysSo)
{
    TempProgramFolder tmp;
    const QString path = lastProjectPath(tmp.folder(), 12);
    ASSERT_TRUE(writeDamaged(path, {"p20240115_ab 1\r\n", "1"}, GetParam()));
    ScriptedPrompts prompts;
    const LogCapture trace;
    const QString project = ReadLastProject(tmp.folder(), 12, prompts);
    if (isNoNumber(GetParam()) || GetParam() == Damage::ShortLine) {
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
// A group field of "1e999" once read as group 1.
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
