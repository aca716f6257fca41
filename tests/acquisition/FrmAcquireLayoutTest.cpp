// The main window laid out by its rule: every placed control where the rule puts it,
// the plate redrawn only when idle, and pictures of the window at two sizes.
#include "NoInstrument.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "calibration/panels/Frame_calibration.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowParts.h"
#include "support/MainWindowTestAccess.h"
#include "support/Shots.h"
#include "ui/PictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct WindowRig : MainWindowParts {
    Frm_acquire window{context()};

    WindowRig()
    {
        pickPlateFormat(window, prompts, "w6");
        window.show();
    }

    // The window's outer size (frame included), which the rule reads.
    void resizeOuter(int width, int height)
    {
        const QSize frame = window.frameGeometry().size() - window.size();
        window.resize(QSize(width, height) - frame);
    }
    QWidget* control(const char* name) { return window.findChild<QWidget*>(QLatin1String(name)); }
    quint64 plateClears() { return ::control<PictureBox>(window, "Picact")->canvas().clearCount(); }
};

// A pixel rectangle from twips, as the window applies them (15 twips a pixel, nearest).
QRect pixels(double left, double top, double width, double height)
{
    auto px = [](double t) { return static_cast<int>(std::nearbyint(t / 15.0)); };
    return QRect(px(left), px(top), px(width), px(height));
}

TEST(FrmAcquireLayout, At800By600TheWindowStandsOnTheTwelveThousandByNineThousandGrid)
{
    WindowRig rig;
    rig.resizeOuter(800, 600); // 12000 x 9000 twips: mL 600, mT 225, C 1800, R 394
    struct Case {
        const char* name;
        QRect expected;
    };
    const Case cases[] = {
        {"frame_main", pixels(825, 914.5, 7740, 5910)},
        {"Frame_menu", pixels(8700, 914.5, 2250, 5910)},
        {"Shape5", pixels(598, 223, 10804, 7687)},
        {"Picact", pixels(1665, 78.8, 5940, 4925)},        // in frame_main: 0.925C, 0.2R, 3.3C x 12.5R
        {"Picrealtime", pixels(1980, 5516, 5400, 394)},     // 1.1C, 14R, 3C x R
        {"cmdPlay", pixels(180, 4334, 1890, 788)},          // in Frame_menu: 0.1C, 11R, 1.05C x 2R
        {"Frame_calibration", pixels(8700, 1032.7, 2250, 5910)},
    };
    for (const Case& c : cases) {
        QWidget* w = rig.control(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.expected) << c.name;
    }
    // A size the rule leaves as designed keeps the control's own.
    EXPECT_EQ(rig.control("txt_status")->geometry().topLeft(), pixels(2670, 333.35, 0, 0).topLeft());
    EXPECT_EQ(rig.control("txt_status")->width(), pixels(0, 0, 5850, 0).width());
}

TEST(FrmAcquireLayout, AtRestOnlyTheStripTheMainAreaAndTheCommandColumnShow)
{
    WindowRig rig;
    for (const char* shown : {"Shape5", "Line5", "lbl_status", "txt_status", "txt_timepass", "frame_main",
                              "frame_group", "Frame_project", "Picact", "Picrealtime", "Frame_menu", "cmdPlay",
                              "cmdreport", "txtlapse", "chk_temp", "txttemp", "cmd_blank"})
        EXPECT_FALSE(rig.control(shown)->isHidden()) << shown;
    for (const char* hidden : {"frame_flash", "frmtempcal", "Frm_report", "frm_confirmacq", "frm_calibrate",
                               "Frame_calibration", "cmd_menu", "Picact2", "frameblank", "Frame_tcycle", "Frame_light", "frame_offline", "Frame_select", "Frame1", "Picturehide",
                               "lbl_lenrx", "txt_in", "lblrx", "lbl_myserial"})
        EXPECT_TRUE(rig.control(hidden)->isHidden()) << hidden;
    EXPECT_EQ(rig.window.windowTitle(), QStringLiteral("Acquisition Page"));
}

