// The command column on its own: a format choice through a host of the test's.
#include "acquisition/panels/Frame_menu.h"
#include "support/Controls.h"
#include "support/RecordingPlateRedraw.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// MenuHost builds the panel's context from its own members on each call, so the test reads the
// panel's effects straight off the host: the prompts it answered, the state it changed and the
// plate it redrew. showFormatControls only counts how often the panel asks for its controls to be
// refreshed.
struct MenuHost final : FormatChoiceHost {
    FormatChoiceContext formatChoiceContext() override
    {
        return FormatChoiceContext{globals, folder.folder(), prompts, state, geometry, plate};
    }
    void showFormatControls() override { ++shown; }

    Globals globals;
    TempProgramFolder folder;
    ScriptedPrompts prompts;
    AcquireState state;
    PlateGeometry geometry;
    RecordingPlateRedraw plate;
    int shown = 0;
};

TEST(FrameMenuPanel, AChosenFormatGoesThroughTheHost)
{
    MenuHost host;
    FormatControls controls;
    host.state.plateFormat = QStringLiteral("w6");
    fillFormatLists(controls, host.state.plateFormat);
    Frame_menu panel(controls, host);
    panel.showFormatControls();
    ASSERT_EQ(control<QComboBox>(panel, "cmb_well")->count(), 2);
    EXPECT_EQ(control<QComboBox>(panel, "cmb_well")->currentText(), "w6");

    // One Yes is queued for the panel's "Change Plate to ...?" question. setCurrentIndex alone
    // does not emit activated, so the test emits it by hand, as a pick by the user would.
    host.prompts.answers = {PromptAnswer::Yes};
    control<QComboBox>(panel, "cmb_well")->setCurrentIndex(1);
    emit control<QComboBox>(panel, "cmb_well")->activated(1);
    EXPECT_EQ(host.prompts.questions, QStringList{"Change Plate to w24?"});
    EXPECT_EQ(host.state.plateFormat, "w24");
    EXPECT_EQ(host.plate.drawn, QStringList{"w24"});
    EXPECT_EQ(host.shown, 1);
    // The new code reaches the host's state, the redrawn plate and the shared controls alike, and
    // the blank label reads it once the controls are shown again.
    EXPECT_EQ(controls.cmb_formatplate, "w24");
    panel.showFormatControls();
    EXPECT_EQ(control<QLabel>(panel, "label_blank")->text(), "Using blank [w24]:");
}

} // namespace
