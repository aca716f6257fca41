/*
 * Drives Frm_acquire::Form_Load from start to finish and checks what start-up leaves behind: the
 * files written under the bench folder, the items and selection of every list, which panels are
 * shown or hidden, and what reached the serial line or the simulated instrument. Offline cases use
 * OfflineStart, whose scripted ports find no instrument and whose one scripted input answers the
 * port question with an empty string. Online cases use OnlineStart, which prepares a unit folder,
 * sets the simulator's serial number and stage controller, and then builds and loads the window. A
 * clock tick callback installed before Form_Load lets a test look at the window, or change it,
 * while start-up is still running; the callback is cleared as soon as Form_Load returns.
 */
#include "FirstStartBench.h"
#include "ScriptedPortsWindow.h"

#include "acquisition/panels/Frame_menu.h"
#include "plate/geometry/CameraLayout.h"
#include "plate/panels/Frame_select.h"
#include "projects/panels/Frame_project.h"
#include "reporting/panels/Frm_report.h"
#include "support/Controls.h"
#include "support/MainWindowTestAccess.h"
#include "support/ScriptedSerialDevice.h"
#include "ui/DoubleClickLabel.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

// Form_Load as a whole: offline on scripted ports, online against the simulated instrument.
namespace {

// Collects the combo's item texts in index order so a whole list can be compared in one EXPECT_EQ;
// an empty box gives an empty list.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The group-option items mnopciongrup0 to 23 that show a caption, in their order.
QStringList shownGroupOptions(const Frame_project& panel)
{
    // Only visible items count, so the result depends on the plate format that start-up selected
    // rather than on every item the panel owns.
    QStringList captions;
    for (const QAction* item : panel.findChildren<QAction*>())
        if (item->objectName().startsWith(QLatin1String("mnopciongrup")) && item->isVisible())
            captions << item->text();
    return captions;
}

// No instrument anywhere: every port is missing and the port question gets Enter.
struct OfflineStart : ScriptedPortsWindow {
    // The empty port list makes every port missing, and the single empty input answers the one
    // port question Form_Load asks.
    OfflineStart() : ScriptedPortsWindow({}) { prompts.inputs = {QString()}; }
};

TEST(FormLoadStartup, OfflineMakesTheFilesFillsEveryListAndSendsNothing)
{
    OfflineStart b;
    // Form_Load runs to completion here, so every check below reads the state it left.
    b.window.Form_Load();
    Frm_acquire& w = b.window;

    EXPECT_EQ(control<QLineEdit>(w, "txt_status")->text(), "Offline Mode");
    EXPECT_FALSE(control<QLabel>(w, "lbl_myserial")->isHidden());
    EXPECT_EQ(control<QLabel>(w, "lbl_myserial")->text(), "Offline");
    EXPECT_EQ(control<QLabel>(w, "lbl_myserial")->font().pointSize(), 12);
    // No byte reached the scripted line, so the offline start sends no command at all.
    EXPECT_TRUE(b.line.written.isEmpty());
    EXPECT_EQ(b.prompts.inputPrompts.size(), 1); // the port question
    EXPECT_TRUE(b.prompts.messages.isEmpty());

    // Files: no folder with a serial suffix, the default project, the last-project file.
    EXPECT_EQ(QDir(b.folder.path("reports")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"default_project"});
    // The default project's setup is compared byte for byte, including its CRLF line endings.
    EXPECT_EQ(fileBytes(b.folder.path("reports/default_project/pjsetup.dat")),
              "acq_time=30\r\nplate_format=w6\r\ntemperature=20\r\n");
    // The last-project file is named after the serial number, which is 0 offline, and it holds the
    // default project's name.
    EXPECT_EQ(fileBytes(b.folder.path("reports/pj_sn0.dat")), "default_project\r\n");
    // Each config file must exist; the name is streamed into the failure message so it shows which
    // file is missing.
    for (const char* name : {"ldsetup1.dat", "ldsetup2.dat", "p35_spc.dat", "w6_spc.dat", "w24_spc.dat"})
        EXPECT_TRUE(QFileInfo::exists(b.folder.path(QStringLiteral("config/") + QLatin1String(name)))) << name;

    // Every list exactly as start-up fills it.
    EXPECT_EQ(itemsOf(control<QComboBox>(w, "txttemp")),
              (QStringList{"20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32", "33", "34",
                           "35", "36", "37"}));
    // The first temperature in the list, 20, is the one selected.
    EXPECT_EQ(control<QComboBox>(w, "txttemp")->currentText(), "20");
    EXPECT_EQ(itemsOf(control<QComboBox>(w, "combo_intref")), (QStringList{"No", "Apply", "Update"}));
    EXPECT_EQ(control<QComboBox>(w, "combo_intref")->currentText(), "Apply");
    EXPECT_EQ(itemsOf(control<QComboBox>(w, "Combo_reportbin")),
              (QStringList{"ScanTime", "15", "30", "60", "120", "240", "480", "1440"}));
    EXPECT_EQ(control<QComboBox>(w, "Combo_reportbin")->currentText(), "ScanTime");
    EXPECT_EQ(itemsOf(control<QComboBox>(w, "cmb_well")), (QStringList{"w6", "w24"}));
    EXPECT_EQ(control<QComboBox>(w, "cmb_well")->currentText(), "w6");
    EXPECT_EQ(MainWindowTestAccess::formatControls(w).cmb_formatplate_items, (QStringList{"w6", "w24"}));
    EXPECT_EQ(MainWindowTestAccess::formatControls(w).cmb_formatplate, "w6");
    const Frame_select& select = MainWindowTestAccess::frameSelect(w);
    EXPECT_EQ(itemsOf(control<QComboBox>(select, "cmb_set1")), (QStringList{"A", "B", "C", "D", "E", "F", "G", "H"}));
    EXPECT_EQ(control<QComboBox>(select, "cmb_set1")->currentText(), "A");
    EXPECT_EQ(itemsOf(control<QComboBox>(select, "cmb_set2")),
              (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(control<QComboBox>(select, "cmb_set2")->currentText(), "1");
    EXPECT_EQ(itemsOf(control<QComboBox>(w, "Combo_reportfile")), (QStringList{".csv", ".txt"}));
    EXPECT_EQ(control<QComboBox>(w, "Combo_reportfile")->currentText(), ".csv");
    EXPECT_EQ(itemsOf(control<QComboBox>(w, "Combo_reportdivider")), (QStringList{",", ";"}));
    // The expected divider is derived from the system locale: a comma decimal point expects ";"
    // and any other decimal point expects ",", so the check holds on either kind of machine.
    const QString separator = QLocale::system().decimalPoint() == QStringLiteral(",") ? ";" : ",";
    EXPECT_EQ(control<QComboBox>(w, "Combo_reportdivider")->currentText(), separator);
    // w6 is 2 rows by 3 columns: divisors of the columns outer, of the rows inner.
    EXPECT_EQ(shownGroupOptions(MainWindowTestAccess::frameProject(w)),
              (QStringList{"01x01 [RowsxColumn]", "02x01 [RowsxColumn]", "01x03 [RowsxColumn]",
                           "02x03 [RowsxColumn]"}));
    // The blank caption names the selected format, w6, and the blank time reads "none".
    EXPECT_EQ(control<QLabel>(w, "label_blank")->text(), "Using blank [w6]:");
    EXPECT_EQ(control<DoubleClickLabel>(w, "lbl_blanktime")->text(), "none");

    // The panels as start-up leaves them.
    EXPECT_TRUE(w.isVisible());
    // After start-up the main frame and the menu are shown again, while the receive diagnostics,
    // the report panel, Picact2 and cmd_menu stay hidden.
    EXPECT_FALSE(control<QWidget>(w, "frame_main")->isHidden());
    EXPECT_FALSE(MainWindowTestAccess::frameMenu(w).isHidden());
    EXPECT_TRUE(control<QLabel>(w, "lbl_lenrx")->isHidden());
    EXPECT_TRUE(control<QPlainTextEdit>(w, "txt_in")->isHidden());
    EXPECT_TRUE(control<QLabel>(w, "lblrx")->isHidden());
    EXPECT_TRUE(MainWindowTestAccess::reportPanel(w).isHidden());
    EXPECT_TRUE(control<PictureBox>(w, "Picact2")->isHidden());
    EXPECT_TRUE(control<QPushButton>(w, "cmd_menu")->isHidden());
    // Every camera's disabled item starts unchecked; the object name is streamed so a failure
    // shows which camera.
    for (int i = 0; i < kCameraCount; ++i) {
        const QAction* item = control<QAction>(w, QStringLiteral("cam_disabled%1").arg(i));
        EXPECT_FALSE(item->isChecked()) << item->objectName().toStdString();
    }
    // No run phase holds the window, and the run folder is the root of the bench folder.
    EXPECT_FALSE(MainWindowTestAccess::phase(w).holdsWindow());
    EXPECT_EQ(MainWindowTestAccess::runFolder(w), b.folder.folder().root());
}

TEST(FormLoadStartup, TheWindowIsShownForTheSearchWithItsPanelsHiddenUntilTheEnd)
{
    OfflineStart b;
    Frm_acquire& w = b.window;
    auto* light = control<QWidget>(w, "Frame_light"); // left open, as the menu item opens it
    light->show();
    int probes = 0;
    // Runs on each clock tick during Form_Load but only checks while the status reads "Opening
    // Port [", which is during the port search: the window must already be visible, with its main
    // frame, menu and serial label hidden.
    b.clock.onTick = [&] {
        if (!control<QLineEdit>(w, "txt_status")->text().startsWith(QStringLiteral("Opening Port [")))
            return;
        ++probes;
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(control<QWidget>(w, "frame_main")->isHidden());
        EXPECT_TRUE(MainWindowTestAccess::frameMenu(w).isHidden());
        EXPECT_TRUE(control<QLabel>(w, "lbl_myserial")->isHidden());
    };
    w.Form_Load();
    // Cleared so the tick checks run only while Form_Load is running.
    b.clock.onTick = {};

    // At least one tick fell inside the search, which proves the checks above actually ran.
    EXPECT_GT(probes, 0);
    EXPECT_FALSE(control<QWidget>(w, "frame_main")->isHidden());
    EXPECT_FALSE(MainWindowTestAccess::frameMenu(w).isHidden());
    // Start-up also hides the light frame that was left open before it.
    EXPECT_TRUE(light->isHidden());
}

TEST(FormLoadStartup, AMissingLastProjectIsToldOnceAndTheDefaultServes)
{
    OfflineStart b;
    // The last-project file names a folder that does not exist under reports.
    ASSERT_TRUE(writeBytes(b.folder.path("reports/pj_sn0.dat"), "p20240101_gone\r\n"));
    b.window.Form_Load();

    // Exactly one message, which names the missing project and the reports path written with
    // native separators.
    EXPECT_EQ(b.prompts.messages, QStringList{"Last project folder Not found!. setting default...\nThe last project "
                                              "\"p20240101_gone\" is no folder in " +
                                              QDir::toNativeSeparators(b.folder.path("reports")) + "."});
    // The project combo and the window state both fall back to default_project.
    EXPECT_EQ(control<QComboBox>(MainWindowTestAccess::frameProject(b.window), "cmb_project")->currentText(),
              "default_project");
    EXPECT_EQ(MainWindowTestAccess::state(b.window).projectName, "default_project");
}

// The simulated instrument behind COM1 with a unit folder of its own already
// there, so nothing is read from its flash.
struct OnlineStart : FirstStartBench {
    // A config_SN folder is made beforehand only for a serial number of 1 or more, so serial 0
    // starts without one.
    void start(int serialNumber, StageController controller, const std::function<void()>& whileLoading = {})
    {
        if (serialNumber >= 1) {
            ASSERT_TRUE(makeFolder(folder.path(QStringLiteral("config_SN") + QString::number(serialNumber))));
        }
        ASSERT_TRUE(startInstrument());
        sim->setSerialNumber(serialNumber);
        // The controller is captured by value and written into the simulator's stage state before
        // the window exists.
        sim->updateState([controller](InstrumentState& s) { s.stage.controller = controller; });
        // The window is built only after the simulator is configured, so Form_Load finds the
        // serial number and controller already set.
        window = std::make_unique<Frm_acquire>(
            AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot});
        // The optional callback runs on every clock tick during Form_Load and is removed right
        // after it.
        if (whileLoading)
            clock.onTick = whileLoading;
        window->Form_Load();
        clock.onTick = {};
    }
    // The temperature commands the instrument got, as letter, A and B.
    std::vector<std::array<int, 3>> temperatureCommands() const
    {
        // Keeps only the T commands, in the order received; the letter is stored as its int code,
        // so expected rows write 'T' as an int.
        std::vector<std::array<int, 3>> commands;
        for (const SimCommand& c : sim->receivedCommands())
            if (c.letter == 'T')
                commands.push_back({c.letter, c.a, c.b});
        return commands;
    }
    std::unique_ptr<Frm_acquire> window;
};

TEST(FormLoadStartup, OnlineTheSerialNumberSetsTheBandsThenTheFanIdlesAndOneReadingIsTaken)
{
    struct Case {
        int serialNumber;
        StageController controller;
        int generation;
        bool analog;
        int gain;
        int exposureUnit;
    };
    // Each row gives a serial number and the generation, controller kind, gain and exposure unit
    // it should produce. 49 and 50, and 56 and 57, sit on either side of a change, and 0 expects
    // the same values as 49.
    for (const Case& c : {Case{49, StageController::Analog, 1, true, 10, 20},
                          Case{50, StageController::Digital, 2, false, 15, 20},
                          Case{56, StageController::Digital, 2, false, 15, 20},
                          Case{57, StageController::Digital, 2, false, 20, 28},
                          Case{0, StageController::Analog, 1, true, 10, 20}}) {
        // Tags every failure inside the loop with the case's serial number.
        SCOPED_TRACE(c.serialNumber);
        // A fresh bench for each case, so simulator state, files and globals do not carry over
        // between cases.
        OnlineStart b;
        b.start(c.serialNumber, c.controller);
        Frm_acquire& w = *b.window;
        const QString sn = QString::number(c.serialNumber);

        EXPECT_EQ(control<QLineEdit>(w, "txt_status")->text(), "OK. Connected to VELDO SN" + sn);
        EXPECT_EQ(control<QLabel>(w, "lbl_myserial")->text(), "SN" + sn);
        EXPECT_EQ(control<QLabel>(w, "lbl_myserial")->font().pointSize(), 16);
        EXPECT_EQ(b.globals.serialNumber, c.serialNumber);
        EXPECT_EQ(b.globals.hardwareGeneration, c.generation);
        EXPECT_EQ(MainWindowTestAccess::linkState(w).analogController, c.analog);
        EXPECT_EQ(b.globals.defaultGain, c.gain);
        EXPECT_EQ(b.globals.exposureUnit, c.exposureUnit);
        EXPECT_EQ(b.sim->commandCount('F'), 0);
        // The stage as a stop leaves it (drive 1 off, fan 2 at 128, light 15 off), then a
        // target of 0 (sub-command 255) that only reads.
        EXPECT_EQ(b.temperatureCommands(),
                  (std::vector<std::array<int, 3>>{{'T', 1, 0}, {'T', 2, 128}, {'T', 15, 0}, {'T', 255, 0}}));
        // The simulator's fan ends at 128, the level sent by the stop sequence.
        EXPECT_EQ(b.sim->state().stage.fanLevel, 128);
        // The single reading returned a positive temperature.
        EXPECT_GT(MainWindowTestAccess::linkState(w).lastTemperature, 0);
        // Serial number 0 has no folders of its own.
        EXPECT_EQ(QFileInfo::exists(b.folder.path("reports/_internal_referenceSN" + sn)), c.serialNumber >= 1);
        EXPECT_EQ(QFileInfo::exists(b.folder.path("reports/_internal_blank_measurementSN" + sn)),
                  c.serialNumber >= 1);
        // The last-project file is written for every serial number, 0 included.
        EXPECT_TRUE(QFileInfo::exists(b.folder.path("reports/pj_sn" + sn + ".dat")));
    }
}

TEST(FormLoadStartup, InDummyModeTheFanAndTheReadingAreNotSent)
{
    OnlineStart b;
    // Dummy mode switched on while start-up lets the window's events run.
    b.start(57, StageController::Digital, [&] {
        // Turns dummy mode on at a tick once the serial label is visible, that is after the unit
        // has been identified, so the fan and reading commands that follow are not sent.
        if (b.window && !control<QLabel>(*b.window, "lbl_myserial")->isHidden())
            b.comm.setDummyMode(true);
    });
    EXPECT_EQ(control<QLineEdit>(*b.window, "txt_status")->text(), "OK. Connected to VELDO SN57");
    EXPECT_TRUE(b.comm.dummyMode());
    EXPECT_TRUE(b.temperatureCommands().empty());
    // With no T command sent, the simulator's fan stays at 0.
    EXPECT_EQ(b.sim->state().stage.fanLevel, 0);
}

} // namespace
