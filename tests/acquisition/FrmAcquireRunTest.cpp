// Runs started and stopped from the main window against the simulated
// instrument on the fake clock: the confirmation panel, the run's folder and
// files, the loop on Timer2, STOP, Cancel and the start checks.
#include "NoInstrument.h"
#include "MainWindowSimRig.h"
#include "core/DateStamp.h"
#include "plate/geometry/PlateFormat.h"
#include "plate/pictures/PlatePictureGeometry.h"
#include "projects/panels/frame_group.h"
#include "reporting/panels/Frm_report.h"
#include "support/Controls.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowParts.h"
#include "support/MainWindowTestAccess.h"
#include "support/Shots.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using FrmAcquireRun = MainWindowSimRig;

TEST_F(FrmAcquireRun, StartConfirmRunTwoScansAndStop)
{
    control<QLineEdit>(menu(), "txtlapse")->setText(QStringLiteral("4.9"));
    control<QPushButton>(menu(), "cmdPlay")->click();
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
    EXPECT_FALSE(confirm().isHidden());
    EXPECT_EQ(control<QLineEdit>(menu(), "txtlapse")->text(), "5");
    EXPECT_EQ(control<QLineEdit>(confirm(), "txt_pjname")->text(), "default_project");
    EXPECT_EQ(control<QLineEdit>(confirm(), "txt_acqname")->text(), "<Write Acquisition Name>");
    EXPECT_FALSE(control<QPushButton>(menu(), "cmdPlay")->isEnabled());
    EXPECT_FALSE(control<QComboBox>(menu(), "cmb_well")->isEnabled());
    EXPECT_TRUE(MainWindowTestAccess::frameGroup(*window).isHidden());
    EXPECT_FALSE(control<PictureBox>(*window, "Picact2")->isHidden());

    QLineEdit* acquisitionName = control<QLineEdit>(confirm(), "txt_acqname");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), acquisitionName->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(acquisitionName, &press);
    EXPECT_EQ(acquisitionName->text(), "");
    acquisitionName->setText(QStringLiteral("My Run#2"));
    const QString stamp = formatDateStamp(clock.now(), QStringLiteral("yyyymmdd_hhmmss"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(acquisitionName, &enter); // Enter confirms

    const QString expectedFolder = folder.path("reports/default_project/" + stamp + "my_run_2");
    EXPECT_EQ(QDir(MainWindowTestAccess::runFolder(*window)).absolutePath(), QDir(expectedFolder).absolutePath());
    EXPECT_TRUE(confirm().isHidden());
    EXPECT_EQ(control<QPushButton>(menu(), "cmdPlay")->text(), "STOP");
    EXPECT_TRUE(control<QPushButton>(menu(), "cmdPlay")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(menu(), "txtlapse")->isReadOnly());
    EXPECT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
    ASSERT_TRUE(control<QTimer>(*window, "Timer2")->isActive());
    EXPECT_EQ(fileLines(runFile("serial.dat")), (QStringList{"SN12", ""}));
    EXPECT_EQ(fileLines(runFile("subpj.dat")), (QStringList{"My Run#2", "acq_time=5", "plate_format=w6", ""}));
    for (const char* name : {"current_activity.txt", "adjusted_activity.txt", "current_temperature.txt",
                             "chgroup.dat", "blank_w6.dat", "factor_correction.txt", "light.csv"})
        EXPECT_TRUE(QFile::exists(runFile(name))) << name;

    // The lighting round set each camera's LED powers before the first frame.
    EXPECT_TRUE(QFile::exists(folder.path("config_SN12/ledpower.dat")));

    tickToScan(2);
    ASSERT_EQ(MainWindowTestAccess::runLoop(*window)->scanIndex(), 2);
    // Two scans of six wells after the two header lines.
    EXPECT_EQ(fileLines(runFile("current_activity.txt")).size(), 2 + 2 * 6 + 1);
    EXPECT_NE(control<QLineEdit>(*window, "txt_timepass")->text(), "00:00");
    window->resize(1280, 800);
    keepShot(*window, QStringLiteral("frm_acquire_run.png"));

    // The boxes are locked for the run: typing a time changes nothing of it.
    sim.resetCounts();
    control<QPushButton>(menu(), "cmdPlay")->click(); // STOP
    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
    EXPECT_EQ(control<QPushButton>(menu(), "cmdPlay")->text(), "Play");
    EXPECT_FALSE(control<QTimer>(*window, "Timer2")->isActive());
    EXPECT_FALSE(control<QLineEdit>(menu(), "txtlapse")->isReadOnly());
    EXPECT_TRUE(control<QComboBox>(menu(), "cmb_well")->isEnabled());
    EXPECT_FALSE(MainWindowTestAccess::frameGroup(*window).isHidden());
    EXPECT_TRUE(control<PictureBox>(*window, "Picact2")->isHidden());
    const auto commands = sim.receivedCommands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().letter, 'C');
    EXPECT_EQ(commands.back().a, 6); // no camera selected last
    EXPECT_EQ(sim.state().stage.fanLevel, 128);
    EXPECT_EQ(sim.state().stage.drive, 0);
    EXPECT_EQ(sim.state().stage.lightLevel, 0);
}

