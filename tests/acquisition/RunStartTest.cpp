/*
 * These tests cover what happens when the start button is pressed. They check the order of
 * refusals from the time and format boxes and from the instrument, and how typed lapse text is
 * clamped and parsed. They also check how run folders and reference projects are named. The rest
 * drive createRunFolder, which writes the project and run files from a RunConfirmation, with a
 * FakeClock fixing the time stamp. Refused starts must show exactly one prompt and leave nothing
 * of the run on disk. A FileSizeLimit scope makes writes beyond a byte count fail as a full disk
 * would.
 */
#include "acquisition/run/CameraRunSetup.h"
#include "acquisition/run/RunSettings.h"
#include "acquisition/run/RunStart.h"
#include "support/FakeClock.h"
#include "support/FileSizeLimit.h"
#include "support/FixtureFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(RunStart, ChecksOfTheStartButtonInOrder)
{
    struct Case {
        QString lapse, format;
        QString message;
        RunStartFocus focus;
    };
    // The time is checked before the format: "1" with "w96u" reports the time, while "1.5" with
    // "w96u" reaches the format check. "32001" is accepted here; the panel clamps it separately.
    const Case boxes[] = {
        {"1", "w6", "invalid acquisition time", RunStartFocus::Lapse},
        {"abc", "w6", "invalid acquisition time", RunStartFocus::Lapse},
        {"1", "w96u", "invalid acquisition time", RunStartFocus::Lapse}, // the time first
        {"1.5", "w96u", "Microplate format error", RunStartFocus::Format},
        {"30", "", "Microplate format error", RunStartFocus::Format},
        {"1.5", "w6", "", RunStartFocus::None},
        {"32001", "w96f", "", RunStartFocus::None},
    };
    for (const Case& c : boxes) {
        SCOPED_TRACE((c.lapse + " " + c.format).toStdString());
        const auto refusal = runBoxesRefusal(c.lapse, c.format);
        EXPECT_EQ(refusal ? refusal->message : QString(), c.message);
        EXPECT_EQ(refusal ? refusal->focus : RunStartFocus::None, c.focus);
    }

    TempProgramFolder tmp;
    const QString unit = tmp.path("config_SN12");
    ASSERT_TRUE(QDir().mkpath(unit));
    // With no LEDXY.DAT in the unit folder, the first flag alone still refuses, now asking for the
    // light calibration. Once the file exists, either flag alone passes.
    EXPECT_EQ(runInstrumentRefusal(false, false, unit)->message,
              "COMPORT not found. Plug the equipment and restart the software");
    EXPECT_EQ(runInstrumentRefusal(true, false, unit)->message, "Light Calibration Needed before run!!");
    ASSERT_TRUE(writeBytes(unit + "/LEDXY.DAT", "x\r\n"));
    EXPECT_FALSE(runInstrumentRefusal(true, false, unit)) << "dummy mode with the file in any case";
    EXPECT_FALSE(runInstrumentRefusal(false, true, unit));
}

TEST(RunStart, TimeBoxLimits)
{
    // Typed lapse values below 5 show as 5 and values above 32000 show as 32000. Anything in
    // between is shown as typed.
    const std::pair<QString, QString> opening[] = {
        {"1.5", "5"}, {"4.9", "5"}, {"5", "5"}, {"30", "30"}, {"32000", "32000"}, {"32001", "32000"}};
    for (const auto& [typed, shown] : opening)
        EXPECT_EQ(panelLapseText(typed), shown) << typed.toStdString();
    // typedLapseLimit gives a replacement text only when the typed value is over the cap. For
    // 32000 itself it gives nothing.
    EXPECT_EQ(typedLapseLimit("32001"), QString("32000"));
    EXPECT_FALSE(typedLapseLimit("32000"));
}

// The box is read as pjsetup.dat is: a decimal comma is a point. "7,5" ran 7
// minutes from the box, 7.5 from the file, and showed as typed.
TEST(RunStart, ALapseWithADecimalCommaIsReadAsTheFileReadsIt)
{
    const struct {
        const char* typed;
        const char* shown;
        double minutes;
        int scans;
    } cases[] = {
        {"7,5", "7.5", 7.5, 75}, {"7.5", "7.5", 7.5, 75}, {"120min", "120min", 120, 1200}, {"4,9", "5", 4.9, 49},
    };
    // The scan count is the minutes x 10: 7.5 gives 75, 120 gives 1200 and 4.9 gives 49. "4,9"
    // shows as 5, yet the settings keep 4.9 minutes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(panelLapseText(QLatin1String(c.typed)), QLatin1String(c.shown));
        EXPECT_DOUBLE_EQ(RunSettings::fromBoxes(QLatin1String(c.typed), "w6", "20", false).lapseMinutes, c.minutes);
        EXPECT_EQ(maxScanFor(QLatin1String(c.typed)), c.scans);
    }
    // "1,5" reads as 1.5 and is accepted, while "1,0" reads as 1 and is refused just like "1".
    EXPECT_FALSE(runBoxesRefusal(QStringLiteral("1,5"), QStringLiteral("w6")));
    EXPECT_TRUE(runBoxesRefusal(QStringLiteral("1,0"), QStringLiteral("w6")));
    EXPECT_EQ(typedLapseLimit(QStringLiteral("32000,5")), QString("32000"));
}

