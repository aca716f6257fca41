#include "MainWindowSimRig.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "calibration/panels/Frame_calibration.h"
#include "support/Controls.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowTestAccess.h"
#include "support/Shots.h"

#include <QAction>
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

    control<QPushButton>(f, "col_end_mas")->click();
    control<QPushButton>(f, "col_end_mas")->click();
    EXPECT_EQ(control<QLineEdit>(f, "txt_column_end")->text(), "142");
    // 137 wide against 135: 137 / 135.33.
    const QString summary = control<QPlainTextEdit>(f, "txt_well_percent")->toPlainText();
    EXPECT_TRUE(summary.startsWith("w6\nWell(A1)=1.01\nWell(B1)=1.00")) << summary.toStdString();
    EXPECT_TRUE(control<QTimer>(w, "Timer5")->isActive());
    EXPECT_EQ(control<QTimer>(w, "Timer5")->interval(), 500);
    fireTimer(w, "Timer5");
    EXPECT_EQ(control<QTimer>(w, "Timer5")->interval(), 250) << "later repaints follow sooner";
    keepShot(w, QStringLiteral("frm_acquire_well_calibration.png"));

    control<QPushButton>(w, "cmd_menu")->click();
    EXPECT_FALSE(MainWindowTestAccess::frameMenu(w).isHidden());
    EXPECT_TRUE(MainWindowTestAccess::frameCalibration(w).isHidden());
    EXPECT_TRUE(control<QPushButton>(w, "cmd_menu")->isHidden());
    EXPECT_TRUE(MainWindowTestAccess::work(w).stopRequested());
}

} // namespace
