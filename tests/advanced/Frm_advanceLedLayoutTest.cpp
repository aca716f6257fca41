// The page's LED set-up without a usable config\ledsetup.dat: every LED
// command refuses, naming the file, and asks, sends and writes nothing.
#include "support/StageHolders.h"
#include "AdvancedPageTestAccess.h"
#include "RecordingPageHost.h"
#include "advanced/panels/Frm_advance.h"
#include "plate/files/DefaultConfigFiles.h"
#include "plate/files/LedFiles.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/RecordingConsole.h"
#include "support/SimulatedLink.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using Access = AdvancedPageTestAccess;

// The fixture uses unit LED files with a single row each and keeps their contents, so a refused
// command can be shown to leave them byte for byte.
class PageLedLayout : public SimulatedLinkTest<FakeClock, RecordingConsole> {
protected:
    void SetUp() override
    {
        SimulatedLinkTest::SetUp();
        sim.setSerialNumber(12);
        globals.applySerialNumber(12);
        ASSERT_TRUE(WriteDefaultLedSetup1(folder.folder(), QStringLiteral("config")));
        xyBefore = "\"Led control: 16rows x  26col. Per cam: 8 x 9+8+9\"\r\n\"led\",\"x1\",\"x2\",\"y1\",\"y2\"\r\n0,1,2,3,4\r\n";
        powerBefore = "\"Led control: 16rows x  26col. Per cam: 8 x 9+8+9\"\r\n\"led\",\"power\"\r\n0,3\r\n";
        ASSERT_TRUE(writeBytes(ledXyFilePath(folder.folder(), 12), xyBefore));
        ASSERT_TRUE(writeBytes(ledPowerFilePath(folder.folder(), 12), powerBefore));
        connect();
        page = std::make_unique<Frm_advance>(
            AdvanceContext{globals, folder.folder(), clock, prompts, comm, stage.owner, host});
    }

    // The layout path is the config file every LED command reads.
    QString layoutPath() { return folder.path("config/ledsetup.dat"); }

    RecordingPageHost host{QStringLiteral("w6")};
    TestStageOwner stage{ctx};
    std::unique_ptr<Frm_advance> page;
    QByteArray xyBefore;
    QByteArray powerBefore;
};

TEST_F(PageLedLayout, AMissingOrDamagedLayoutIsRefusedByEveryLedCommand)
{
    // The good default layout is the base for the damaged cases, each of which appends one bad row
    // to it.
    const QByteArray good = fileBytes(folder.path("config/ldsetup1.dat"));
    ASSERT_FALSE(good.isEmpty());
    struct Layout {
        const char* name;
        std::optional<QByteArray> content; // nullopt: no file
        const char* message;                // followed by the file's path
    };
    const Layout layouts[] = {
        {"missing", std::nullopt, "LED layout file missing: "},
        {"headers only", QByteArray("layout\r\ncamera,led,colcam,filcam\r\n"), "LED layout file damaged: "},
        {"a row that is no LED", good + "0,x,1,1\r\n", "LED layout file damaged: "},
        {"an LED beyond 415", good + "0,416,1,1\r\n", "LED layout file damaged: "},
    };
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"1.LED Factory Setup", [&] { control<QPushButton>(*page, "Cmd_ledfactory")->click(); }},
        {"2.LED Basal Calib.", [&] { control<QPushButton>(*page, "Cmd_ledcal")->click(); }},
        {"3.LED InPlate Calib.", [&] { control<QPushButton>(*page, "Cmd_ledinplate")->click(); }},
        {"Background light", [&] { page->findChild<QAction*>("mncalibralightback")->trigger(); }},
    };
    for (const Layout& layout : layouts) {
        // The file is removed first so the missing case really has no file; the other cases write
        // their content fresh.
        QFile::remove(layoutPath());
        if (layout.content) {
            ASSERT_TRUE(writeBytes(layoutPath(), *layout.content));
        }
        for (const auto& [name, run] : commands) {
            SCOPED_TRACE(std::string(layout.name) + ", " + name);
            const int sent = sim.totalCommandCount();
            prompts.messages.clear();
            run();
            // The refusal names the file in the platform's native path form.
            EXPECT_EQ(prompts.messages,
                      QStringList{QLatin1String(layout.message) + QDir::toNativeSeparators(layoutPath())});
            // A refused command asks no question, sends no command, leaves no exchange running,
            // and writes neither unit file nor config/ledxy.dat.
            EXPECT_TRUE(prompts.questions.isEmpty());
            EXPECT_EQ(sim.totalCommandCount(), sent);
            EXPECT_FALSE(page->exchangeRunning());
            EXPECT_FALSE(QFile::exists(folder.path("config/ledxy.dat")));
            EXPECT_EQ(fileBytes(ledXyFilePath(folder.folder(), 12)), xyBefore);
            EXPECT_EQ(fileBytes(ledPowerFilePath(folder.folder(), 12)), powerBefore);
        }
    }
    prompts.messages.clear();
}

} // namespace
