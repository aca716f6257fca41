/*
 * Exercises "Calibrate position" on the main window against the simulated instrument that
 * MainWindowSimRig starts. The menu item swaps the command column for the calibration frame and
 * shows a cmd_menu button that swaps them back and raises the work's stop request. Moving a column
 * bound updates the per-well summary and starts the Timer5 repaints. A format the calibration
 * cannot place is refused, and opening the frame switches off any temperature regulation or run
 * that was driving the Peltier.
 */
#include "MainWindowSimRig.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "calibration/panels/Frame_calibration.h"
#include "support/Controls.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowTestAccess.h"
#include "support/Shots.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// "Calibrate position" on the main window against the simulated instrument.
namespace {

using FrmAcquireWellCalibration = MainWindowSimRig;

TEST_F(FrmAcquireWellCalibration, OpensInPlaceOfTheCommandColumnMovesABoundAndCloses)
{
    Frm_acquire& w = *window; // started on the default project's w6
    // The window is sized and shown so the layout and the kept screenshot have real geometry.
    w.resize(1000, 700);
    w.show();

    auto* item = w.findChild<QAction*>("mncalibratewell");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(MainWindowTestAccess::frameMenu(w).isHidden());
    const Frame_calibration& f = MainWindowTestAccess::frameCalibration(w);
    EXPECT_FALSE(f.isHidden());
    EXPECT_FALSE(control<QPushButton>(w, "cmd_menu")->isHidden());
    EXPECT_EQ(control<QComboBox>(f, "cmb_column")->currentText(), "1");
    EXPECT_EQ(control<QLineEdit>(f, "txt_column_end")->text(), "140");
    EXPECT_FALSE(control<QComboBox>(f, "cmb_formatplate")->isEnabled());

    // Each click raises the column end by one, so two clicks take it from 140 to 142.
    control<QPushButton>(f, "col_end_mas")->click();
    control<QPushButton>(f, "col_end_mas")->click();
    EXPECT_EQ(control<QLineEdit>(f, "txt_column_end")->text(), "142");
    // 137 wide against 135: 137 / 135.33.
    const QString summary = control<QPlainTextEdit>(f, "txt_well_percent")->toPlainText();
    // 137 / 135.33 = 1.0123 prints as 1.01, while B1, whose bound did not move, stays at 1.00.
    EXPECT_TRUE(summary.startsWith("w6\nWell(A1)=1.01\nWell(B1)=1.00")) << summary.toStdString();
    // The bound's move starts Timer5 at 500 ms, and its first tick shortens the interval to 250
    // ms.
    EXPECT_TRUE(control<QTimer>(w, "Timer5")->isActive());
    EXPECT_EQ(control<QTimer>(w, "Timer5")->interval(), 500);
    fireTimer(w, "Timer5");
    EXPECT_EQ(control<QTimer>(w, "Timer5")->interval(), 250) << "later repaints follow sooner";
    keepShot(w, QStringLiteral("frm_acquire_well_calibration.png"));

    // cmd_menu restores the command column, hides the calibration and itself, and requests the
    // work to stop.
    control<QPushButton>(w, "cmd_menu")->click();
    EXPECT_FALSE(MainWindowTestAccess::frameMenu(w).isHidden());
    EXPECT_TRUE(MainWindowTestAccess::frameCalibration(w).isHidden());
    EXPECT_TRUE(control<QPushButton>(w, "cmd_menu")->isHidden());
    EXPECT_TRUE(MainWindowTestAccess::work(w).stopRequested());
}

// A format the calibration cannot place is refused with the focus on the
// main window's format box, where the user picks another.
TEST_F(FrmAcquireWellCalibration, AnUnplaceableFormatIsRefusedWithTheFocusOnTheFormatBox)
{
    window->show();
    // The refusal leaves the command column in place, so the focus can go to its format box.
    useUnlistedFormat("w96u");
    control<QAction>(*window, "mncalibratewell")->trigger();
    EXPECT_EQ(prompts.messages, QStringList{"Microplate format error"});
    EXPECT_FALSE(MainWindowTestAccess::frameMenu(*window).isHidden());
    EXPECT_EQ(window->focusWidget(), control<QComboBox>(menu(), "cmb_well"));
}

// Nothing regulates while the calibration is open: opening it during a run
// stops the run as STOP does, and regulation outside a run is switched off;
// neither leaves the Peltier on its last command.
TEST_F(FrmAcquireWellCalibration, OpeningItLeavesNoPeltierDriven)
{
    // The first case regulates without a run at 30, and the second regulates during a run at 37,
    // both above the stage.
    struct Case {
        bool duringRun;
        QString setPoint; // above the stage, which the first case warms
    };
    for (const Case& c : {Case{false, QStringLiteral("30")}, Case{true, QStringLiteral("37")}}) {
        const bool duringRun = c.duringRun;
        SCOPED_TRACE(duringRun ? "during a run" : "regulating outside a run");
        QComboBox* setPoint = control<QComboBox>(menu(), "txttemp");
        setPoint->setCurrentIndex(setPoint->findText(c.setPoint));
        prompts.answers = {PromptAnswer::Yes};
        control<QCheckBox>(menu(), "chk_temp")->click();
        ASSERT_EQ(prompts.questions, QStringList{"pre-heat/pre-cool to " + c.setPoint + "?"});
        // The questions are cleared so the next case's assertion sees only its own question.
        prompts.questions.clear();
        if (duringRun) {
            control<QPushButton>(menu(), "cmdPlay")->click();
            control<QPushButton>(confirm(), "cmd_playacq")->click();
            // At most five scans are ticked, stopping as soon as the Peltier is driven.
            for (int scan = 1; scan <= 5 && sim.state().stage.drive == 0; ++scan)
                tickToScan(scan);
            ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
        } else {
            for (int second = 1; second <= 3; ++second) {
                clock.advance(1000);
                fireTimer(*window, "Timer3");
            }
        }
        // The Peltier must be driven before opening; otherwise a zero drive afterwards would prove
        // nothing.
        ASSERT_GT(sim.state().stage.drive, 0) << "heating toward the set-point";

        control<QAction>(*window, "mncalibratewell")->trigger();
        // Opening ends the run as STOP does, so the play button reads Start again.
        EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
        EXPECT_EQ(control<QPushButton>(menu(), "cmdPlay")->text(), "Start");
        // The drive is zeroed, the fan goes back to 128, the box is unticked, and both timers
        // stop.
        EXPECT_EQ(sim.state().stage.drive, 0);
        EXPECT_EQ(sim.state().stage.fanLevel, 128);
        EXPECT_FALSE(control<QCheckBox>(menu(), "chk_temp")->isChecked());
        EXPECT_FALSE(control<QTimer>(*window, "Timer2")->isActive());
        EXPECT_FALSE(control<QTimer>(*window, "Timer3")->isActive());
        // The calibration is closed so the next case finds the command column and its controls
        // again.
        control<QPushButton>(*window, "cmd_menu")->click();
    }
}

} // namespace