TEST(FrmAcquireLayout, LblrxIsHiddenAgainByEveryLayout)
{
    WindowRig rig;
    control<QLabel>(rig.window, "lblrx")->show();
    rig.resizeOuter(900, 700);
    EXPECT_TRUE(control<QLabel>(rig.window, "lblrx")->isHidden());
}

TEST(FrmAcquireLayout, AResizeRedrawsThePlateOnlyWhenNoRunIsOn)
{
    WindowRig rig;
    loadOffline(rig.window, rig.prompts); // a run needs a project
    rig.resizeOuter(900, 700);
    startDummyRun(rig.window, rig.comm, rig.folder.path("config"));
    const quint64 idle = rig.plateClears();

    rig.resizeOuter(1000, 760);
    EXPECT_EQ(rig.plateClears(), idle);
    // The controls still move with the window.
    EXPECT_EQ(rig.control("Frame_menu")->geometry().left(), pixels(0.05 * 15000 + 4.5 * 2250, 0, 0, 0).left());

    control<QPushButton>(rig.window, "cmdPlay")->click(); // STOP
    rig.resizeOuter(1100, 800);
    EXPECT_GT(rig.plateClears(), idle);
}

TEST(FrmAcquireLayout, WithTheWellCalibrationOpenOnlyTheWellByWellRedrawRuns)
{
    WindowRig rig;
    MainWindowTestAccess::hideCommandColumn(rig.window);
    ASSERT_TRUE(MainWindowTestAccess::frameMenu(rig.window).isHidden());
    const quint64 before = rig.plateClears();
    const QImage picture = control<PictureBox>(rig.window, "Picact")->canvas().image();
    rig.resizeOuter(1000, 760);
    EXPECT_EQ(rig.plateClears(), before); // no new plate layout
    EXPECT_EQ(control<PictureBox>(rig.window, "Picact")->canvas().image(), picture); // the wells drawn over as they were
}

TEST(FrmAcquireLayout, PicturesAtTwoSizesForTheEye)
{
    WindowRig rig;
    // Each overlay shown lies whole on the window's client area, with a size of its own.
    const auto expectOnClient = [&rig](const char* name) {
        QWidget* overlay = rig.control(name);
        ASSERT_NE(overlay, nullptr) << name;
        EXPECT_TRUE(overlay->isVisible()) << name;
        EXPECT_FALSE(overlay->size().isEmpty()) << name;
        const QRect onClient(overlay->mapTo(rig.window.centralWidget(), QPoint(0, 0)), overlay->size());
        EXPECT_TRUE(rig.window.centralWidget()->rect().contains(onClient)) << name;
    };
    for (const QSize size : {QSize(1280, 800), QSize(640, 480)}) {
        rig.window.resize(size);
        expectOnClient("Picact");
        keepShot(rig.window, QStringLiteral("frm_acquire_%1x%2.png").arg(size.width()).arg(size.height()));
    }
    // The overlays where the rule puts them, over the main area.
    for (const char* overlay : {"frm_confirmacq", "Frame_light", "Frame_tcycle", "frameblank"})
        rig.control(overlay)->show();
    rig.window.resize(1280, 800);
    for (const char* overlay : {"frm_confirmacq", "Frame_light", "Frame_tcycle", "frameblank"})
        expectOnClient(overlay);
    keepShot(rig.window, QStringLiteral("frm_acquire_overlays.png"));
    rig.control("frm_confirmacq")->hide();
    rig.control("frameblank")->hide();
    rig.control("frame_flash")->show();
    expectOnClient("frame_flash");
    keepShot(rig.window, QStringLiteral("frm_acquire_flash.png"));
    rig.control("frame_flash")->hide();
    rig.control("Frm_report")->show();
    expectOnClient("Frm_report");
    keepShot(rig.window, QStringLiteral("frm_acquire_report.png"));
    rig.control("Frm_report")->hide();

    // Below the rule's smallest size the window is laid out as 640 x 480 twips.
    rig.window.resize(30, 20);
    EXPECT_EQ(rig.control("Frame_menu")->geometry(), pixels(32 + 4.5 * 96, 12 + 1.75 * 21, 1.25 * 96, 15 * 21));
}

} // namespace
