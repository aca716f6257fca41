/*
 * Runs Form_Load on a temporary program folder and checks the files and state it leaves after
 * three kinds of start: a first start with the simulated instrument, a later start whose unit
 * folder exists, and a start with no instrument. WindowBench adds a window on top of
 * FirstStartBench's folder, clock, port and prompts. Each test seeds files, calls window() and
 * then Form_Load, and reads back the folder, the camera menu actions and MainWindowTestAccess.
 * Expected bytes come from the fixture helpers expectedFile and defaultFixture.
 */
#include "FirstStartBench.h"

#include "core/TextFile.h"
#include "plate/geometry/CameraLayout.h"
#include "support/Controls.h"
#include "support/MainWindowTestAccess.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

// What Form_Load makes and reads of the program folder.
namespace {

// The names filesIn returns for config after a start with an instrument, in sorted order; a later
// start must leave exactly these, edited or not.
const QStringList kSharedDefaults{"ldsetup1.dat", "ldsetup2.dat", "p35_spc.dat", "w24_spc.dat", "w6_spc.dat"};

// Collects the checked cam_disabled actions from camera 0 up. camconf.dat holds one character per
// camera, and a '0' shows as a checked action: 110110 gives cam_disabled2 and cam_disabled5.
QStringList checkedCameras(const Frm_acquire& window)
{
    QStringList checked;
    for (int i = 0; i < kCameraCount; ++i) {
        const QAction* item = control<QAction>(window, QStringLiteral("cam_disabled%1").arg(i));
        if (item->isChecked())
            checked << item->objectName();
    }
    return checked;
}

struct WindowBench : FirstStartBench {
    Frm_acquire& window()
    {
        // Each call builds a new window and drops the one before; every test calls it once.
        window_ = std::make_unique<Frm_acquire>(
            AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot});
        return *window_;
    }
    // Declared in the derived bench, so it is destroyed before FirstStartBench's members, which
    // include the port and prompts its AppContext refers to.
    std::unique_ptr<Frm_acquire> window_;
};

TEST(FormLoadFiles, AFirstStartInstallsTheInstrumentAndWritesTheSharedDefaults)
{
    WindowBench b;
    ASSERT_TRUE(b.startInstrument());
    Frm_acquire& w = b.window();
    w.Form_Load();

    EXPECT_EQ(control<QLineEdit>(w, "txt_status")->text(), "OK. Connected to VELDO SN12");
    EXPECT_EQ(b.globals.serialNumber, kSerial);
    EXPECT_EQ(b.bytes(kUnit + "/w24_row.dat"), expectedFile("w24_row.dat"));
    EXPECT_EQ(b.bytes(kUnit + "/tempfactor.dat"), expectedFile("tempfactor.dat"));
    EXPECT_EQ(b.foldersIn("reports"),
              (QStringList{"_internal_blank_measurementSN12", "_internal_referenceSN12", "default_project"}));
    EXPECT_EQ(b.filesIn("config"), kSharedDefaults);
    for (const QString& name : kSharedDefaults)
        EXPECT_EQ(b.bytes("config/" + name), defaultFixture(name)) << name.toStdString();
    // The factors the flash gave.
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempOffset(w), -16.34);
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempSlope(w), 1.73);
    EXPECT_TRUE(checkedCameras(w).isEmpty());
    EXPECT_TRUE(b.prompts.messages.isEmpty());
}

TEST(FormLoadFiles, ALaterStartReadsTheUnitFolderAndKeepsEditedDefaults)
{
    WindowBench b;
    ASSERT_TRUE(b.startInstrument());
    ASSERT_TRUE(writeBytes(b.file(kUnit + "/camconf.dat"), "110110\r\n"));
    ASSERT_TRUE(writeBytes(b.file(kUnit + "/tempfactor.dat"),
                           "\"Temperature sensor parameters\"\r\nOFFSET=-15.5\r\nSLOPE=1.7\r\n"));
    ASSERT_TRUE(writeBytes(b.file("config/w6_spc.dat"), "edited\r\n"));
    Frm_acquire& w = b.window();
    w.Form_Load();

    EXPECT_EQ(control<QLineEdit>(w, "txt_status")->text(), "OK. Connected to VELDO SN12");
    // No F command reaches the simulator, since with the unit folder present the flash is not
    // read.
    EXPECT_EQ(b.sim->commandCount('F'), 0);
    // The unit folder gains no files, so the first start's tables are not written again.
    EXPECT_EQ(b.filesIn(kUnit), (QStringList{"camconf.dat", "tempfactor.dat"}));
    EXPECT_EQ(checkedCameras(w), (QStringList{"cam_disabled2", "cam_disabled5"}));
    EXPECT_EQ(MainWindowTestAccess::state(w).cameraEnabled, (std::array<bool, 6>{true, true, false, true, true, false}));
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempOffset(w), -15.5);
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempSlope(w), 1.7);
    // The offset read from the file reaches globals as well as the form.
    EXPECT_DOUBLE_EQ(b.globals.tempCalibration.offset, -15.5);
    // The edited shared default is left as it was written.
    EXPECT_EQ(b.bytes("config/w6_spc.dat"), "edited\r\n");
    EXPECT_EQ(b.filesIn("config"), kSharedDefaults);
}

TEST(FormLoadFiles, WithoutAnInstrumentTheSharedConfigServes)
{
    WindowBench b;
    ASSERT_TRUE(writeBytes(b.file("config/camconf.dat"), "0\r\n"));
    Frm_acquire& w = b.window();
    b.prompts.inputs = {QString()}; // no port answers: Enter goes offline
    w.Form_Load();

    EXPECT_EQ(b.foldersIn(""), (QStringList{"config", "reports"}));
    // Start-up's default project, the one in use when no other is known.
    EXPECT_EQ(b.foldersIn("reports"), QStringList{"default_project"});
    EXPECT_EQ(b.bytes("reports/default_project/pjsetup.dat"), "acq_time=30\r\nplate_format=w6\r\ntemperature=20\r\n");
    // With no instrument answering, the last-project file is named for serial 0.
    EXPECT_EQ(b.bytes("reports/pj_sn0.dat"), "default_project\r\n");
    EXPECT_EQ(MainWindowTestAccess::state(w).projectName, "default_project");
    EXPECT_EQ(MainWindowTestAccess::state(w).plateFormat, "w6");
    // config's camconf.dat reads 0, so camera 0 alone is marked disabled.
    EXPECT_EQ(checkedCameras(w), QStringList{"cam_disabled0"});
    // The default factors, written where they were missing.
    EXPECT_EQ(readTextFile(b.file("config/tempfactor.dat")).value_or(QStringList()).value(0),
              "\"Temperature sensor parameters\"");
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempOffset(w), -16.34);
    // The defaults differ from the flash's factors in the first test: the slope is 1.732 here
    // against 1.73 there.
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempSlope(w), 1.732);
}

} // namespace
