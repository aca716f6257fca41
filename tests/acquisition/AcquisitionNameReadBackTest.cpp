// The acquisition name goes into the run's subpj.dat and, cleaned, its folder
// name. Every name PLAY takes, to its longest and with each character it
// takes, comes back from subpj.dat as typed through every reader of it; a
// name they would not give back (a tab, a line break, too long for the
// folder, characters Windows-1252 cannot store) is refused saying why.
#include "acquisition/run/RunStart.h"
#include "projects/RecordedRun.h"
#include "projects/SubpjInfo.h"

#include "support/FixtureFiles.h"
#include "support/ScriptedPrompts.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString nameOf(int n)
{
    QString name = QStringLiteral(u" \"Mice\", day 3; \u2019\u2013\u20ac \u00e9\u00ff\u00a0#=/\\ ");
    while (name.size() < n)
        name += QLatin1Char('x');
    return name.left(n);
}

TEST(AcquisitionNameReadBack, EveryNamePlayTakesComesBackFromSubpjAsTyped)
{
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"the longest, with each special character", nameOf(240)},
        {"the placeholder", kAcquisitionPlaceholder},
        {"one character", QStringLiteral("a")},
        {"blanks around it", QStringLiteral("  mice  ")},
    };
    ASSERT_EQ(nameOf(240).size(), 240);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(typedNameRefusal(acquisitionNameRoom(), c.name));
        QTemporaryDir tmp;
        // Its folder can be made: the stamp and the cleaned name.
        const QString run = tmp.filePath(runFolderName(QDateTime(QDate(2024, 1, 15), QTime(14, 30, 22)), c.name));
        ASSERT_TRUE(QDir().mkpath(run)) << run.toStdString();
        ASSERT_TRUE(writeSubpjFile(run, c.name, QStringLiteral("30"), QStringLiteral("w24")));

        const std::optional<SubpjInfo> info = readSubpjFile(run);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->acquisitionName, c.name);
        EXPECT_EQ(info->acquisitionMinutes, "30");
        EXPECT_EQ(info->plateFormat, "w24");
        EXPECT_EQ(ReadSubpjFirstLine(run), c.name);
        EXPECT_EQ(ReadSubpjInfoBlankList(run), c.name);
        ScriptedPrompts prompts;
        const RunSetupRead opened = readRecordedRunSetup(run, prompts);
        EXPECT_EQ(opened.status, RunSetupRead::Status::Read);
        EXPECT_EQ(opened.acquisitionName, c.name);
        EXPECT_EQ(opened.minutes, 30);
        EXPECT_EQ(opened.plateFormat, "w24");
    }
}

TEST(AcquisitionNameReadBack, ANameSubpjOrTheFolderCannotGiveBackIsRefusedSayingWhy)
{
    const struct {
        const char* what;
        QString name;
        QString told;
    } cases[] = {
        {"a tab", QStringLiteral("mice\tday 3"),
         "The acquisition name cannot hold a tab (U+0009): it is kept as one line of text."},
        {"a line break", QStringLiteral("mice\r\nday 3"),
         "The acquisition name cannot hold a carriage return (U+000D), a line feed (U+000A): it is kept as one "
         "line of text."},
        {"241 characters", nameOf(241), "The acquisition name is 241 characters long: it can have at most 240."},
        {"Greek", QStringLiteral(u"\u03a9 mice"),
         QStringLiteral(u"The acquisition name cannot hold \u03a9 (U+03A9): the program's files store only Western "
                        u"European (Windows-1252) characters.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(typedNameRefusal(acquisitionNameRoom(), c.name), c.told);
    }
}

} // namespace
