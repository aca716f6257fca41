/*
 * Checks the acquisition window's plate-format box offline. Picking an entry asks a yes/no
 * question through the recorded prompts. On Yes, the new format reaches the plate rows, the
 * calibration column's format box, the blank label and the group list. On No, the format already
 * in force stays and the box is set back to it.
 */
#include "NoInstrument.h"
#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/panels/Frame_menu.h"
#include "ui/DoubleClickLabel.h"
#include "calibration/panels/Frame_calibration.h"
#include "projects/panels/Frame_project.h"
#include "support/Controls.h"
#include "support/MainWindowParts.h"
#include "support/MainWindowTestAccess.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {
// Picks an entry of a box as the user does.
void pickEntry(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    // Qt emits activated only on a user's pick, not on setCurrentIndex, so the helper emits it
    // itself to reach the window's handler.
    emit box->activated(index);
}

// A main window without an instrument.
struct FrmAcquireFormats : ::testing::Test, MainWindowParts {};

} // namespace

TEST_F(FrmAcquireFormats, FormatBoxAsksAndShowsTheChoice)
{
    Frm_acquire window(context());
    loadOffline(window, prompts); // the default project's w6
    ASSERT_EQ(control<QComboBox>(window, "cmb_well")->count(), 2);
    EXPECT_EQ(control<QComboBox>(window, "cmb_well")->currentText(), QStringLiteral("w6"));

    // The answer is queued before the pick, and the format question consumes it.
    prompts.answers = {PromptAnswer::Yes};
    pickEntry(control<QComboBox>(window, "cmb_well"), 1);
    EXPECT_EQ(prompts.questions, QStringList{QStringLiteral("Change Plate to w24?")});
    EXPECT_EQ(MainWindowTestAccess::state(window).plateRows, 4);
    EXPECT_EQ(control<QComboBox>(MainWindowTestAccess::frameCalibration(window), "cmb_formatplate")->currentText(),
              QStringLiteral("w24"));
    EXPECT_EQ(control<QLabel>(window, "label_blank")->text(), QStringLiteral("Using blank [w24]:"));
    EXPECT_EQ(control<DoubleClickLabel>(window, "lbl_blanktime")->text(), QStringLiteral("none"));
    const Frame_project& project = MainWindowTestAccess::frameProject(window);
    // After the change of format, the group list holds one entry, 000_Free.
    EXPECT_EQ(control<QListWidget>(project, "combogrup")->count(), 1);
    EXPECT_EQ(project.currentGroup(), QStringLiteral("000_Free"));

    // Index 0 is w6 here. Answering No leaves w24 in force, so the box shows w24 again with both
    // entries kept.
    prompts.answers = {PromptAnswer::No};
    pickEntry(control<QComboBox>(window, "cmb_well"), 0);
    EXPECT_EQ(MainWindowTestAccess::state(window).plateFormat, QStringLiteral("w24"));
    EXPECT_EQ(control<QComboBox>(window, "cmb_well")->currentText(), QStringLiteral("w24"));
    EXPECT_EQ(control<QComboBox>(window, "cmb_well")->count(), 2);
    // Two questions in all shows that the refused pick was asked too.
    EXPECT_EQ(prompts.questions.size(), 2);
}