TEST(RunStart, RunFolderNames)
{
    // The run name is lowercased, with its space and '#' turned into '_', and appended to the
    // stamp. A placeholder or empty name leaves the bare stamp. Serial 0 gets no SN suffix on the
    // reference project.
    const QDateTime at(QDate(2024, 3, 15), QTime(14, 22, 33));
    EXPECT_EQ(runFolderName(at, "My Run#2"), "20240315_142233my_run_2");
    EXPECT_EQ(runFolderName(at, kAcquisitionPlaceholder), "20240315_142233");
    EXPECT_EQ(runFolderName(at, ""), "20240315_142233");
    EXPECT_EQ(referenceProjectName(12), "_internal_referenceSN12");
    EXPECT_EQ(referenceProjectName(0), "_internal_reference");
    EXPECT_EQ(referenceAcquisitionName("w12"), "w12_reference");
    for (const char* f : {"w12", "w96f", "w48"})
        EXPECT_TRUE(formatNeedsInternalReference(f));
    for (const char* f : {"w6", "w24", "p35", "w96u"})
        EXPECT_FALSE(formatNeedsInternalReference(f));
}

// The chgroup.dat of wells 0 and 1 in group 2 "Mutants", the rest free.
QByteArray groupFile()
{
    // The header comes first, then one CRLF line for every well 0..383: wells 0 and 1 in group 2
    // and the remaining 382 free.
    QByteArray text = "#Well, Group, name\r\n0,2,\"Mutants\"\r\n1,2,\"Mutants\"\r\n";
    for (int i = 2; i < 384; ++i)
        text += QByteArray::number(i) + ",-1,\"Free\"\r\n";
    return text;
}

struct RunStartRig {
    TempProgramFolder tmp;
    // The clock is fixed at the same instant as the expected stamp 20240315_142233.
    FakeClock clock{QDateTime(QDate(2024, 3, 15), QTime(14, 22, 33))};
    ScriptedPrompts prompts;
    WellGroupTable groups;
    BlankRecord blank;
    RunStartRig()
    {
        // The groups match groupFile, so each chgroup.dat written can be compared byte for byte.
        groups.wellGroup[0] = groups.wellGroup[1] = 2;
        groups.groupName[2] = "Mutants";
        EXPECT_TRUE(QDir().mkpath(tmp.path("config_SN12")));
    }
    RunConfirmation confirmation(const QString& project, const QString& name, const QString& lastStamp = {})
    {
        // The camera flags true, true, false, true, true, true are written to camconf.dat as
        // "110111".
        return RunConfirmation{project, name, "30", "w6", "25", 12, groups, {true, true, false, true, true, true},
                               lastStamp};
    }
};

TEST(RunStart, TheRunFolderAndItsFilesBeforeTheFirstFrame)
{
    RunStartRig rig;
    const CreatedRun run =
        createRunFolder(rig.tmp.folder(), rig.clock, rig.prompts, rig.confirmation("Default_Project", "My Run#2"), rig.blank);
    ASSERT_TRUE(run.created);
    EXPECT_TRUE(rig.prompts.messages.isEmpty());
    EXPECT_EQ(run.projectFolder, "default_project");
    EXPECT_EQ(run.runName, "20240315_142233my_run_2");
    EXPECT_EQ(run.runFolder, rig.tmp.path("reports/default_project/20240315_142233my_run_2"));
    // The reference project folder for serial 12 is made even for w6, a format that needs no
    // internal reference.
    EXPECT_TRUE(QDir(rig.tmp.path("reports/_internal_referenceSN12")).exists());
    const QString f = run.runFolder + "/";
    EXPECT_EQ(fileBytes(f + "serial.dat"), "SN12\r\n");
    EXPECT_EQ(fileBytes(f + "subpj.dat"), "My Run#2\r\nacq_time=30\r\nplate_format=w6\r\n");
    EXPECT_EQ(fileBytes(f + "chgroup.dat"), groupFile());
    EXPECT_EQ(fileBytes(rig.tmp.path("reports/default_project/chgroup.dat")), groupFile());
    EXPECT_EQ(fileBytes(rig.tmp.path("reports/default_project/pjsetup.dat")),
              "acq_time=30\r\nplate_format=w6\r\ntemperature=25\r\n");
    EXPECT_EQ(fileBytes(rig.tmp.path("config_SN12/camconf.dat")), "110111\r\n");
    // Only the opening 13 bytes of the blank file are compared.
    EXPECT_EQ(fileBytes(f + "blank_w6.dat").left(13), "none\r\nacqlaps");
    EXPECT_EQ(fileBytes(f + "current_activity.txt"),
              "\"2024/03/15_14:22:33\" \"<Raw_activity_file_without_internal_factor_correction>\"\r\n"
              "\"Time[m]\" \"Well\" \"Accumulated_activity\"\r\n");
    EXPECT_TRUE(QFile::exists(f + "adjusted_activity.txt"));
    EXPECT_TRUE(QFile::exists(f + "current_temperature.txt"));
    // light.csv is not made before the first frame.
    EXPECT_FALSE(QFile::exists(f + "light.csv"));

    // The placeholder: the stamp alone, and the placeholder as the run's name.
    // Confirmed in the same second as the run before: the next second's folder.
    const CreatedRun second = createRunFolder(rig.tmp.folder(), rig.clock, rig.prompts,
                                              rig.confirmation("default_project", kAcquisitionPlaceholder, "20240315_142233"),
                                              rig.blank);
    // lastStamp equals the clock's stamp, so the folder moves on one second to 142234.
    ASSERT_TRUE(second.created);
    EXPECT_EQ(second.runName, "20240315_142234");
    EXPECT_EQ(fileLines(second.runFolder + "/subpj.dat").value(0), kAcquisitionPlaceholder);
}

