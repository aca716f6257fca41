#include "advanced/AdvancedConnect.h"
#include "flash/PixelMaskUpload.h"
#include "plate/pixelsets/PixelMask.h"
#include "support/RecordingConsole.h"
#include "support/SimulatedLink.h"
#include "support/StageHolders.h"

#include <gtest/gtest.h>

// The advanced page's connect button pressed to disconnect while a mask
// upload runs: the port stays open until the upload has ended at a block,
// and the stage is switched off before it closes.
namespace {

using AdvancedDisconnect = SimulatedLinkTest<FakeClock, RecordingConsole>;

TEST_F(AdvancedDisconnect, DuringAnUploadClosesThePortOnceTheUploadEnded)
{
    sim.setPacing(115200);
    sim.start();
    TestStageOwner stage(ctx);
    AdvancedPortControls controls;
    controls.txtcom = QStringLiteral("1");
    connectAdvancedPort(ctx, stage.owner, controls);
    ASSERT_TRUE(comm.portOpen());

    PixelMask mask;
    mask.set(0, 3, 5, true);
    bool pressed = false;
    clock.onTick = [&] {
        if (!pressed && console.commText().startsWith(QStringLiteral("rcv(12):"))) {
            pressed = true;
            connectAdvancedPort(ctx, stage.owner, controls);
            // Still open until the upload has ended: the caption says so.
            EXPECT_EQ(controls.cmdopen, "Connected");
            EXPECT_TRUE(comm.isOpen(1));
        }
    };
    const size_t opened = sim.receivedCommands().size();
    EXPECT_EQ(SendPixelMaskToFlash(ctx, mask, 0), -1);
    clock.onTick = nullptr;

    ASSERT_TRUE(pressed);
    EXPECT_FALSE(comm.isOpen(1));
    EXPECT_FALSE(comm.portOpen());
    // Blocks 0 to 12, each whole; then the stage switched off, then the port closed.
    std::vector<SimCommand> got = sim.receivedCommands();
    got.erase(got.begin(), got.begin() + std::ptrdiff_t(opened));
    ASSERT_EQ(got.size(), 8u + 3u);
    const SimCommand& lastBlock = got[7];
    EXPECT_EQ(lastBlock.b, 12);
    EXPECT_EQ(lastBlock.payload, PixelMaskBlock(mask, 0, 12));
    for (size_t i = 0; i < 3; ++i) {
        const SimCommand& off = got[8 + i];
        const int expected[3][2] = {{1, 0}, {2, kStageFanAtRest}, {15, 0}};
        EXPECT_EQ(off.letter, 'T');
        EXPECT_EQ(off.a, expected[i][0]);
        EXPECT_EQ(off.b, expected[i][1]);
    }

    // Connect again: the port opens as before.
    connectAdvancedPort(ctx, stage.owner, controls);
    EXPECT_TRUE(comm.portOpen());
    EXPECT_EQ(controls.cmdopen, "Connected");
}

} // namespace
