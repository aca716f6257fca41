// Tab walked with key events, as a keyboard user walks it: every window in
// reading order, top to bottom and column by column, an open confirmation
// or calibration panel keeping Tab among its own controls until it closes,
// and a run started and stopped by keys alone.
#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"
#include "core/FactoryPassword.h"
#include "support/Shots.h"
#include "support/KeyWalk.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

std::string joined(const QStringList& names) { return names.join(QLatin1Char(' ')).toStdString(); }

class KeyboardTab : public ProgramRunRig {
protected:
    void activate(QWidget& w) { ASSERT_TRUE(activateWindow(w)); }
};

// The controls Tab may reach in `root` now: shown, enabled, taking Tab.
QStringList tabStops(const QWidget& root)
{
    QStringList stops;
    for (QWidget* w : root.findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(w->parentWidget()) || !w->isVisible() || !w->isEnabled() ||
            (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->inherits("QScrollArea") || w->inherits("QMenu") ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Of a set of options Tab stops at the chosen one.
        if (auto* option = qobject_cast<QRadioButton*>(w); option && !option->isChecked())
            continue;
        stops << w->objectName();
    }
    stops.sort();
    return stops;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

TEST_F(KeyboardTab, TheMainWindowIsWalkedTopToBottomColumnByColumn)
{
    program->start();
    activate(window());
    control<QWidget>(window(), "txt_status").setFocus();
    // The status strip, the project and group column, the plate, the command column.
    const QStringList order{"txt_timepass", "cmd_renpj", "cmd_loadpj", "cmb_project", "combogrup", "Cmd_clear",
                            "cmd_goset",    "cmd_load_recording", "Picact", "txtlapse", "cmb_well", "chk_temp",
                            "txttemp",      "lbl_blanktime", "cmd_blank", "cmdPlay", "cmdreport", "txt_status"};
    EXPECT_EQ(joined(walk(int(order.size()))), joined(order));
    // Shift+Tab walks it back.
    QStringList back = order;
    std::reverse(back.begin(), back.end());
    back.removeFirst();
    back << "txt_status";
    EXPECT_EQ(joined(walk(int(back.size()), Qt::ShiftModifier)), joined(back));
}

TEST_F(KeyboardTab, TheConfirmationKeepsTabAmongItsControlsUntilItCloses)
{
    program->start();
    activate(window());
    QWidget& start = control<QWidget>(window(), "cmdPlay");
    start.setFocus();
    QTest::keyClick(&start, Qt::Key_Space);
    QWidget& confirmation = control<QWidget>(window(), "frm_confirmacq");
    ASSERT_TRUE(confirmation.isVisible());
    EXPECT_EQ(focusName(), "txt_acqname") << "the panel takes the focus as it opens";
    const QStringList cycle{"cmd_cancelacq", "cmd_playacq", "txt_pjname", "txt_acqname"};
    EXPECT_EQ(joined(walk(8)), joined(cycle + cycle));
    EXPECT_EQ(joined(walk(2, Qt::ShiftModifier)), "txt_pjname cmd_playacq");
    walk(1, Qt::ShiftModifier);

    // "Cancel" by the keyboard closes it and hands the focus back to Start;
    // Tab goes on over the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_FALSE(confirmation.isVisible());
    EXPECT_EQ(focusName().toStdString(), "cmdPlay");
    EXPECT_EQ(joined(walk(2)), "cmdreport txt_status");
}

// The calibration panels and the flash panel take the focus as they open and
// keep Tab among their own controls.
TEST_F(KeyboardTab, CalibrationPanelsKeepTabAmongTheirControls)
{
    program->start();
    activate(window());
    struct Panel {
        const char* name;
        std::function<void()> open;
    };
    const Panel panels[] = {
        {"frameblank", [this] { control<QPushButton>(window(), "cmd_blank").click(); }},
        {"frmtempcal", [this] { control<QAction>(window(), "mncalibratetemp").trigger(); }},
        {"frame_flash",
         [this] {
             prompts.inputs = {QStringLiteral("Tulip5082")};
             control<QAction>(window(), "mnfactory_param").trigger();
         }},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        control<QWidget>(window(), "txt_status").setFocus();
        p.open();
        QWidget& panel = control<QWidget>(window(), p.name);
        ASSERT_TRUE(panel.isVisible());
        ASSERT_TRUE(panel.isAncestorOf(QApplication::focusWidget())) << focusName().toStdString();
        const QStringList stops = tabStops(panel);
        ASSERT_GE(stops.size(), 2);
        const QStringList forth = walk(int(stops.size()));
        EXPECT_EQ(joined(sorted(forth)), joined(stops)) << joined(forth);
        const QStringList back = walk(int(stops.size()), Qt::ShiftModifier);
        EXPECT_EQ(joined(sorted(back)), joined(stops)) << joined(back);
        panel.hide();
    }
}

// The report panel, opened by keys after a run: it takes the focus, Tab and
// Shift+Tab go round its own controls, its "X" among them, for as long as it
// is open; its title names the run it reports; Space on "X" closes it and
// hands the focus back to "Report".
TEST_F(KeyboardTab, TheReportPanelKeepsTabAmongItsControlsItsXAmongThem)
{
    startProgram();
    activate(window());
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("tabbed"));
    tickRun(1);
    control<QPushButton>(window(), "cmdPlay").click(); // STOP
    QWidget& report = control<QWidget>(window(), "cmdreport");
    report.setFocus();
    QTest::keyClick(&report, Qt::Key_Space);
    QWidget& panel = control<QWidget>(window(), "Frm_report");
    ASSERT_TRUE(panel.isVisible());
    ASSERT_TRUE(panel.isAncestorOf(QApplication::focusWidget())) << focusName().toStdString();
    EXPECT_EQ(control<QLabel>(panel, "Label40").text(), QStringLiteral("Report: ") + QDir(runFolder()).dirName());

    const QStringList stops = tabStops(panel);
    ASSERT_TRUE(stops.contains("Cmd_closereport")) << joined(stops);
    // Twice round, each way: every stop of the panel, and nothing beside it.
    const QStringList forth = walk(int(2 * stops.size()));
    EXPECT_EQ(joined(sorted(forth.mid(0, stops.size()))), joined(stops)) << joined(forth);
    EXPECT_EQ(forth.mid(stops.size()), forth.mid(0, stops.size())) << joined(forth);
    const QStringList back = walk(int(stops.size()), Qt::ShiftModifier);
    EXPECT_EQ(joined(sorted(back)), joined(stops)) << joined(back);

    ASSERT_TRUE(tabTo(QStringLiteral("Cmd_closereport"), int(stops.size())));
    press(Qt::Key_Space);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(focusName().toStdString(), "cmdreport");
}

// A panel the main window shows over its controls, closed by Escape as its
// Cancel closes it: the focus goes to Start, or back to where the user was
// (the blank panel to "Read Blank", the temperature calibration to the box
// its menu was opened over), a round of Tab reaches the window's controls on
// screen and none of the panel's, and a key on the panel's hidden button
// starts nothing.
TEST_F(KeyboardTab, EscapeClosesEachPanelAsItsCancelAndHandsTheFocusOn)
{
    startProgram();
    activate(window());
    window().resize(1024, 768);
    struct Panel {
        const char* name;
        std::function<void()> open;
        std::vector<PromptAnswer> escapeAnswers; // what closing by Escape asks
        const char* hiddenButton;                // what the panel's keys reached before it hid
        const char* focusAfter;
    };
    const auto pressOn = [this](const char* name) {
        QWidget& button = control<QWidget>(window(), name);
        button.setFocus();
        ASSERT_EQ(focusName().toStdString(), name);
        QTest::keyClick(&button, Qt::Key_Space);
    };
    const Panel panels[] = {
        {"frm_confirmacq", [&] { pressOn("cmdPlay"); }, {}, "cmd_playacq", "cmdPlay"},
        {"frameblank", [&] { pressOn("cmd_blank"); }, {}, "cmd_okblank", "cmd_blank"},
        {"frmtempcal",
         [this] {
             control<QWidget>(window(), "txtlapse").setFocus();
             control<QAction>(window(), "mncalibratetemp").trigger();
         },
         {PromptAnswer::Yes}, "cmd_canceltemp", "txtlapse"},
    };
    const QDir reports(folder.path(QStringLiteral("reports")));
    const QStringList projectsBefore = reports.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        p.open();
        QWidget& panel = control<QWidget>(window(), p.name);
        ASSERT_TRUE(panel.isVisible());
        ASSERT_TRUE(panel.isAncestorOf(QApplication::focusWidget())) << focusName().toStdString();
        keepShot(window(), QStringLiteral("keys_%1_open.png").arg(QLatin1String(p.name)));

        prompts.answers.insert(prompts.answers.end(), p.escapeAnswers.begin(), p.escapeAnswers.end());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(panel.isVisible());
        EXPECT_TRUE(prompts.answers.empty()) << "Escape asks what Cancel asks";
        EXPECT_EQ(focusName().toStdString(), p.focusAfter);
        keepShot(window(), QStringLiteral("keys_%1_closed.png").arg(QLatin1String(p.name)));

        const QStringList stops = tabStops(window());
        const QStringList round = walk(int(stops.size()));
        EXPECT_EQ(joined(sorted(round)), joined(stops)) << joined(round);
        for (const QString& name : round)
            EXPECT_FALSE(panel.isAncestorOf(&control<QWidget>(window(), name.toUtf8().constData())))
                << name.toStdString();

        // A key on the hidden button, however it got there: nothing starts, nothing is asked.
        QTest::keyClick(&control<QWidget>(window(), p.hiddenButton), Qt::Key_Space);
        EXPECT_FALSE(panel.isVisible());
        EXPECT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Idle));
        EXPECT_FALSE(MainWindowTestAccess::blankRun(window()));
        EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
        EXPECT_EQ(reports.entryList(QDir::Dirs | QDir::NoDotAndDotDot), projectsBefore);
        EXPECT_EQ(QDir(folder.path(QStringLiteral("reports/default_project")))
                      .entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{});
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
}