TEST(RunStart, NoRunForAProjectNameThatIsNoProject)
{
    RunStartRig rig;
    // An empty name, one with '#', and "ab" are all refused.
    for (const char* project : {"", "a#", "ab"}) {
        SCOPED_TRACE(project);
        const CreatedRun run =
            createRunFolder(rig.tmp.folder(), rig.clock, rig.prompts, rig.confirmation(project, "x"), rig.blank);
        EXPECT_FALSE(run.created);
        EXPECT_EQ(rig.prompts.messages.value(0), "Error creating project folder/setup");
        rig.prompts.messages.clear();
    }
    // A refused project name must not even create the reports folder.
    EXPECT_FALSE(QDir(rig.tmp.path("reports")).exists()) << "nothing made";
}

// The box of a refused start: the heading, then the folder or file and why.
QString refusalText(const QString& path, const char* cause)
{
    // Native separators make the expected path match the prompt on every platform.
    return "Error creating project folder/setup\n" + QDir::toNativeSeparators(path) + " could not be written: " +
           cause + ".";
}

TEST(RunStart, ARunNameTooLongForAFolderIsNamedAndLeavesNothing)
{
    RunStartRig rig;
    ASSERT_TRUE(QDir().mkpath(rig.tmp.path("reports/default_project")));
    // Prefixed by the 15-character stamp, a 300-character name gives a folder name of 315
    // characters.
    const QString name(300, QLatin1Char('n'));
    const CreatedRun run =
        createRunFolder(rig.tmp.folder(), rig.clock, rig.prompts, rig.confirmation("default_project", name), rig.blank);
    EXPECT_FALSE(run.created);
    ASSERT_EQ(rig.prompts.messages.size(), 1);
    EXPECT_EQ(rig.prompts.messages[0],
              refusalText(rig.tmp.path("reports/default_project/20240315_142233" + name), "the name is too long for a folder"));
    // The project folder existed before the call and must stay empty.
    EXPECT_EQ(QDir(rig.tmp.path("reports/default_project")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList()) << "nothing written for the run";
}

TEST(RunStart, ARunRefusedOnAFullDiskSaysWhichFileAndLeavesNoRunFolder)
{
    // pjsetup.dat is some 50 bytes, chgroup.dat some 6 kB: the disk fills at one or the other.
    const struct {
        const char* what;
        rlim_t room;
        bool projectThere;
        const char* failedFile;
    } cases[] = {
        {"a new project: its set-up", 16, false, "reports/new_project/pjsetup.dat"},
        {"a new project: its groups", 1000, false, "reports/new_project/chgroup.dat"},
        {"a project in use: its set-up", 16, true, "reports/new_project/pjsetup.dat"},
        {"a project in use: its groups", 1000, true, "reports/new_project/chgroup.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunStartRig rig;
        if (c.projectThere) {
            ASSERT_TRUE(writeBytes(rig.tmp.path("reports/new_project/pjsetup.dat"), "acq_time=30\r\n"));
        }
        // The limit is scoped to the call, so it is lifted before the checks below read any files.
        CreatedRun run;
        {
            const FileSizeLimit full(c.room);
            run = createRunFolder(rig.tmp.folder(), rig.clock, rig.prompts, rig.confirmation("new_project", "full"),
                                  rig.blank);
        }
        EXPECT_FALSE(run.created);
        ASSERT_EQ(rig.prompts.messages.size(), 1);
        EXPECT_EQ(rig.prompts.messages[0], refusalText(rig.tmp.path(c.failedFile), "the disk is full"));
        EXPECT_FALSE(QFileInfo::exists(rig.tmp.path("reports/new_project/20240315_142233full")))
            << "a run that never began leaves no folder";
        // A project made for the run goes with it; one in use keeps what it held.
        EXPECT_EQ(QFileInfo::exists(rig.tmp.path("reports/new_project")), c.projectThere);
        // In the set-up case the failed write must leave the project's existing pjsetup.dat with
        // its old contents.
        if (c.projectThere && c.room == 16) {
            EXPECT_EQ(fileBytes(rig.tmp.path("reports/new_project/pjsetup.dat")), "acq_time=30\r\n");
        }
    }
}

} // namespace
