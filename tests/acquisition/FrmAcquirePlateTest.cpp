#include "PlateWindow.h"

#include "acquisition/panels/Frame_menu.h"
#include "calibration/panels/Frame_calibration.h"
#include "plate/files/CamConf.h"
#include "projects/panels/Frame_project.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TEST_F(PlateWindowFixture, ChoosingAFormatRedrawsThePlatePicture)
{
    start(); // the default project's w6
    ASSERT_EQ(control<QComboBox>(*window, "cmb_well")->currentText(), "w6");
    // The calibration column's column and row counts.
    const auto count = [this](const char* name) {
        return control<QLineEdit>(MainWindowTestAccess::frameCalibration(*window), name)->text();
    };
    EXPECT_EQ(count("txt_ncol"), QStringLiteral("3"));
    EXPECT_EQ(count("txt_nrow"), QStringLiteral("2"));
    const QColor yellow(255, 255, 0);
    const QPointF between = pixelOf(5, 62.5); // the first row line of w24, none in w6
    EXPECT_NE(picture().pixel(int(between.x()), int(between.y())), yellow);

    prompts.answers = {PromptAnswer::Yes};
    control<QComboBox>(*window, "cmb_well")->setCurrentIndex(1);
    emit control<QComboBox>(*window, "cmb_well")->activated(1);
    EXPECT_EQ(count("txt_ncol"), QStringLiteral("6"));
    EXPECT_EQ(count("txt_nrow"), QStringLiteral("4"));
    EXPECT_EQ(MainWindowTestAccess::state(*window).plateRows, 4);
    EXPECT_EQ(picture().pixel(int(between.x()), int(between.y())), yellow);
}

TEST_F(PlateWindowFixture, LeftDragFromB2ToA1GroupsFourWellsAndLabelsThem)
{
    // The last project: w96f, well 96 in group 2.
    ASSERT_TRUE(writeBytes(folder.path("reports/p20240101_plate/pjsetup.dat"),
                           "acq_time=30\r\nplate_format=w96f\r\ntemperature=20\r\n"));
    ASSERT_TRUE(writeBytes(folder.path("reports/p20240101_plate/chgroup.dat"), "#Well, Group, name\r\n95,2,\"Free\"\r\n"));
    ASSERT_TRUE(writeBytes(folder.path("reports/pj_sn0.dat"), "p20240101_plate\r\n"));
    start();
    ASSERT_EQ(MainWindowTestAccess::state(*window).plateFormat, "w96f");
    clickGroup("003_Free");
    ASSERT_EQ(MainWindowTestAccess::frameProject(*window).currentGroup(), QStringLiteral("003_Free"));

    drag(Qt::LeftButton, {1, 1}, {0, 0});
    for (int well : {0, 1, 8, 9}) {
        EXPECT_EQ(globals.groups.wellGroup[well], 3) << well;
        EXPECT_GT(inkInCell(well, red), 0) << well; // "G3" in red
    }
    EXPECT_EQ(globals.groups.wellGroup[2], -1);
    EXPECT_EQ(globals.groups.wellGroup[16], -1);
    EXPECT_EQ(inkInCell(2, red), 0);
    EXPECT_EQ(MainWindowTestAccess::frameProject(*window).currentGroup(), QStringLiteral("003_Group3"));

    // The right button takes a well out again and leaves its label area white.
    drag(Qt::RightButton, {0, 0}, {0, 0});
    EXPECT_EQ(globals.groups.wellGroup[0], -1);
    EXPECT_EQ(inkInCell(0, [](const QColor& p) { return p != QColor(Qt::white); }), 0);

    // Not while a run is on; only w6 has the tables a run needs here.
    pickPlateFormat(*window, prompts, "w6");
    startDummyRun(*window, comm, folder.path("config"));
    drag(Qt::LeftButton, {1, 1}, {1, 1});
    EXPECT_EQ(globals.groups.wellGroup[WellIndex(1, 1, 3)], -1);
    control<QPushButton>(*window, "cmdPlay")->click(); // STOP
}

TEST_F(PlateWindowFixture, CameraMenuShowsTheFlagsAndSwitchesACameraOffAndOn)
{
    const QStringList captions{QStringLiteral("DISABLE CAM0 (A1)"), QStringLiteral("DISABLE CAM1 (B1)"),
                               QStringLiteral("DISABLE CAM2 (A2)"), QStringLiteral("DISABLE CAM3 (B2)"),
                               QStringLiteral("DISABLE CAM4 (A3)"), QStringLiteral("DISABLE CAM5 (B3)")};
    start();
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(cameraItem(i), nullptr);
        EXPECT_EQ(cameraItem(i)->text(), captions.at(i));
        EXPECT_FALSE(cameraItem(i)->isChecked()); // no file read: all enabled
    }

    // The file read at the next start-up.
    ASSERT_TRUE(writeBytes(camConfPath(folder.folder(), 0), "101111\r\n"));
    window.reset();
    start();
    EXPECT_TRUE(cameraItem(1)->isChecked());
    EXPECT_FALSE(cameraItem(2)->isChecked());

    ASSERT_EQ(MainWindowTestAccess::state(*window).plateFormat, "w6");
    EXPECT_GT(inkInCell(1, black), 0); // B1: camera 1 is off
    EXPECT_EQ(inkInCell(2, black), 0);

    cameraItem(2)->trigger();
    EXPECT_FALSE(MainWindowTestAccess::state(*window).cameraEnabled[2]);
    EXPECT_TRUE(cameraItem(2)->isChecked());
    EXPECT_GT(inkInCell(2, black), 0); // "[OFF]" over A2
    EXPECT_EQ(inkInCell(4, black), 0);

    cameraItem(2)->trigger();
    EXPECT_TRUE(MainWindowTestAccess::state(*window).cameraEnabled[2]);
    EXPECT_FALSE(cameraItem(2)->isChecked());
    EXPECT_EQ(inkInCell(2, black), 0);

    // The menu never writes the file.
    EXPECT_EQ(fileBytes(camConfPath(folder.folder(), 0)), QByteArray("101111\r\n"));

    // A format whose cameras are not known here: the flag changes, nothing is redrawn.
    useUnlistedFormat("w96f");
    const QImage before = picture().image();
    cameraItem(0)->trigger();
    EXPECT_FALSE(MainWindowTestAccess::state(*window).cameraEnabled[0]);
    EXPECT_TRUE(cameraItem(0)->isChecked());
    EXPECT_EQ(picture().image(), before);
}