// Each well's value box on the plate picture (where the run prints its number), in pixels.
QList<QRect> wellValueBoxes(const PictureCanvas& plate, const QString& format)
{
    const PlateGrid grid = plateGrid(format);
    QList<QRect> boxes;
    for (int column = 0; column < grid.columns; ++column) {
        for (int row = 0; row < grid.rows; ++row) {
            const double x = cellLeft(column, grid), y = cellTop(row, grid);
            const double w = cellWidth(grid), h = cellHeight(grid);
            const QPointF from = plate.toPixel(x + 0.1 * w, y + 0.1 * h);
            const QPointF to = plate.toPixel(x + 0.85 * w, y + 0.85 * h);
            boxes << QRectF(from, to).toAlignedRect();
        }
    }
    return boxes;
}

bool holdsText(const QImage& image, const QRect& box)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(image.pixel(x, y)) < 64)
                return true;
    return false;
}

// After STOP every well keeps the number it showed last, whatever moment of
// its camera window the STOP came at: as a new scan began, after the window's
// first frame, or in the middle of its frames.
TEST_F(FrmAcquireRun, AfterStopEveryWellKeepsItsLastNumber)
{
    struct Case {
        const char* name;
        int frames; // of the window being measured when STOP comes
    };
    for (const Case& c : {Case{"a new scan", 0}, Case{"one frame", 1}, Case{"five frames", 5}}) {
        SCOPED_TRACE(c.name);
        control<QPushButton>(menu(), "cmdPlay")->click();
        control<QPushButton>(confirm(), "cmd_playacq")->click();
        ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
        tickToScan(1); // every window evaluated once: each well shows its number
        for (int ticks = 0; ticks < 200 && MainWindowTestAccess::runLoop(*window)->sampleCount() < c.frames; ++ticks) {
            clock.advance(200);
            fireTimer(*window, "Timer2");
        }
        ASSERT_EQ(MainWindowTestAccess::runLoop(*window)->sampleCount(), c.frames);
        const PictureCanvas& plate = control<PictureBox>(*window, "Picact")->canvas();
        const QImage during = plate.image();
        const QList<QRect> boxes = wellValueBoxes(plate, QStringLiteral("w6"));
        ASSERT_EQ(boxes.size(), 6);
        for (const QRect& box : boxes)
            ASSERT_TRUE(holdsText(during, box)) << "a number during the run";

        control<QPushButton>(menu(), "cmdPlay")->click(); // STOP
        ASSERT_EQ(control<QPushButton>(menu(), "cmdPlay")->text(), "Play");
        const QImage after = plate.image();
        for (qsizetype i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(after.copy(boxes[i]), during.copy(boxes[i])) << "well " << i;
    }
}

TEST_F(FrmAcquireRun, AFiveMinuteRunEndsInTheReportPanelWithNew)
{
    control<QLineEdit>(menu(), "txtlapse")->setText(QStringLiteral("5"));
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    ASSERT_TRUE(control<QTimer>(*window, "Timer2")->isActive());
    tickToScan(1000); // until the loop ends the run itself
    EXPECT_FALSE(control<QTimer>(*window, "Timer2")->isActive());
    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
    EXPECT_EQ(control<QPushButton>(menu(), "cmdPlay")->text(), "New");
    EXPECT_TRUE(control<QComboBox>(menu(), "cmb_well")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(menu(), "txtlapse")->isReadOnly());
    EXPECT_FALSE(MainWindowTestAccess::reportPanel(*window).isHidden()); // the run's report is offered
    EXPECT_GE(MainWindowTestAccess::runLoop(*window)->elapsedSeconds(), 5 * 60);
    EXPECT_EQ(sim.receivedCommands().back().a, 6); // the stage off and no camera at the end

    // "New" takes the panel back for the next run.
    control<QPushButton>(menu(), "cmdPlay")->click();
    EXPECT_EQ(control<QPushButton>(menu(), "cmdPlay")->text(), "Play");
}

// The run folder's copy of the internal-reference factors cannot be written:
// the box says which file and why, and the run records with the factors it loaded.
TEST_F(FrmAcquireRun, AFactorFileThatCannotBeWrittenIsSaidAndTheRunGoesOn)
{
    control<QPushButton>(menu(), "cmdPlay")->click();
    // The placeholder name leaves the run folder named by its stamp alone.
    const QString runFolder =
        folder.path("reports/default_project/" + formatDateStamp(clock.now(), QStringLiteral("yyyymmdd_hhmmss")));
    const QString factorFile = runFolder + "/factor_correction.txt";
    ASSERT_TRUE(QDir().mkpath(factorFile)); // a folder in the file's way
    control<QPushButton>(confirm(), "cmd_playacq")->click();

    EXPECT_EQ(prompts.messages, QStringList{factorFile + " could not be written: a folder of that name is in the way. "
                                                         "The run's reports compute its internal-reference factors again."});
    prompts.messages.clear();
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
    EXPECT_EQ(QDir(MainWindowTestAccess::runFolder(*window)).absolutePath(), QDir(runFolder).absolutePath());
    tickToScan(1);
    ASSERT_EQ(MainWindowTestAccess::runLoop(*window)->scanIndex(), 1);
    EXPECT_EQ(fileLines(runFile("current_activity.txt")).size(), 2 + 6 + 1); // one scan of six wells
    EXPECT_TRUE(QFileInfo(factorFile).isDir());
}

TEST_F(FrmAcquireRun, StartChecksRefuseANewRunButNeverAStop)
{
    struct Case {
        const char* lapse;
        const char* format;
        bool portOpen;
        bool ledxy;
        const char* message;
    };
    const Case cases[] = {
        {"1", "w6", true, true, "invalid acquisition time"},
        {"30", "w96u", true, true, "Microplate format error"},
        {"30", "w6", false, true, "COMPORT not found. Plug the equipment and restart the software"},
        {"30", "w6", true, false, "Light Calibration Needed before run!!"},
    };
    for (const Case& c : cases) {
        prompts.messages.clear();
        control<QLineEdit>(menu(), "txtlapse")->setText(QLatin1String(c.lapse));
        control<QComboBox>(menu(), "cmb_well")->setEditText(QLatin1String(c.format));
        c.portOpen ? comm.usePort(comm.commPort()) : comm.markPortClosed();
        if (!c.ledxy)
            QFile::remove(folder.path("config_SN12/ledxy.dat"));
        control<QPushButton>(menu(), "cmdPlay")->click();
        EXPECT_EQ(prompts.messages, QStringList{QLatin1String(c.message)}) << c.message;
        EXPECT_TRUE(confirm().isHidden()) << c.message;
    }

    // A run on; its ledxy.dat and time box gone bad: STOP still stops it.
    comm.usePort(comm.commPort());
    ASSERT_TRUE(writeBytes(folder.path("config_SN12/ledxy.dat"), "0,10,10\r\n"));
    control<QLineEdit>(menu(), "txtlapse")->setText(QStringLiteral("30"));
    control<QComboBox>(menu(), "cmb_well")->setEditText(QStringLiteral("w6"));
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
    QFile::remove(folder.path("config_SN12/ledxy.dat"));
    prompts.messages.clear();
    control<QPushButton>(menu(), "cmdPlay")->click();
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
    EXPECT_EQ(control<QPushButton>(menu(), "cmdPlay")->text(), "Play");
}

TEST_F(FrmAcquireRun, CancelClosesThePanelAndSwitchesTheStageOff)
{
    control<QPushButton>(menu(), "cmdPlay")->click();
    ASSERT_FALSE(confirm().isHidden());
    sim.resetCounts();
    control<QPushButton>(confirm(), "cmd_cancelacq")->click();
    EXPECT_TRUE(confirm().isHidden());
    EXPECT_EQ(control<QLineEdit>(confirm(), "txt_acqname")->text(), "<Write Acquisition Name>");
    EXPECT_TRUE(control<QPushButton>(menu(), "cmdPlay")->isEnabled());
    EXPECT_TRUE(control<QComboBox>(menu(), "cmb_well")->isEnabled());
    EXPECT_FALSE(MainWindowTestAccess::frameGroup(*window).isHidden());
    EXPECT_TRUE(control<PictureBox>(*window, "Picact2")->isHidden());
    EXPECT_EQ(sim.state().stage.fanLevel, 128);
    EXPECT_EQ(sim.receivedCommands().back().a, 6);
    EXPECT_TRUE(QDir(folder.path("reports/default_project")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(FrmAcquireRun, AMandatoryReferenceIsAskedForBeforeAnythingIsMade)
{
    useUnlistedFormat("w48"); // its runs need a reference run, and the instrument has none yet
    control<QPushButton>(menu(), "cmdPlay")->click();
    EXPECT_EQ(prompts.messages, QStringList{"Internal Reference (homogeneous plate) is mandatory for this plate format"});
    EXPECT_TRUE(control<QCheckBox>(confirm(), "chk_internalref")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(confirm(), "chk_internalref")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(confirm(), "txt_pjname")->text(), "_internal_referenceSN12");
    EXPECT_EQ(control<QLineEdit>(confirm(), "txt_acqname")->text(), "w48_reference");
    EXPECT_TRUE(control<QLineEdit>(confirm(), "txt_pjname")->isReadOnly());

    const QDir reference(folder.path("reports/_internal_referenceSN12"));
    const QStringList before = reference.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    prompts.answers = {PromptAnswer::No};
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    EXPECT_EQ(prompts.questions, QStringList{"Proceed to measure internal Reference(homogeneus plate)?"});
    EXPECT_FALSE(confirm().isHidden()); // the panel stays open
    EXPECT_EQ(reference.entryList(QDir::Dirs | QDir::NoDotAndDotDot), before); // no run folder made
    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
}

TEST_F(FrmAcquireRun, ATypedTimeAboveTheLimitIsBroughtBackWithItsMessage)
{
    control<QLineEdit>(menu(), "txtlapse")->setText(QStringLiteral("32001"));
    EXPECT_EQ(prompts.messages, QStringList{"Maximum time limited to 32000 minutes"});
    EXPECT_EQ(control<QLineEdit>(menu(), "txtlapse")->text(), "32000");
}

// A format typed into cmb_well and confirmed with Enter is chosen as a picked
// one is; a code the list does not offer is refused by name, even one with its
// tables in place, and the box gives way to the format in force, which Start
// then runs. Start pressed with such a code still in the box starts nothing.
TEST_F(FrmAcquireRun, ATypedFormatIsChosenAsAPickedOneOrRefusedByName)
{
    window->show();
    QComboBox* format = control<QComboBox>(menu(), "cmb_well");
    const auto typeIn = [format](const char* text) {
        format->lineEdit()->selectAll();
        QTest::keyClicks(format->lineEdit(), QString::fromLatin1(text));
    };
    const auto type = [&](const char* text) {
        typeIn(text);
        QTest::keyClick(format->lineEdit(), Qt::Key_Return);
    };
    prompts.answers = {PromptAnswer::Yes};
    type("w24");
    EXPECT_EQ(prompts.questions, QStringList{"Change Plate to w24?"});
    prompts.questions.clear();
    EXPECT_EQ(MainWindowTestAccess::state(*window).plateFormat, "w24");
    EXPECT_EQ(control<QLabel>(menu(), "label_blank")->text(), "Using blank [w24]:");

    // A format with its tables in place, but no entry of this list.
    for (const char* table : {"config/%1_spc.dat", "config_SN12/%1_col.dat", "config_SN12/%1_row.dat"})
        ASSERT_TRUE(QFile::copy(folder.path(QString::fromLatin1(table).arg("w24")),
                                folder.path(QString::fromLatin1(table).arg("w96f"))));
    type("w96f");
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(prompts.messages.list(), QStringList{"The plate format w96f is not in the list: the plate stays w24."});
    prompts.messages.clear();
    EXPECT_EQ(format->currentText(), "w24");
    EXPECT_EQ(MainWindowTestAccess::state(*window).plateFormat, "w24");
    type(""); // an emptied box gives way without a word
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(format->currentText(), "w24");

    // Typed and not yet taken, then Start: refused by name, nothing opened or made.
    const QDir project(folder.path("reports/default_project"));
    const QStringList runsBefore = project.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    typeIn("w96f");
    control<QPushButton>(menu(), "cmdPlay")->click();
    EXPECT_EQ(prompts.messages.list(), QStringList{"The plate format w96f is not in the list: the plate stays w24."});
    prompts.messages.clear();
    EXPECT_TRUE(confirm().isHidden());
    EXPECT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Idle));
    EXPECT_EQ(project.entryList(QDir::Dirs | QDir::NoDotAndDotDot), runsBefore);
    QTest::keyClick(format->lineEdit(), Qt::Key_Return); // taken now: refused again, the box back on w24
    EXPECT_EQ(prompts.messages.list(), QStringList{"The plate format w96f is not in the list: the plate stays w24."});
    prompts.messages.clear();

    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
    EXPECT_EQ(fileLines(runFile("subpj.dat")).value(2), "plate_format=w24");
}

// Arrows and the wheel step through the format list without a question at
// each step: the format stepped to is asked for once, on Return or as the
// focus leaves the box, and No puts the box back on the format in force.
TEST_F(FrmAcquireRun, SteppingThroughTheFormatsAsksOnceTheChoiceIsMade)
{
    // A fourth format with its tables, then every format with a table listed.
    for (const char* table : {"config/%1_spc.dat", "config_SN12/%1_col.dat", "config_SN12/%1_row.dat"})
        ASSERT_TRUE(QFile::copy(folder.path(QString::fromLatin1(table).arg("w24")),
                                folder.path(QString::fromLatin1(table).arg("w96f"))));
    listEveryFormat(*window, prompts);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QComboBox* format = control<QComboBox>(menu(), "cmb_well");
    ASSERT_GE(format->count(), 4);
    ASSERT_EQ(format->currentText(), "w6");
    const int w6 = format->currentIndex();
    format->setFocus();

    // Two entries on and one back: nothing asked until Return.
    const bool down = w6 + 2 < format->count();
    const Qt::Key on = down ? Qt::Key_Down : Qt::Key_Up;
    for (const Qt::Key key : {on, on, down ? Qt::Key_Up : Qt::Key_Down})
        QTest::keyClick(format, key);
    const QString steppedTo = format->itemText(w6 + (down ? 1 : -1));
    EXPECT_EQ(format->currentText(), steppedTo);
    EXPECT_TRUE(prompts.questions.isEmpty()) << prompts.questions.join('|').toStdString();
    EXPECT_EQ(MainWindowTestAccess::state(*window).plateFormat, "w6");
    prompts.answers = {PromptAnswer::Yes};
    QTest::keyClick(format, Qt::Key_Return);
    EXPECT_EQ(prompts.questions, QStringList{"Change Plate to " + steppedTo + "?"});
    prompts.questions.clear();
    EXPECT_EQ(MainWindowTestAccess::state(*window).plateFormat, steppedTo);

    // The wheel back a step, then the focus leaving: one question, No, the box back.
    QWheelEvent wheel(QPointF(5, 5), format->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, down ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(format, &wheel);
    EXPECT_EQ(format->currentText(), format->itemText(w6));
    EXPECT_TRUE(prompts.questions.isEmpty()) << prompts.questions.join('|').toStdString();
    prompts.answers = {PromptAnswer::No};
    control<QLineEdit>(menu(), "txtlapse")->setFocus();
    EXPECT_EQ(prompts.questions, QStringList{"Change Plate to " + format->itemText(w6) + "?"});
    prompts.questions.clear();
    EXPECT_EQ(MainWindowTestAccess::state(*window).plateFormat, steppedTo);
    EXPECT_EQ(format->currentText(), steppedTo);

    // A pick from the open list is chosen at once, as before.
    prompts.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(chooseInFormatBox(*window, QStringLiteral("w6")));
    EXPECT_EQ(prompts.questions, QStringList{"Change Plate to w6?"});
    prompts.questions.clear();
}

// A typed lapse that Start or the limit brings back is the lapse the window
// keeps: the next format choice shows it, not what was typed.
TEST_F(FrmAcquireRun, ALapseBroughtBackIsTheOneTheNextFormatShows)
{
    struct Case {
        const char* typed;
        bool start; // Start clicked, then the confirmation cancelled
        const char* shown;
        QStringList messages;
    };
    const Case cases[] = {
        {"4.9", true, "5", {}},
        {"32001", false, "32000", {"Maximum time limited to 32000 minutes"}},
    };
    window->show();
    QLineEdit* lapse = control<QLineEdit>(menu(), "txtlapse");
    QString format = QStringLiteral("w6");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        lapse->selectAll();
        QTest::keyClicks(lapse, QString::fromLatin1(c.typed));
        if (c.start) {
            control<QPushButton>(menu(), "cmdPlay")->click();
            control<QPushButton>(confirm(), "cmd_cancelacq")->click();
        }
        EXPECT_EQ(lapse->text(), c.shown);
        EXPECT_EQ(prompts.messages, c.messages);
        prompts.messages.clear();

        format = format == QLatin1String("w6") ? QStringLiteral("w24") : QStringLiteral("w6");
        useFormat(format);
        EXPECT_EQ(lapse->text(), c.shown);
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(" | ").toStdString();
    }
}

// A pulse the run had switched on is over once STOP has switched the light
// off: ticking the Temperature box later, which starts Timer3, leaves the light
// off, and the LightPulse button starts a new pulse at once.
TEST_F(FrmAcquireRun, APulseStoppedWithTheRunStaysOff)
{
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    tickToScan(1); // the run's time has begun
    control<QLineEdit>(*window, "txt_pulseon")->setText(QStringLiteral("10"));
    control<QLineEdit>(*window, "txt_power")->setText(QStringLiteral("3"));
    control<QPushButton>(*window, "cmd_light")->click(); // on from the next window evaluation
    tickToScan(2);
    ASSERT_EQ(sim.state().stage.lightLevel, 5); // 8 - power

    control<QPushButton>(menu(), "cmdPlay")->click(); // STOP
    EXPECT_EQ(sim.state().stage.lightLevel, 0);
    EXPECT_EQ(control<QCheckBox>(*window, "Chk_lenabled")->text(), "Pulse");

    prompts.answers = {PromptAnswer::Yes};
    control<QCheckBox>(menu(), "chk_temp")->click();
    ASSERT_EQ(prompts.questions.size(), 1);
    prompts.questions.clear();
    for (int second = 1; second <= 3; ++second) {
        clock.advance(1000);
        fireTimer(*window, "Timer3");
    }
    EXPECT_EQ(sim.state().stage.lightLevel, 0);

    control<QPushButton>(*window, "cmd_light")->click();
    EXPECT_EQ(sim.state().stage.lightLevel, 5) << "a new pulse, not the end of the stopped one";
    EXPECT_EQ(control<QCheckBox>(*window, "Chk_lenabled")->text(), "600");
}

// The "SaveRawData" tick reaches a run going on by its signal: from the next
// evaluation on, each window's last read is appended with its scan and time.
TEST_F(FrmAcquireRun, SaveRawDataTickedDuringARunAppendsFromTheNextEvaluationOn)
{
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    tickToScan(1);
    const auto rawScanLines = [this] {
        int count = 0;
        const QDir run(MainWindowTestAccess::runFolder(*window));
        for (const QString& name : run.entryList({QStringLiteral("lastread*.csv")}, QDir::Files))
            count += int(fileLines(run.filePath(name)).filter(QRegularExpression(QStringLiteral("^scan,"))).size());
        return count;
    };
    ASSERT_EQ(rawScanLines(), 0) << "written over, without the raw data's lines";
    window->findChild<QAction*>(QStringLiteral("chk_saveraw"))->trigger();
    EXPECT_EQ(rawScanLines(), 0) << "nothing before the next evaluation";
    tickToScan(2);
    EXPECT_GT(rawScanLines(), 0);
    control<QPushButton>(menu(), "cmdPlay")->click(); // STOP
}

TEST_F(FrmAcquireRun, NewAfterARunResetsThePanelAndLeavesPlay)
{
    // A run has ended by itself: its phase is done and the button says so.
    control<QLineEdit>(menu(), "txtlapse")->setText(QStringLiteral("5"));
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    tickToScan(1000);
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Done));
    ASSERT_EQ(control<QPushButton>(menu(), "cmdPlay")->text(), "New");
    control<QPushButton>(menu(), "cmdPlay")->click();
    EXPECT_EQ(control<QPushButton>(menu(), "cmdPlay")->text(), "Play");
    EXPECT_TRUE(confirm().isHidden());
    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

} // namespace

