/*
 * Tests CopyTextFile and the installers that complete a unit's folder from shared folders.
 * CopyTextFile must end every line with CR LF, keep empty lines and bytes, replace a longer
 * target, and fail without changing anything when the source or the target's folder is missing.
 * Each installer is run on a target holding its first file and a source holding its first two. It
 * must keep the target's file and copy the source's, and only the well format installer writes
 * defaults for the rest. Two further tests cover a unit with nothing shared and names in any
 * letter case.
 */
#include "support/FixtureFiles.h"
#include "support/TempProgramFolder.h"
#include "plate/files/InstallUnitFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Sorts the names so that comparisons do not depend on the order the directory lists them in.
QStringList filesIn(const TempProgramFolder& tmp, const QString& folder)
{
    QStringList names = QDir(tmp.path(folder)).entryList(QDir::Files);
    names.sort();
    return names;
}

TEST(CopyTextFile, CopiesLinesEachEndedByCrLf)
{
    struct Case {
        const char* what;
        QByteArray source;
        QByteArray copy;
    };
    // LF lines and a last line with no line end both come out ending in CR LF. The 0xB0 byte
    // passes through unchanged, and an empty source gives an empty target.
    const Case cases[] = {
        {"CR LF lines", "a,1\r\nb,2\r\n", "a,1\r\nb,2\r\n"},
        {"LF lines", "a,1\nb,2\n", "a,1\r\nb,2\r\n"},
        {"no line end after the last line", "a,1\r\nb,2", "a,1\r\nb,2\r\n"},
        {"empty lines kept", "a\r\n\r\n\r\nb\r\n", "a\r\n\r\n\r\nb\r\n"},
        {"Latin-1 bytes as they stand", "\"T \xb0" "C\"\r\n", "\"T \xb0" "C\"\r\n"},
        {"an empty file", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        ASSERT_TRUE(writeBytes(tmp.path("from.dat"), c.source));
        // The old target is longer than every copy, so a copy that did not truncate would leave
        // old bytes at the end.
        ASSERT_TRUE(writeBytes(tmp.path("to.dat"), "an older and longer target\r\n"));
        EXPECT_TRUE(CopyTextFile(tmp.path("from.dat"), tmp.path("to.dat")));
        EXPECT_EQ(fileBytes(tmp.path("to.dat")), c.copy);
    }
}

TEST(CopyTextFile, AMissingSourceOrTargetFolderFailsAndChangesNothing)
{
    TempProgramFolder tmp;
    ASSERT_TRUE(writeBytes(tmp.path("to.dat"), "kept\r\n"));
    EXPECT_FALSE(CopyTextFile(tmp.path("missing.dat"), tmp.path("to.dat")));
    EXPECT_EQ(fileBytes(tmp.path("to.dat")), "kept\r\n");

    ASSERT_TRUE(writeBytes(tmp.path("from.dat"), "x\r\n"));
    // The copy fails into a missing folder and does not create that folder.
    EXPECT_FALSE(CopyTextFile(tmp.path("from.dat"), tmp.path("no-folder/to.dat")));
    EXPECT_FALSE(QFileInfo::exists(tmp.path("no-folder")));
}

// Every installer: a target that is there stays, a source that is there is
// copied, and only the column and row files fall back to their defaults.
TEST(InstallUnitFolder, EachInstallerCompletesWhatItsTargetLacks)
{
    struct Case {
        const char* what;
        std::function<FileWriteResult(const ProgramFolder&)> install;
        QString source;
        QString target;
        QStringList files; // in the installer's order
        bool defaults;
    };
    const QString unit = QStringLiteral("config_SN12");
    // files lists each installer's file names in its own order; only the well format installer has
    // defaults. The factor correction and blank installers take "SN12" and build their own folder
    // names from it.
    const Case cases[] = {
        {"well format", [&](const ProgramFolder& f) { return InstallWellFormatFiles(f, unit); }, "config", unit,
         {"w6_col.dat", "w6_row.dat", "p35_col.dat", "p35_row.dat", "w24_col.dat", "w24_row.dat"}, true},
        {"LED positions", [&](const ProgramFolder& f) { return InstallLedXyFile(f, unit); }, "config", unit,
         {"ledxy.dat"}, false},
        {"temperature factors", [&](const ProgramFolder& f) { return InstallTempFactorFile(f, unit); }, "config", unit,
         {"tempfactor.dat"}, false},
        {"factor corrections", [](const ProgramFolder& f) { return InstallFactorCorrectionFiles(f, "SN12"); },
         "reports/_internal_reference", "reports/_internal_referenceSN12",
         {"p35_factor_correction.dat", "w6_factor_correction.dat", "w24_factor_correction.dat"}, false},
        {"blanks", [](const ProgramFolder& f) { return InstallBlankFiles(f, "SN12"); },
         "reports/_internal_blank_measurement", "reports/_internal_blank_measurementSN12",
         {"blank_p35.dat", "blank_w6.dat", "blank_w24.dat"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first file: in the target already (as the flash left it) and in the source.
        // The second: in the source only. The rest: nowhere.
        TempProgramFolder tmp;
        // The first file already exists in the target, so the installer must leave the target's
        // copy alone.
        ASSERT_TRUE(writeBytes(tmp.path(c.target + "/" + c.files[0]), "from flash\r\n"));
        ASSERT_TRUE(writeBytes(tmp.path(c.source + "/" + c.files[0]), "shared\r\n"));
        if (c.files.size() > 1) {
            // The second file exists only in the source, written with a bare LF and no final line
            // end. The expected target bytes "shared\r\n2\r\n" show the lines rewritten with CR
            // LF.
            ASSERT_TRUE(writeBytes(tmp.path(c.source + "/" + c.files[1]), "shared\n2"));
        }

        EXPECT_TRUE(c.install(tmp.folder()));

        EXPECT_EQ(fileBytes(tmp.path(c.target + "/" + c.files[0])), "from flash\r\n");
        if (c.files.size() > 1) {
            EXPECT_EQ(fileBytes(tmp.path(c.target + "/" + c.files[1])), "shared\r\n2\r\n");
        }
        // Files from index 2 on exist nowhere, so they get the default fixture only when defaults
        // is set and are absent otherwise. Installers with fewer than three files skip this loop.
        for (qsizetype i = 2; i < c.files.size(); ++i) {
            const QString target = tmp.path(c.target + "/" + c.files[i]);
            if (c.defaults) {
                EXPECT_EQ(fileBytes(target), defaultFixture(c.files[i])) << c.files[i].toStdString();
            } else {
                EXPECT_FALSE(QFileInfo::exists(target)) << c.files[i].toStdString();
            }
        }
        // The sources are left alone.
        EXPECT_EQ(fileBytes(tmp.path(c.source + "/" + c.files[0])), "shared\r\n");
    }
}

// With only an empty unit folder, the LED and temperature factor installers still succeed but add
// no file, so exactly the six default format files are present.
TEST(InstallUnitFolder, WithNothingSharedTheUnitFolderGetsTheSixDefaultFormatFilesOnly)
{
    TempProgramFolder tmp;
    const QString unit = QStringLiteral("config_SN12");
    ASSERT_TRUE(QDir().mkpath(tmp.path(unit)));
    EXPECT_TRUE(InstallWellFormatFiles(tmp.folder(), unit));
    EXPECT_TRUE(InstallLedXyFile(tmp.folder(), unit));
    EXPECT_TRUE(InstallTempFactorFile(tmp.folder(), unit));

    const QStringList expected{"p35_col.dat", "p35_row.dat", "w24_col.dat", "w24_row.dat", "w6_col.dat", "w6_row.dat"};
    EXPECT_EQ(filesIn(tmp, unit), expected);
    for (const QString& name : expected)
        EXPECT_EQ(fileBytes(tmp.path(unit + "/" + name)), defaultFixture(name)) << name.toStdString();
}

// CONFIG/LEDXY.DAT is found as the shared ledxy.dat, and Config_sn12 is used as the unit folder.
// The unit's own TempFactor.dat is kept over the shared one, and the copied file takes the
// lower-case name ledxy.dat.
TEST(InstallUnitFolder, FilesAreFoundWhateverTheCaseOfTheirNames)
{
    TempProgramFolder tmp;
    const QString unit = QStringLiteral("config_SN12");
    ASSERT_TRUE(writeBytes(tmp.path("CONFIG/LEDXY.DAT"), "shared\r\n"));
    ASSERT_TRUE(writeBytes(tmp.path("Config_sn12/TempFactor.dat"), "own\r\n"));
    ASSERT_TRUE(writeBytes(tmp.path("config/tempfactor.dat"), "shared\r\n"));

    EXPECT_TRUE(InstallLedXyFile(tmp.folder(), unit));
    EXPECT_TRUE(InstallTempFactorFile(tmp.folder(), unit));

    EXPECT_EQ(filesIn(tmp, "Config_sn12"), (QStringList{"TempFactor.dat", "ledxy.dat"}));
    EXPECT_EQ(fileBytes(tmp.path("Config_sn12/ledxy.dat")), "shared\r\n");
    EXPECT_EQ(fileBytes(tmp.path("Config_sn12/TempFactor.dat")), "own\r\n");
}

} // namespace
