#include "plate/files/CamConf.h"
#include "support/DamagedFiles.h"
#include "support/FixtureFiles.h"
#include "support/LogCapture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
QString flagText(const CameraFlags& f)
{
    QString s;
    for (bool on : f)
        s += on ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}
} // namespace

TEST(CamConf, ReadsTheFirstLineAndDisablesOnlyWhereItSaysZero)
{
    const struct { const char* bytes; const char* flags; } cases[] = {
        {"101111\r\n", "101111"},
        {"10\r\n", "101111"},           // a short line enables the rest
        {"x0x0x0\r\n", "101010"},       // only "0" disables
        {"000000\n", "000000"},         // LF line ends read too
        {"111111\r\n000000\r\n", "111111"}, // only the first line counts
        {"1111110\r\n", "111111"},      // characters past the sixth are not cameras
        {"\r\n001111\r\n", "111111"},   // an empty first line enables all
    };
    TempProgramFolder tmp;
    const QString path = tmp.path(QStringLiteral("config/camconf.dat"));
    for (const auto& c : cases) {
        ASSERT_TRUE(writeBytes(path, c.bytes));
        ScriptedPrompts prompts;
        prompts.strict = false; // what is told of flags no save writes: FlagsNoSaveWritesAreNamedOnce
        EXPECT_EQ(flagText(ReadCamConf(path, prompts).enabled), QLatin1String(c.flags)) << c.bytes;
    }
}