namespace {

TEST_F(FrmAcquireRun, AW24RunGoesThroughItsLightingRoundAndRecords)
{
    useFormat("w24");
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
    ASSERT_TRUE(control<QTimer>(*window, "Timer2")->isActive());
    // Every camera's powers balanced and saved before the first frame.
    const QStringList powers = fileLines(folder.path("config_SN12/ledpower.dat"));
    EXPECT_GT(powers.size(), 2);
    tickToScan(1);
    ASSERT_EQ(MainWindowTestAccess::runLoop(*window)->scanIndex(), 1);
    EXPECT_EQ(fileLines(runFile("current_activity.txt")).size(), 2 + 24 + 1);
    control<QPushButton>(menu(), "cmdPlay")->click();
    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
}

TEST_F(FrmAcquireRun, AStopDuringTheLightingRoundLeavesTheRunTimerOff)
{
    control<QPushButton>(menu(), "cmdPlay")->click();
    // STOP clicked while the round waits for the instrument.
    int waits = 0;
    clock.onTick = [&] {
        if (++waits == 20)
            control<QPushButton>(menu(), "cmdPlay")->click();
    };
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    clock.onTick = nullptr;
    EXPECT_GE(waits, 20);
    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
    EXPECT_FALSE(control<QTimer>(*window, "Timer2")->isActive());
    EXPECT_EQ(MainWindowTestAccess::runLoop(*window), nullptr);
}

TEST_F(FrmAcquireRun, AFormatWithoutCameraTablesStopsTheRunItCouldNotSetUp)
{
    useUnlistedFormat("p35"); // no column or row tables in the unit folder
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    // It says which tables are missing.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith("Configuration error\n")) << prompts.messages[0].toStdString();
    EXPECT_TRUE(prompts.messages[0].contains("p35_col.dat is missing.")) << prompts.messages[0].toStdString();
    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
    EXPECT_EQ(control<QPushButton>(menu(), "cmdPlay")->text(), "Play");
    EXPECT_FALSE(control<QTimer>(*window, "Timer2")->isActive());
    EXPECT_TRUE(control<QComboBox>(menu(), "cmb_well")->isEnabled());
}

// Dummy mode without any serial module: the run makes its own frames.
// A main window without an instrument.
struct FrmAcquireDummyRun : ::testing::Test, MainWindowParts {};

TEST_F(FrmAcquireDummyRun, RunsAScanAndStopsWithoutAnInstrument)
{
    ASSERT_TRUE(copyFormatFixtures("w6", folder.path("config"), folder.path("config")));
    ASSERT_TRUE(writeBytes(folder.path("config/ledxy.dat"), "0,10,10\r\n"));
    Frm_acquire window(context());
    loadOffline(window, prompts);
    ASSERT_EQ(control<QComboBox>(window, "cmb_well")->currentText(), "w6");
    comm.setDummyMode(true); // after start-up, which found no port

    control<QPushButton>(window, "cmdPlay")->click();
    control<QPushButton>(window, "cmd_playacq")->click();
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
    ASSERT_TRUE(control<QTimer>(window, "Timer2")->isActive());
    for (int ticks = 0; ticks < 2000 && control<QTimer>(window, "Timer2")->isActive() &&
                        MainWindowTestAccess::runLoop(window)->scanIndex() < 1;
         ++ticks) {
        clock.advance(200);
        fireTimer(window, "Timer2");
    }
    EXPECT_EQ(MainWindowTestAccess::runLoop(window)->scanIndex(), 1);
    EXPECT_EQ(fileLines(QDir(MainWindowTestAccess::runFolder(window)).filePath("current_activity.txt")).size(), 2 + 6 + 1);
    control<QPushButton>(window, "cmdPlay")->click();
    EXPECT_FALSE(MainWindowTestAccess::phase(window).holdsWindow());
    EXPECT_FALSE(control<QTimer>(window, "Timer2")->isActive());
}

} // namespace