// Each panel over the main window, closed by Space on its own button, hands
// the focus to the window's command that comes next: the report panel to
// Report, the others to Start; those opened amid any control give it back
// where the user was: the blank panel to "Read Blank", the temperature
// calibration and the flash panel to the control their menu was opened over.
TEST_F(KeyboardTab, APanelClosedByItsButtonHandsTheFocusToTheWindowsNextCommand)
{
    startProgram();
    activate(window());
    struct Panel {
        const char* name;
        std::function<void()> open;
        const char* close;
        std::vector<PromptAnswer> closeAnswers;
        const char* focusAfter;
    };
    const auto pressOn = [this](const char* name) {
        QWidget& button = control<QWidget>(window(), name);
        button.setFocus();
        QTest::keyClick(&button, Qt::Key_Space);
    };
    const Panel panels[] = {
        {"Frm_report", [&] { pressOn("cmdreport"); }, "Cmd_closereport", {}, "cmdreport"},
        {"frm_confirmacq", [&] { pressOn("cmdPlay"); }, "cmd_cancelacq", {}, "cmdPlay"},
        {"frameblank", [&] { pressOn("cmd_blank"); }, "cmd_cancelblank", {}, "cmd_blank"},
        {"frmtempcal",
         [this] {
             control<QWidget>(window(), "txtlapse").setFocus();
             control<QAction>(window(), "mncalibratetemp").trigger();
         },
         "cmd_canceltemp", {PromptAnswer::Yes}, "txtlapse"},
        {"Frame_select", [this] { control<QAction>(window(), "mn_pixelsets").trigger(); }, "cmd_close_frame2", {},
         "cmdPlay"},
        {"frame_flash",
         [this] {
             prompts.inputs.push_back(kFactoryPassword);
             control<QAction>(window(), "mnfactory_param").trigger();
         },
         "cmd_closeflashmenu", {}, "cmdPlay"},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        p.open();
        QWidget& panel = control<QWidget>(window(), p.name);
        ASSERT_TRUE(panel.isVisible());
        QWidget& close = control<QWidget>(panel, p.close);
        close.setFocus();
        prompts.answers.insert(prompts.answers.end(), p.closeAnswers.begin(), p.closeAnswers.end());
        QTest::keyClick(&close, Qt::Key_Space);
        EXPECT_FALSE(panel.isVisible());
        EXPECT_TRUE(prompts.answers.empty());
        EXPECT_EQ(focusName().toStdString(), p.focusAfter);
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
}

// The run by keys alone: Tab to Start, Space, a name, Tab Tab and Space on
// PLAY. The panel hands the focus to STOP; Tab reaches Report and never the
// panel's hidden controls; a PLAY pressed again while the run goes on is
// refused with the run's name; Space on STOP stops it: one run folder, and
// the program goes on.
TEST_F(KeyboardTab, ARunStartedAndStoppedByKeysIsOneRunAndASecondPlayIsRefused)
{
    startProgram();
    activate(window());
    window().resize(1024, 768);
    control<QWidget>(window(), "txt_status").setFocus();
    for (int presses = 0; presses < 30 && focusName() != "cmdPlay"; ++presses)
        walk(1);
    ASSERT_EQ(focusName().toStdString(), "cmdPlay");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QWidget& confirmation = control<QWidget>(window(), "frm_confirmacq");
    ASSERT_TRUE(confirmation.isVisible());
    ASSERT_EQ(focusName().toStdString(), "txt_acqname");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bykeys"));
    ASSERT_EQ(joined(walk(2)), "cmd_cancelacq cmd_playacq");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    QPushButton& start = control<QPushButton>(window(), "cmdPlay");
    ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << status().toStdString();
    EXPECT_FALSE(confirmation.isVisible());
    EXPECT_EQ(start.text(), "STOP");
    EXPECT_EQ(focusName().toStdString(), "cmdPlay") << "the closed panel hands the focus to STOP";
    keepShot(window(), QStringLiteral("keys_run_by_keys.png"));
    const QDir project(folder.path(QStringLiteral("reports/default_project")));
    const QStringList runs = project.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs.first().endsWith(QStringLiteral("bykeys"))) << runs.first().toStdString();

    // A round of Tab over the running window comes back to STOP.
    const QStringList stops = tabStops(window());
    const QStringList round = walk(int(stops.size()));
    EXPECT_EQ(joined(sorted(round)), joined(stops)) << joined(round);
    EXPECT_TRUE(round.contains(QStringLiteral("cmdreport"))) << joined(round);
    for (const QString& name : round)
        EXPECT_FALSE(confirmation.isAncestorOf(&control<QWidget>(window(), name.toUtf8().constData())))
            << name.toStdString();
    ASSERT_EQ(focusName().toStdString(), "cmdPlay");

    // PLAY again, by a key on the hidden button and by Return in the hidden name box.
    tickRun(1);
    QTest::keyClick(&control<QWidget>(window(), "cmd_playacq"), Qt::Key_Space);
    QTest::keyClick(&control<QWidget>(window(), "txt_acqname"), Qt::Key_Return);
    EXPECT_EQ(prompts.messages, (QStringList{"Link busy: Acquisition is running", "Link busy: Acquisition is running"}));
    prompts.messages.clear();
    EXPECT_EQ(project.entryList(QDir::Dirs | QDir::NoDotAndDotDot), runs);
    // The hidden Cancel, however a key reaches it, ends nothing: STOP ends the run.
    QTest::keyClick(&control<QWidget>(window(), "cmd_cancelacq"), Qt::Key_Space);
    EXPECT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Running));
    EXPECT_EQ(start.text(), "STOP");
    tickRun(3);
    EXPECT_EQ(MainWindowTestAccess::runLoop(window())->scanIndex(), 3) << "the run goes on";
    EXPECT_EQ(QDir(runFolder()).dirName(), runs.first());

    // STOP by Space on the focus.
    ASSERT_EQ(focusName().toStdString(), "cmdPlay");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Idle));
    EXPECT_EQ(start.text(), "Play");
    EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    EXPECT_EQ(status(), "Run stopped");
    EXPECT_EQ(sim.state().stage.drive, 0);

    // The program goes on: the hidden PLAY starts nothing, Tab walks the window.
    QTest::keyClick(&control<QWidget>(window(), "cmd_playacq"), Qt::Key_Space);
    EXPECT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Idle));
    EXPECT_EQ(project.entryList(QDir::Dirs | QDir::NoDotAndDotDot), runs);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(joined(walk(1)), "cmdreport");
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
}

