#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "calibration/panels/Frame_calibration.h"
#include "support/Controls.h"
#include "support/CountingPages.h"
#include "support/FakeDesktopOpener.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowTestAccess.h"
#include "support/RecordingConsole.h"
#include "support/RecordingMapPlot.h"
#include "support/Shots.h"
#include "support/SimulatedW6Unit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// "Calibrate position" on the main window against the simulated instrument.
namespace {

using FrmAcquireWellCalibration = SimulatedW6Unit<>;

TEST_F(FrmAcquireWellCalibration, OpensInPlaceOfTheCommandColumnMovesABoundAndCloses)
{
    FakeDesktopOpener opener;
    CountingPages pages;
    RecordingMapPlot mapPlot;
    Frm_acquire window(AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot});
    MainWindowTestAccess::formatControls(window).cmb_well = "w6";
    MainWindowTestAccess::showFormatControls(window);
    window.resize(1000, 700);
    window.show();

    auto* item = window.findChild<QAction*>("mncalibratewell");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(MainWindowTestAccess::frameMenu(window).isHidden());
    Frame_calibration& f = MainWindowTestAccess::frameCalibration(window);
    EXPECT_FALSE(f.isHidden());
    EXPECT_FALSE(control<QPushButton>(window, "cmd_menu")->isHidden());
    EXPECT_EQ(control<QComboBox>(f, "cmb_column")->currentText(), "1");
    EXPECT_EQ(control<QLineEdit>(f, "txt_column_end")->text(), "140");
    EXPECT_FALSE(control<QComboBox>(f, "cmb_formatplate")->isEnabled());

    control<QPushButton>(f, "col_end_mas")->click();
    control<QPushButton>(f, "col_end_mas")->click();
    EXPECT_EQ(control<QLineEdit>(f, "txt_column_end")->text(), "142");
    // 137 wide against 135: 137 / 135.33.
    const QString summary = control<QPlainTextEdit>(f, "txt_well_percent")->toPlainText();
    EXPECT_TRUE(summary.startsWith("w6\nWell(A1)=1.01\nWell(B1)=1.00")) << summary.toStdString();
    EXPECT_TRUE(control<QTimer>(window, "Timer5")->isActive());
    EXPECT_EQ(control<QTimer>(window, "Timer5")->interval(), 500);
    QMetaObject::invokeMethod(control<QTimer>(window, "Timer5"), "timeout");
    EXPECT_EQ(control<QTimer>(window, "Timer5")->interval(), 250) << "later repaints follow sooner";
    keepShot(window, QStringLiteral("frm_acquire_well_calibration.png"));

    control<QPushButton>(window, "cmd_menu")->click();
    EXPECT_FALSE(MainWindowTestAccess::frameMenu(window).isHidden());
    EXPECT_TRUE(MainWindowTestAccess::frameCalibration(window).isHidden());
    EXPECT_TRUE(control<QPushButton>(window, "cmd_menu")->isHidden());
    EXPECT_TRUE(MainWindowTestAccess::work(window).stopRequested());
}

} // namespace
