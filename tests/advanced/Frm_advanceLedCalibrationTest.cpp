/*
 * Runs the page's LED calibration commands against a simulated first-generation instrument, driven
 * through a fake clock and a recording console. The fixture sets serial 12 on both the simulator
 * and the globals, removes the plate by clearing its wells, and gives each LED a light step from
 * kSteps. Before the page is built, it puts the default layout into config/ledsetup.dat, the
 * simulator's rectangles into the unit's ledxy file and a baseline power file into the unit
 * folder. The tests compare those unit files row by row to see which rows a calibration rewrites.
 * They also check that cancelled, offline and dummy-mode runs leave the files as they were.
 */
#include "support/StageHolders.h"
#include "AdvancedPageTestAccess.h"
#include "RecordingPageHost.h"
#include "advanced/panels/Frm_advance.h"
#include "plate/files/DefaultConfigFiles.h"
#include "plate/files/LedFiles.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/RecordingConsole.h"
#include "support/SimulatedLedRectangles.h"
#include "support/SimulatedLink.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <map>

namespace {

using Access = AdvancedPageTestAccess;

// Light per power step by LED (index modulo 9), and the level the plate-out
// sweep gives each: the highest L with L x step <= 178.
constexpr std::array<int, 9> kSteps{15, 30, 89, 100, 170, 200, 5, 25, 64};
// Worked example: for step 89, 2 × 89 = 178 fits and 3 × 89 = 267 does not, so the level is 2; for
// step 200 even 1 × 200 is too much, so it is 0. Steps 5 and 15 both give 8, so the sweep tops out
// at 8.
const std::map<int, int> kBasal{{15, 8}, {30, 5}, {89, 2}, {100, 1}, {170, 1}, {200, 0}, {5, 8}, {25, 7}, {64, 2}};

// The advanced page against a first-generation instrument with its plate out,
// the LED layout in config and the simulator's own rectangles in the unit's ledxy.dat.
class PageLedSim : public SimulatedLinkTest<FakeClock, RecordingConsole> {
protected:
    void SetUp() override
    {
        SimulatedLinkTest::SetUp();
        sim.setSerialNumber(12);
        globals.applySerialNumber(12);
        sim.updateState([](InstrumentState& s) {
            s.frames.plate.wells.clear();
            // LED 10, for example, gets kSteps[1] = 30, and so basal level 5.
            for (int led = 0; led < kSimLedCount; ++led)
                s.ledLightPerStep[size_t(led)] = kSteps[size_t(led % 9)];
        });
        // The page reads its LED layout from config\ledsetup.dat.
        ASSERT_TRUE(WriteDefaultLedSetup1(folder.folder(), QStringLiteral("config")));
        // The page reads only ledsetup.dat, so the default layout is copied to that name.
        ASSERT_TRUE(QFile::copy(folder.path("config/ldsetup1.dat"), folder.path("config/ledsetup.dat")));
        ASSERT_TRUE(writeSimulatedLedXyFile(ledXyFilePath(folder.folder(), 12), 1));
        // The baseline power file, with no changed LEDs, is what later tests compare against.
        ASSERT_TRUE(writeBytes(ledPowerFilePath(folder.folder(), 12), powerFile({})));
        // The link is connected before the page is built, because the page takes the comm in its
        // context.
        connect();
        page = std::make_unique<Frm_advance>(
            AdvanceContext{globals, folder.folder(), clock, prompts, comm, stage.owner, host});
    }
    // Builds a power file as a title line, a columns line, then one "led,power" line per LED. An
    // LED missing from changed gets led % 4, so LED 6 gives "6,2".
    static QByteArray powerFile(const std::map<int, int>& changed)
    {
        QByteArray text = kLedFileTitle.toLatin1() + "\r\n" + kLedPowerColumns.toLatin1() + "\r\n";
        for (int led = 0; led < kLedCount; ++led) {
            const auto it = changed.find(led);
            text += QByteArray::number(led) + ',' + QByteArray::number(it == changed.end() ? led % 4 : it->second) +
                    "\r\n";
        }
        return text;
    }
    RecordingPageHost host{QStringLiteral("w6")};
    TestStageOwner stage{ctx};
    std::unique_ptr<Frm_advance> page;
};

TEST_F(PageLedSim, BasalButtonCalibratesTheCameraInItsBoxTheWayOfThePage)
{
    control<QLineEdit>(*page, "txt_cam")->setText("2");
    prompts.answers = {PromptAnswer::Ok};
    bool busySeen = false;
    // This records whether the page ever reported a running exchange during the calibration's
    // pauses.
    clock.onTick = [&] { busySeen = busySeen || page->exchangeRunning(); };
    control<QPushButton>(*page, "Cmd_ledcal")->click();
    clock.onTick = nullptr;
    EXPECT_EQ(prompts.questions, QStringList{"please Remove micropate for this test"});
    EXPECT_TRUE(busySeen) << "the page is busy while the calibration runs";
    EXPECT_FALSE(page->exchangeRunning());
    std::map<int, int> expected;
    // Only LEDs whose simulated rectangle lies on camera 2 should get a basal level; every other
    // row keeps its baseline led % 4. For example, a camera-2 LED with step 89 becomes "n,2".
    for (int led = 0; led < kLedCount; ++led) {
        const auto rect = simulatedLedRectangle(1, led);
        if (rect && rect->camera == 2)
            expected[led] = kBasal.at(kSteps[size_t(led % 9)]);
    }
    // With more than 60 LEDs on camera 2, the row comparison covers real changes, not an almost
    // unchanged file.
    ASSERT_GT(expected.size(), 60u);
    // The files are compared line by line so that a failure names the line that differs.
    const QList<QByteArray> got = fileBytes(ledPowerFilePath(folder.folder(), 12)).split('\n');
    const QList<QByteArray> want = powerFile(expected).split('\n');
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << "line " << i;
}

TEST_F(PageLedSim, CancelledStepsSendNothingAndTheLightingMenuNeedsAnInstrument)
{
    const int before = sim.totalCommandCount();
    // There is one Cancel for each command's prompt: remove the plate, then insert it.
    prompts.answers = {PromptAnswer::Cancel, PromptAnswer::Cancel};
    control<QPushButton>(*page, "Cmd_ledfactory")->click();
    control<QPushButton>(*page, "Cmd_ledinplate")->click();
    EXPECT_EQ(prompts.questions, (QStringList{"please Remove micropate for this test",
                                              "please INSERT micropate for this test using culture condition"}));
    EXPECT_EQ(sim.totalCommandCount(), before);
    EXPECT_FALSE(page->exchangeRunning());
    EXPECT_EQ(fileBytes(ledPowerFilePath(folder.folder(), 12)), powerFile({}));

    // Offline without dummy mode, "Background light" refuses and changes nothing.
    comm.markPortClosed();
    comm.setDummyMode(false);
    control<QAction>(*page, "mncalibralightback")->trigger();
    EXPECT_EQ(prompts.messages.value(0), "Operation not possible in OFFLINE Mode");
    EXPECT_FALSE(page->exchangeRunning());
}

// ledxy.dat with every rectangle at 5,6,7,8, so that a mapped row shows.
QByteArray flatLedXyFile()
{
    QByteArray text = kLedFileTitle.toLatin1() + "\r\n" + kLedXyColumns.toLatin1() + "\r\n";
    for (int led = 0; led < kLedCount; ++led)
        text += QByteArray::number(led) + ",5,6,7,8\r\n";
    return text;
}

// "1.LED Factory Setup" reads and writes the unit folder's ledxy.dat, the file
// a run and "Background light" use: after a six-camera mapping, a set-up of
// camera 2 and then of camera 4 rewrites that camera's rows and no other.
TEST_F(PageLedSim, FactorySetupOfOneCameraKeepsEveryOtherCamerasRows)
{
    const QString unitXy = ledXyFilePath(folder.folder(), 12);
    const auto rows = [&] { return fileBytes(unitXy).split('\n'); }; // LED n on line 2 + n
    LedTable layout;
    // The layout from the same ledsetup.dat gives each LED's camera, so changed rows can be
    // counted per camera.
    ASSERT_TRUE(loadLedTable(layout, folder.path("config/ledsetup.dat"), {}, {}).layoutFound);
    const QList<QByteArray> flat = flatLedXyFile().split('\n');
    ASSERT_TRUE(writeBytes(unitXy, flatLedXyFile()));

    prompts.answers = {PromptAnswer::Ok};
    // Background light maps every camera into the unit's ledxy file, replacing the flat rows.
    page->findChild<QAction*>("mncalibralightback")->trigger();
    ASSERT_EQ(prompts.messages, QStringList{"Calibration Finished"});
    prompts.messages.clear();
    const QList<QByteArray> mapped = rows();
    ASSERT_EQ(mapped.size(), flat.size());
    // Counts, per camera, the rows that differ from the flat file.
    std::array<int, 6> mappedRows{};
    for (int led = 0; led < kLedCount; ++led)
        if (mapped[2 + led] != flat[2 + led])
            ++mappedRows[size_t(layout.ledCamera[size_t(led)])];
    for (size_t camera = 0; camera < 6; ++camera)
        EXPECT_GT(mappedRows[camera], 60) << "camera " << camera << " mapped into the unit's file";

    // Cameras 2 and 4 back at 5,6,7,8; each set-up maps its camera again.
    QList<QByteArray> start = mapped;
    // The rows of cameras 2 and 4 go back to flat, so each camera's set-up has something to
    // rewrite.
    for (int led = 0; led < kLedCount; ++led)
        if (layout.ledCamera[size_t(led)] == 2 || layout.ledCamera[size_t(led)] == 4)
            start[2 + led] = flat[2 + led];
    ASSERT_TRUE(writeBytes(unitXy, start.join('\n')));
    for (const int camera : {2, 4}) {
        SCOPED_TRACE("camera " + std::to_string(camera));
        const QList<QByteArray> before = rows();
        control<QLineEdit>(*page, "txt_cam")->setText(QString::number(camera));
        prompts.answers = {PromptAnswer::Ok};
        control<QPushButton>(*page, "Cmd_ledfactory")->click();
        EXPECT_EQ(control<QLineEdit>(*page, "txt_status")->text(), QStringLiteral("CAM[%1]: OK").arg(camera));
        const QList<QByteArray> after = rows();
        ASSERT_EQ(after.size(), before.size());
        for (int led = 0; led < kLedCount; ++led) {
            // The camera being set up must get back its mapped rows, and every other row must stay
            // as it was before this run. In the camera 2 run, camera 4's rows are still flat; only
            // its own run restores them.
            const QByteArray& want = layout.ledCamera[size_t(led)] == camera ? mapped[2 + led] : before[2 + led];
            EXPECT_EQ(after[2 + led], want) << "LED " << led;
        }
    }
    // After both set-ups, the file equals the full mapping again.
    EXPECT_EQ(rows(), mapped);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.path("config/ledxy.dat"))) << "no second copy of the positions";
}