// Read as ever, but flags no save writes are named: once, in the box, and the
// same words are what start-up traces. The file is read once.
TEST(CamConf, FlagsNoSaveWritesAreNamedOnce)
{
    const struct { const char* bytes; const char* flags; bool named; } cases[] = {
        {"101111\r\n", "101111", false},
        {"10\r\n", "101111", false},            // a short line: the rest take part
        {"111111   \r\n", "111111", false},     // blanks after the flags
        {"x0x0x0\r\n", "101010", true},
        {"\x01\xfe garbage\r\n", "111111", true},
        {"11 111\r\n", "111111", true},
    };
    TempProgramFolder tmp;
    const QString path = tmp.path(QStringLiteral("config/camconf.dat"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        ASSERT_TRUE(writeBytes(path, c.bytes));
        ScriptedPrompts prompts;
        const LogCapture trace;
        const CamConfRead read = ReadCamConf(path, prompts);
        EXPECT_EQ(flagText(read.enabled), QLatin1String(c.flags));
        if (!c.named) {
            EXPECT_EQ(read.told, QString());
            EXPECT_TRUE(prompts.messages.isEmpty());
            continue;
        }
        EXPECT_EQ(read.told, QDir::toNativeSeparators(path) +
                                 " is damaged: its first line is no set of camera flags. Only a camera marked \"0\" is "
                                 "left out.");
        EXPECT_EQ(prompts.messages, QStringList{read.told});
        EXPECT_EQ(trace.containing("veldo.plate: damaged: " + path).size(), 1);
    }
}

// The first line reads the same with or without its line end: "1011" was
// read with one (camera 1 left out, cameras 4 and 5 used) and called damaged
// without (every camera used, camera 1 too). Only the first line is read, so
// whatever followed it, lost or not, was never read.
TEST(CamConf, AFirstLineReadsTheSameWithOrWithoutItsLineEnd)
{
    const struct { const char* line; const char* flags; bool named; } cases[] = {
        {"101101", "101101", false},
        {"000000", "000000", false},
        {"1011", "101111", false},
        {"10110", "101101", false},
        {"0", "011111", false},
        {"1011110", "101111", false},             // past the sixth: no camera
        {"111110  ", "111110", false},
        {"0x0000", "010000", true},               // no set of flags a save writes
    };
    TempProgramFolder tmp;
    const QString path = tmp.path(QStringLiteral("config/camconf.dat"));
    for (const auto& c : cases) {
        for (const char* end : {"\r\n", "\n", "\r", ""}) {
            SCOPED_TRACE(std::string(c.line) + " ended by " + QByteArray(end).toHex().toStdString());
            ASSERT_TRUE(writeBytes(path, QByteArray(c.line) + end));
            ScriptedPrompts prompts;
            const LogCapture trace;
            const CamConfRead read = ReadCamConf(path, prompts);
            EXPECT_EQ(flagText(read.enabled), QLatin1String(c.flags));
            const QString told = c.named ? QDir::toNativeSeparators(path) +
                                               " is damaged: its first line is no set of camera flags. Only a camera "
                                               "marked \"0\" is left out."
                                         : QString();
            EXPECT_EQ(read.told, told);
            EXPECT_EQ(prompts.messages, c.named ? QStringList{told} : QStringList{});
            EXPECT_EQ(trace.containing("damaged").size(), c.named ? 1 : 0);
        }
    }
    // A byte-order mark is no text.
    ASSERT_TRUE(writeBytes(path, "\xef\xbb\xbf" "011111"));
    ScriptedPrompts prompts;
    EXPECT_EQ(flagText(ReadCamConf(path, prompts).enabled), QStringLiteral("011111"));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

class CamConfDamage : public testing::TestWithParam<Damage> {};

// An empty file or a folder in its place enables every camera, and says so.
// Its flags are no numbers: "nan" enables cameras as any character but "0"
// does, and a short line, or one without its line end, is read as it stands;
// only its first line is read.
TEST_P(CamConfDamage, EnablesEveryCameraAndADamagedFileSaysSo)
{
    TempProgramFolder tmp;
    const QString path = tmp.path(QStringLiteral("config/camconf.dat"));
    ASSERT_TRUE(writeDamaged(path, {"00 1111\r\n", "1111"}, GetParam()));
    ScriptedPrompts prompts;
    const LogCapture trace;
    const CamConfRead read = ReadCamConf(path, prompts);
    const QString flags = flagText(read.enabled);
    const bool damaged = GetParam() == Damage::Empty || GetParam() == Damage::Folder;
    if (!damaged) {
        EXPECT_EQ(flags, QStringLiteral("001111"));
        // Its flags are read as ever; a first line no save writes ("00 nan")
        // is named once, as the box said it.
        const QByteArray first = fileBytes(path).split('\n').first().replace('\r', "").left(kCameraCount);
        const bool saved = std::all_of(first.begin(), first.end(), [](char c) { return c == '0' || c == '1'; });
        EXPECT_EQ(prompts.messages.size(), saved ? 0 : 1);
        EXPECT_EQ(read.told, prompts.messages.value(0));
        EXPECT_EQ(trace.containing("veldo.plate: damaged: " + path).size(), saved ? 0 : 1);
        return;
    }
    EXPECT_EQ(flags, QStringLiteral("111111"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith(QDir::toNativeSeparators(path) + " is damaged: "));
    EXPECT_TRUE(prompts.messages[0].endsWith(" Every camera is used."));
    // What start-up traces as its fallback is what the box said.
    EXPECT_EQ(read.told, prompts.messages[0]);
    EXPECT_EQ(trace.containing("veldo.plate: damaged: " + path).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, CamConfDamage, testing::ValuesIn(kEveryDamage), damageTestName);

TEST(CamConf, MissingFileEnablesEveryCamera)
{
    TempProgramFolder tmp;
    ScriptedPrompts prompts;
    EXPECT_EQ(flagText(ReadCamConf(camConfPath(tmp.folder(), 7), prompts).enabled), QStringLiteral("111111"));
}

TEST(CamConf, PathIsInTheUnitFolderFoundWhateverItsCase)
{
    TempProgramFolder tmp;
    ScriptedPrompts prompts;
    EXPECT_EQ(camConfPath(tmp.folder(), 0), tmp.folder().root() + QStringLiteral("/config/camconf.dat"));
    ASSERT_TRUE(writeBytes(tmp.folder().root() + QStringLiteral("/config_sn12/camconf.dat"), "011111\r\n"));
    EXPECT_EQ(flagText(ReadCamConf(camConfPath(tmp.folder(), 12), prompts).enabled), QStringLiteral("011111"));
}

TEST(CamConf, WriteReplacesTheFileWithOneLineAndCreatesNoFolder)
{
    TempProgramFolder tmp;
    ScriptedPrompts prompts;
    const QString path = tmp.path(QStringLiteral("config_SN3/camconf.dat"));
    ASSERT_TRUE(writeBytes(path, "000000\r\nold second line\r\n"));

    EXPECT_TRUE(WriteCamConf(path, CameraFlags{true, true, true, true, true, true}));
    EXPECT_EQ(fileBytes(path), QByteArray("111111\r\n"));
    EXPECT_TRUE(WriteCamConf(path, CameraFlags{true, false, true, true, false, true}));
    EXPECT_EQ(fileBytes(path), QByteArray("101101\r\n"));
    EXPECT_EQ(flagText(ReadCamConf(path, prompts).enabled), QStringLiteral("101101"));

    const QString nowhere = tmp.path(QStringLiteral("config_SN4/camconf.dat"));
    EXPECT_FALSE(WriteCamConf(nowhere, CameraFlags{}));
    EXPECT_FALSE(QFileInfo::exists(tmp.path(QStringLiteral("config_SN4"))));
}