// Every page: a full round of Tab reaches each of its controls once, the top
// strip first and then each column from its top, and comes round to the first.
TEST_F(KeyboardTab, EveryPageIsWalkedWholeInReadingOrder)
{
    program->start();
    control<QPushButton>(window(), "cmd_load_recording").click();
    QWidget* savedData = program->pages().savedDataPage();
    ASSERT_NE(savedData, nullptr);
    program->sequencePage().showMapPlot(QStringLiteral("w6"), folder.folder().root());
    QWidget* sequence = program->sequencePage().page();
    ASSERT_NE(sequence, nullptr);
    program->pages().openAdvancedPage();
    QWidget* service = program->pages().advancedPage();
    ASSERT_NE(service, nullptr);
    struct Page {
        QWidget* page;
        QString opening; // the first stops of a round
        QString last;
    };
    const Page pages[] = {
        // No scan bar before a map's scans are shown: the picture ends the round.
        {savedData, "txt_status cmd_closeoffline lblback Listpj combogrup Picreal", "Picreal"},
        {sequence, "cmb_well cmd_loop cmd_menos txt_cframe txt_frame cmd_mas cmd_process chk_3point", "option_axis1"},
        {service, "txt_status txt_timepass cmd_menu cmdopen txtcom chkdummy cmdsn cmd_mnid cmd_putcamera cmd_camera",
         "txt_in"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.page->objectName().toStdString());
        activate(*p.page);
        const QStringList stops = tabStops(*p.page);
        ASSERT_FALSE(stops.isEmpty());
        p.page->setFocus();
        const QStringList round = walk(int(stops.size()));
        EXPECT_EQ(joined(sorted(round)), joined(stops));
        EXPECT_TRUE(joined(round).starts_with(p.opening.toStdString())) << joined(round);
        EXPECT_EQ(round.last(), p.last);
        EXPECT_EQ(joined(walk(1)), joined({round.first()})) << "round to the first";
        p.page->close();
    }
}

// The flash panel ("Factory Parameters(Require Password)") closed by its "X"
// from the keyboard gives the focus back to where it was when it opened: a
// control amid the window's, not the first one Tab would come round to.
TEST_F(KeyboardTab, TheFlashPanelClosedByKeysGivesTheFocusBack)
{
    program->start();
    activate(window());
    control<QWidget>(window(), "cmd_blank").setFocus();
    prompts.inputs = {QStringLiteral("Tulip5082")};
    control<QAction>(window(), "mnfactory_param").trigger();
    QWidget& panel = control<QWidget>(window(), "frame_flash");
    ASSERT_TRUE(panel.isVisible());
    ASSERT_TRUE(tabTo(QStringLiteral("cmd_closeflashmenu")));
    press(Qt::Key_Space);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(focusName(), "cmd_blank");
}

} // namespace