// With "Dummy" ticked the page's LED set-ups run on random frames: each goes
// to its end and says so, and neither LED file of the unit is written over.
TEST_F(PageLedSim, DummyModeSetUpsRunAndKeepTheUnitsLedFiles)
{
    const QByteArray xy = fileBytes(ledXyFilePath(folder.folder(), 12));
    const QByteArray power = fileBytes(ledPowerFilePath(folder.folder(), 12));
    // Ticking the box switches the comm into dummy mode, as the next line checks.
    control<QCheckBox>(*page, "chkdummy")->click();
    ASSERT_TRUE(comm.dummyMode());
    struct Command {
        const char* name;
        std::function<void()> run;
        std::deque<PromptAnswer> answers;
        const char* shownOnTheWay; // a status the procedure shows before its end
        QStringList messages;
    };
    const Command commands[] = {
        {"1.LED Factory Setup", [&] { control<QPushButton>(*page, "Cmd_ledfactory")->click(); },
         {PromptAnswer::Ok}, "..row[8]", {}},
        {"2.LED Basal Calib.", [&] { control<QPushButton>(*page, "Cmd_ledcal")->click(); }, {PromptAnswer::Ok},
         "Setting power=8", {}},
        {"3.LED InPlate Calib.", [&] { control<QPushButton>(*page, "Cmd_ledinplate")->click(); },
         {PromptAnswer::Ok, PromptAnswer::No}, "Autocalibration status = 100%", {}},
        {"Background light", [&] { page->findChild<QAction*>("mncalibralightback")->trigger(); },
         {PromptAnswer::Ok}, "CAM[5]: Setting Zero lighting reference...acquiring2", {"Calibration Finished"}},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        prompts.answers = c.answers;
        bool seen = false;
        const QLineEdit* status = control<QLineEdit>(*page, "txt_status");
        // endsWith is used because the status may carry a prefix before the text being looked for.
        clock.onTick = [&] { seen = seen || status->text().endsWith(c.shownOnTheWay); };
        c.run();
        clock.onTick = nullptr;
        EXPECT_TRUE(seen) << "the procedure ran";
        // Every procedure ends with this status in dummy mode, in place of writing results.
        EXPECT_EQ(status->text(), "Dummy mode: results not kept");
        EXPECT_EQ(fileBytes(ledXyFilePath(folder.folder(), 12)), xy);
        EXPECT_EQ(fileBytes(ledPowerFilePath(folder.folder(), 12)), power);
        EXPECT_FALSE(QFile::exists(folder.path("config/ledxy.dat")));
        EXPECT_FALSE(page->exchangeRunning());
        EXPECT_EQ(prompts.messages, c.messages);
        prompts.messages.clear();
    }
}

TEST_F(PageLedSim, DefaultButtonSetsTheDefaultWindow)
{
    const CameraBoxes& boxes = Access::boxes(*page);
    control<QLineEdit>(*page, "txt_xfin")->setText("10");
    // The default button overwrites the 10 typed into txt_xfin along with the other three boxes.
    control<QPushButton>(*page, "cmd_default")->click();
    EXPECT_EQ(boxes.txt_xini, "0");
    EXPECT_EQ(boxes.txt_xfin, "142");
    EXPECT_EQ(boxes.txt_yini, "1");
    EXPECT_EQ(boxes.txt_yfin, "183");
}

} // namespace
