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

} // namespace
