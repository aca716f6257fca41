#include "link/ScriptedLink.h"
#include "advanced/AdvancedPageViews.h"
#include "advanced/AdvancedPageWork.h"
#include "advanced/AdvancedStageController.h"
#include "support/StageHolders.h"

#include <QTimer>

#include <gtest/gtest.h>

// The page's stage without the page: Timer_peltier follows the drive, and
// never runs on a closing page.
namespace {

struct ShownStages final : AdvancedStageView {
    void showStage(const AdvancedStage& stage) override { shown.push_back(stage.peltierOn); }
    std::vector<bool> shown;
};

struct Stage {
    Stage() { s.connect(); }
    ScriptedLink s;
    AdvancedPageWork work{s.ctx, nullptr};
    ShownStages view;
    TestStageOwner owner{s.ctx};
    AdvancedStageController stage{work, owner.owner, view, nullptr};
    QTimer* timer() const { return stage.findChild<QTimer*>(QStringLiteral("Timer_peltier")); }
    void togglePeltier()
    {
        s.line.script(bytes({'T', 1, 144})); // fan
        s.line.script(bytes({'T', 1, 144})); // drive
        stage.togglePeltier();
    }
};

TEST(AdvancedStageController, TheTimerRunsWhileTheDriveIsOnAndNeverOnAClosingPage)
{
    Stage on;
    ASSERT_NE(on.timer(), nullptr);
    on.togglePeltier();
    EXPECT_TRUE(on.stage.stage().peltierOn);
    EXPECT_TRUE(on.timer()->isActive());
    on.togglePeltier();
    EXPECT_FALSE(on.timer()->isActive());
    EXPECT_EQ(on.view.shown, (std::vector<bool>{true, false}));

    Stage closing;
    EXPECT_FALSE(closing.work.closeAfterWork([] {}));
    closing.togglePeltier();
    EXPECT_TRUE(closing.stage.stage().peltierOn) << "the click itself still goes out";
    EXPECT_FALSE(closing.timer()->isActive());
}

// A tick while a loop of the page is inside an exchange sends nothing.
TEST(AdvancedStageController, ATickDuringALoopIsSkipped)
{
    Stage p;
    p.togglePeltier();
    p.s.line.written.clear();
    {
        const LongWork::Scope loop(p.work.work());
        p.stage.Timer_peltier_Timer();
    }
    EXPECT_TRUE(p.s.line.written.isEmpty());
    p.s.line.script(bytes({'T', 1, 152}));
    p.s.line.script(bytes({'T', 1, 152}));
    p.stage.Timer_peltier_Timer();
    EXPECT_EQ(p.s.line.written, frameBytes('T', 255, 50) + frameBytes('T', 1, 255));
}

// The drive taken by another holder (the main window's regulation, a run's
// start): the page shows it off and its timer stops; a tick that comes all
// the same reads the stage and sends no level.
TEST(AdvancedStageController, TheDriveTakenByAnotherStopsTheTimerAndTheTicksLevel)
{
    Stage p;
    p.togglePeltier();
    ASSERT_TRUE(p.timer()->isActive());
    p.s.line.written.clear();
    RecordingStageHolder regulation;
    p.owner.owner.take(p.s.ctx, StagePart::Drive, regulation, QStringLiteral("Timer3"),
                       QStringLiteral("pre-heat/pre-cool confirmed"));
    // Taken from the page, the drive is left as a stop leaves it.
    EXPECT_EQ(p.s.line.written, frameBytes('T', 1, 0) + frameBytes('T', 2, 128));
    EXPECT_FALSE(p.timer()->isActive());
    EXPECT_FALSE(p.stage.stage().peltierOn);
    EXPECT_EQ(p.stage.stage().peltierColour, QColor(255, 255, 255));
    EXPECT_EQ(p.view.shown.back(), false);

    p.s.line.written.clear();
    p.stage.Timer_peltier_Timer();
    EXPECT_EQ(p.s.line.written, frameBytes('T', 255, 50)) << "the set-point, and no drive level";
    p.owner.owner.forget(regulation);
}

// The page's Close: its timer stops at once, and the drive and fan it holds
// go off once its loop has ended, never in the middle of it.
TEST(AdvancedStageController, StoppingSwitchesOffWhatThePageHoldsOnceItsLoopHasEnded)
{
    Stage p;
    p.togglePeltier();
    p.s.line.written.clear();
    {
        const LongWork::Scope loop(p.work.work());
        p.stage.stop(QStringLiteral("the service page's Close"));
        EXPECT_FALSE(p.timer()->isActive());
        EXPECT_TRUE(p.s.line.written.isEmpty()) << "nothing cuts into the page's loop";
    }
    EXPECT_EQ(p.s.line.written, frameBytes('T', 1, 0) + frameBytes('T', 2, 128));
    EXPECT_FALSE(p.stage.stage().peltierOn);
    EXPECT_EQ(p.owner.owner.holderName(StagePart::Drive), QString());
}

} // namespace
