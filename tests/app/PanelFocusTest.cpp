// Where the focus goes as a panel opens and closes, walked by keys on every
// page of the program as main() builds it. A panel that opens takes the
// focus; a panel that closes, however it closes (its button, Escape, a box's
// answer), hands it to the command that opened it or the one that comes
// next. The boxes are real: while one is up the focus is the box's, and the
// window gets it back, as the desktop gives the window back, once it is gone.
#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"
#include "analysis/panels/Frrm_offline.h"
#include "calibration/BlankList.h"
#include "core/FactoryPassword.h"
#include "reporting/ReportOpening.h"
#include "support/BoxedPrompts.h"
#include "support/KeyWalk.h"
#include "support/OfflinePageTestAccess.h"
#include "support/Shots.h"
#include "ui/DoubleClickLabel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One way a panel opens and closes, and where the focus stands after it.
struct PanelWay {
    const char* what;
    const char* panel;
    std::function<void()> open;
    std::function<void()> close;
    std::vector<PromptAnswer> answers; // the boxes' answers as it closes
    QStringList told;                  // the boxes shown as it closes, in their order
    const char* focusAfter;            // where the focus lands
    bool staysOpen = false;            // a box said why it stays
    bool reportWritten = false;        // then the last box says where the report was written
    const char* focusOpened = nullptr; // the control it opens with, when it is not its first
};

class PanelFocus : public ProgramRunRig {
protected:
    // The program is built with the real boxes: it goes before them.
    ~PanelFocus() override
    {
        sim.stop();
        program.reset();
    }
    Prompts& programPrompts() override { return boxed; }

    // The control that has the focus once the window is on top again, as the
    // desktop puts it back after a box.
    QString focusOn(QWidget& window)
    {
        if (QApplication::activeWindow() != &window) {
            EXPECT_TRUE(activateWindow(window));
        }
        return focusName();
    }

    // A menu item chosen by keys from its menu: Down to it, Return; then the
    // window under the pop-up is the active one again.
    void chooseItem(QWidget& window, const char* menuName, const char* itemName)
    {
        auto& menu = control<QMenu>(window, menuName);
        int item = 0;
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator() && action->isVisible())
                ++item;
            if (action->objectName() == QLatin1String(itemName))
                break;
        }
        menu.popup(window.mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        ASSERT_TRUE(chooseInPopUp(menu, item)) << itemName;
        if (QApplication::activeWindow() != &window) {
            ASSERT_TRUE(activateWindow(window));
        }
    }

    // Opens, checks the focus went into the panel, closes, checks where it went.
    void walkPanel(QWidget& window, const PanelWay& way)
    {
        SCOPED_TRACE(way.what);
        QWidget& panel = control<QWidget>(window, way.panel);
        way.open();
        ASSERT_TRUE(panel.isVisible());
        EXPECT_TRUE(panel.isAncestorOf(QApplication::focusWidget()))
            << "opened, the focus is on " << focusName().toStdString();
        if (way.focusOpened) {
            EXPECT_EQ(focusName().toStdString(), way.focusOpened);
        }
        const QString shot = QString::fromLatin1(way.what).replace(QRegularExpression(QStringLiteral("\\W+")), "_");
        keepShot(window, QStringLiteral("panel_focus_%1.png").arg(shot));
        const qsizetype before = boxed.shown.size();
        prompts.answers.insert(prompts.answers.end(), way.answers.begin(), way.answers.end());
        const qsizetype opened = opener.opened.size();
        way.close();
        QStringList told = way.told;
        if (way.reportWritten) {
            ASSERT_EQ(opener.opened.size(), opened + 1);
            told << reportWrittenText(opener.opened.last());
        }
        EXPECT_EQ(boxed.shown.mid(before), told);
        EXPECT_TRUE(prompts.answers.empty());
        EXPECT_EQ(panel.isVisible(), way.staysOpen);
        EXPECT_EQ(focusOn(window).toStdString(), way.focusAfter);
        // A round of Tab reaches no control of a closed panel.
        if (!way.staysOpen) {
            for (const QString& name : walk(30))
                EXPECT_FALSE(panel.isAncestorOf(&control<QWidget>(window, name.toUtf8().constData())))
                    << name.toStdString();
        }
        if (panel.isVisible())
            panel.hide();
        (void)prompts.messages.list(); // every text was checked as a box's
        prompts.messages.clear();
        prompts.questions.clear();
        prompts.inputPrompts.clear();
        prompts.passwordPrompts.clear();
    }

    // Space on the control Tab reaches, from the window's first.
    std::function<void()> pressFromTop(QWidget& window, const char* name)
    {
        return [this, &window, name] {
            control<QWidget>(window, "txt_status").setFocus();
            pressOn(name);
        };
    }
    static std::function<void()> keyOn(const char* name)
    {
        return [name] { pressOn(name); };
    }
    static void pressOn(const char* name)
    {
        ASSERT_TRUE(tabTo(QString::fromLatin1(name))) << name << ", focus on " << focusName().toStdString();
        press(Qt::Key_Space);
    }
    static void escape() { press(Qt::Key_Escape); }

    // A run of a few scans, stopped there; the report panel it leaves is closed.
    void recordRun(const QString& name)
    {
        startRun(QStringLiteral("w6"), QStringLiteral("30"), name);
        tickRun(3);
        control<QPushButton>(window(), "cmdPlay").click(); // STOP
        ASSERT_EQ(control<QPushButton>(window(), "cmdPlay").text(), "Play");
    }

    BoxedPrompts boxed{prompts};
};

const QString kNoRun = QStringLiteral("No run to report: record a run, or open a recorded one from the project list.");

TEST_F(PanelFocus, EveryPanelOfTheMainWindowTakesTheFocusAndHandsItOnAsItCloses)
{
    startProgram();
    ASSERT_TRUE(activateWindow(window()));
    window().resize(1024, 768);
    QWidget& w = window();
    const auto menuItem = [this, &w](const char* menu, const char* item) {
        return [this, &w, menu, item] { chooseItem(w, menu, item); };
    };
    const auto withPassword = [this, &w](const char* from) {
        return [this, &w, from] {
            control<QWidget>(w, from).setFocus();
            prompts.inputs.push_back(kFactoryPassword);
            chooseItem(w, "mn_fac", "mnfactory_param");
            EXPECT_EQ(boxed.shown.takeLast(), "Enter password");
        };
    };
    // A menu item chosen while the focus is on `from`: where the user was.
    const auto menuItemFrom = [this, &w](const char* from, const char* menu, const char* item) {
        return [this, &w, from, menu, item] {
            control<QWidget>(w, from).setFocus(Qt::TabFocusReason);
            chooseItem(w, menu, item);
        };
    };
    // The blank's date opens the stored blanks by Return, as by a double-click.
    const auto storedBlanks = [this, &w] {
        control<QWidget>(w, "txt_status").setFocus();
        ASSERT_TRUE(tabTo(QStringLiteral("lbl_blanktime"))) << "focus on " << focusName().toStdString();
        press(Qt::Key_Return);
    };
    const auto factoryBlankByReturn = [] {
        press(Qt::Key_Home);
        press(Qt::Key_Down); // "Factory_Default", under "none"
        press(Qt::Key_Return);
    };
    // PLAY with a folder where ledxy.dat belongs: refused by its box, the panel
    // closes; the file comes back for what follows.
    const QString positions = folder.path(QStringLiteral("config_SN12/ledxy.dat"));
    const auto playOnADamagedFile = [&positions] {
        const QByteArray sound = fileBytes(positions);
        ASSERT_TRUE(QFile::remove(positions) && QDir().mkpath(positions));
        pressOn("cmd_playacq");
        ASSERT_TRUE(QDir(positions).removeRecursively() && writeBytes(positions, sound));
    };
    const PanelWay ways[] = {
        // The report panel opens on the output chosen, not on its "X".
        {"report, X", "Frm_report", pressFromTop(w, "cmdreport"), keyOn("Cmd_closereport"), {}, {}, "cmdreport",
         false, false, "Option_output0"},
        {"report, Escape", "Frm_report", pressFromTop(w, "cmdreport"), escape, {}, {}, "cmdreport"},
        {"report, Generate refused by a box", "Frm_report", pressFromTop(w, "cmdreport"),
         keyOn("cmd_generatereport"), {}, {kNoRun}, "cmd_generatereport", true},
        {"confirmation, Cancel", "frm_confirmacq", pressFromTop(w, "cmdPlay"), keyOn("cmd_cancelacq"), {}, {},
         "cmdPlay"},
        {"confirmation, Escape", "frm_confirmacq", pressFromTop(w, "cmdPlay"), escape, {}, {}, "cmdPlay"},
        {"confirmation, PLAY refused by a box", "frm_confirmacq", pressFromTop(w, "cmdPlay"), playOnADamagedFile, {},
         {"Configuration error\n" + QDir::toNativeSeparators(positions) + " is damaged: it is a folder."}, "cmdPlay"},
        // The blank panel and the temperature calibration give the focus back
        // where the user was: to "Read Blank" or the blank's date that opened
        // them, to the box a menu was opened over.
        {"blank, Cancel", "frameblank", pressFromTop(w, "cmd_blank"), keyOn("cmd_cancelblank"), {}, {}, "cmd_blank"},
        {"blank, Escape", "frameblank", pressFromTop(w, "cmd_blank"), escape, {}, {}, "cmd_blank"},
        {"stored blanks, Cancel", "frameblank", storedBlanks, keyOn("cmd_cancelblank"), {}, {}, "lbl_blanktime"},
        {"stored blanks, Escape", "frameblank", storedBlanks, escape, {}, {}, "lbl_blanktime"},
        {"stored blanks, Return on the factory's and Yes", "frameblank", storedBlanks, factoryBlankByReturn,
         {PromptAnswer::Yes}, {"Load Factory_Default Blank for w6?", "Blank OK"}, "lbl_blanktime"},
        {"temperature calibration, Escape and Yes", "frmtempcal",
         menuItemFrom("txtlapse", "mntempcal", "mncalibratetemp"), escape, {PromptAnswer::Yes},
         {"Exit without Saving changes?"}, "txtlapse"},
        {"temperature calibration, Cancel and Yes", "frmtempcal",
         menuItemFrom("cmd_blank", "mntempcal", "mncalibratetemp"), keyOn("cmd_canceltemp"), {PromptAnswer::Yes},
         {"Exit without Saving changes?"}, "cmd_blank"},
        {"pixel sets, X", "Frame_select", menuItem("mn_fac", "mn_pixelsets"), keyOn("cmd_close_frame2"), {}, {},
         "cmdPlay"},
        {"flash, X", "frame_flash", withPassword("cmd_blank"), keyOn("cmd_closeflashmenu"), {}, {}, "cmd_blank"},
        {"flash, Escape", "frame_flash", withPassword("txtlapse"), escape, {}, {}, "txtlapse"},
        {"well positions, Close", "Frame_calibration", menuItem("mnwellcal", "mncalibratewell"), keyOn("cmd_menu"),
         {}, {}, "cmdPlay"},
        {"temperature cycle, its menu item", "Frame_tcycle", menuItem("mntools", "mn_tcycle"),
         menuItem("mntools", "mn_tcycle"), {}, {}, "cmdPlay"},
        {"light pulses, its menu item after its warning", "Frame_light", menuItem("mntools", "mn_bluelight"),
         menuItem("mntools", "mn_bluelight"), {}, {}, "cmdPlay"},
    };
    for (const PanelWay& way : ways)
        walkPanel(w, way);
    EXPECT_TRUE(boxed.everyBoxHeldTheFocus);
}

// "Read Blank", then Start on its panel by keys: the blank run begins, and
// the closed panel hands the focus to STOP, not back to "Read Blank".
TEST_F(PanelFocus, TheBlanksStartHandsTheFocusToStop)
{
    startProgram();
    ASSERT_TRUE(activateWindow(window()));
    control<QWidget>(window(), "txt_status").setFocus();
    pressOn("cmd_blank");
    QWidget& panel = control<QWidget>(window(), "frameblank");
    ASSERT_TRUE(panel.isVisible());
    pressOn("cmd_okblank");
    EXPECT_FALSE(panel.isVisible());
    ASSERT_TRUE(MainWindowTestAccess::blankRun(window()));
    ASSERT_EQ(control<QPushButton>(window(), "cmdPlay").text(), "STOP") << status().toStdString();
    EXPECT_EQ(focusOn(window()).toStdString(), "cmdPlay");
    control<QPushButton>(window(), "cmdPlay").click(); // STOP
    EXPECT_EQ(boxed.shown, QStringList());
    EXPECT_TRUE(boxed.everyBoxHeldTheFocus);
}

// "Generate" writes a report that no program of the desktop opens: after OK
// on the box that says where it was written, the focus is on the command that
// opened the panel, not at the window's top nor on the picture. On the main
// window that is Report. On the saved-data page, the report of a run opened
// there goes back to "Report [...]", a joint report to the project list it
// was asked from, after "Generate", "X" and Escape alike.
TEST_F(PanelFocus, TheReportPanelsGiveTheFocusBackToWhatOpenedThemAfterTheirBox)
{
    startProgram();
    recordRun(QStringLiteral("first"));
    ASSERT_TRUE(activateWindow(window()));
    const auto generateUnopened = [this] {
        opener.opens = false;
        pressOn("cmd_generatereport");
        opener.opens = true;
    };
    walkPanel(window(), {"main window, Generate", "Frm_report", pressFromTop(window(), "cmdreport"), generateUnopened,
                         {}, {}, "cmdreport", false, true});

    control<QWidget>(window(), "txt_status").setFocus();
    pressOn("cmd_load_recording");
    auto* page = qobject_cast<Frrm_offline*>(program->pages().savedDataPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(activateWindow(*page));
    QListWidget& list = control<QListWidget>(*page, "Listpj");
    const auto toLine = [&list](const QString& text) {
        ASSERT_TRUE(tabTo(QStringLiteral("Listpj")));
        press(Qt::Key_Home);
        for (int i = 0; i < list.count() && !list.currentItem()->text().contains(text); ++i)
            press(Qt::Key_Down);
        ASSERT_TRUE(list.currentItem()->text().contains(text)) << text.toStdString();
    };
    control<QWidget>(*page, "txt_status").setFocus();
    toLine(QStringLiteral("default_project"));
    press(Qt::Key_Return);
    toLine(QStringLiteral("first"));
    press(Qt::Key_Return);
    ASSERT_TRUE(control<QWidget>(*page, "cmd_report").isVisible());

    const auto openReport = [] { pressOn("cmd_report"); };
    const auto openJoint = [this, page, toLine] {
        toLine(QStringLiteral("first"));
        press(Qt::Key_Menu);
        prompts.answers.push_back(PromptAnswer::No); // outliers kept
        ASSERT_TRUE(chooseInPopUp(control<QMenu>(*page, "mnrightclickmenu"), 2)); // "Joint Report"
        boxed.shown.removeLast(); // the outliers' question
        prompts.questions.clear();
        if (QApplication::activeWindow() != page) {
            ASSERT_TRUE(activateWindow(*page));
        }
    };
    const PanelWay ways[] = {
        {"run report, X", "Frm_report", openReport, keyOn("Cmd_closereport"), {}, {}, "cmd_report"},
        {"run report, Escape", "Frm_report", openReport, escape, {}, {}, "cmd_report"},
        {"run report, Generate", "Frm_report", openReport, generateUnopened, {}, {}, "cmd_report", false, true},
        {"joint report, Escape", "Frm_report", openJoint, escape, {}, {}, "Listpj"},
        {"joint report, Generate", "Frm_report", openJoint, generateUnopened, {}, {}, "Listpj", false, true},
    };
    for (const PanelWay& way : ways)
        walkPanel(*page, way);
    page->close();
    EXPECT_TRUE(boxed.everyBoxHeldTheFocus);
}

// The service page: its "Advanced parameters" panel, closed by "Close" and
// opened again by its menu item after the password box, takes the focus;
// the pixel-set panel's "X" leaves it on the selection mode above.
TEST_F(PanelFocus, TheServicePagesPanelsTakeAndHandOnTheFocus)
{
    startProgram();
    prompts.inputs.push_back(kFactoryPassword);
    chooseItem(window(), "mn_fac", "mnadvanced");
    boxed.shown.clear();
    prompts.passwordPrompts.clear();
    Frm_advance* page = program->pages().advancedPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(activateWindow(*page));
    QWidget& panel = control<QWidget>(*page, "frame_advanced");
    ASSERT_TRUE(panel.isVisible());

    control<QWidget>(*page, "txt_status").setFocus();
    pressOn("cmd_menu");
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(focusOn(*page).toStdString(), "cmd_menu");
    prompts.inputs.push_back(kFactoryPassword);
    chooseItem(*page, "mn_fac", "mnadvanced");
    EXPECT_EQ(boxed.shown, QStringList{"Enter password"});
    prompts.passwordPrompts.clear();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.isAncestorOf(QApplication::focusWidget())) << focusName().toStdString();

    QWidget& sets = control<QWidget>(*page, "Frame_select");
    ASSERT_TRUE(sets.isVisible());
    control<QWidget>(*page, "cmdset").setFocus(); // the panel's "X" is far on from the page's top
    pressOn("cmd_close_frame2");
    EXPECT_FALSE(sets.isVisible());
    EXPECT_EQ(focusOn(*page).toStdString(), "cmdset");
    page->close();
    EXPECT_TRUE(boxed.everyBoxHeldTheFocus);
}

// The image-sequence page shows its side or its quadrant options as the
// index chosen asks: the focus stays on the list that chose, and Tab reaches
// the options shown, never the hidden ones.
TEST_F(PanelFocus, TheImageSequencePagesOptionsFollowTheIndexWithoutLosingTheFocus)
{
    startProgram();
    program->sequencePage().showMapPlot(QStringLiteral("w6"), folder.folder().root());
    QWidget* page = program->sequencePage().page();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(activateWindow(*page));
    QWidget& sides = control<QWidget>(*page, "frame_2sides");
    QWidget& quadrants = control<QWidget>(*page, "frame_4sides");
    ASSERT_TRUE(tabTo(QStringLiteral("cmb_analysis")));
    for (const bool toQuadrants : {true, false}) {
        SCOPED_TRACE(toQuadrants ? "quadrants" : "sides");
        press(toQuadrants ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(quadrants.isVisible(), toQuadrants);
        EXPECT_EQ(sides.isVisible(), !toQuadrants);
        EXPECT_EQ(focusName(), "cmb_analysis");
        QWidget& shown = toQuadrants ? quadrants : sides;
        QWidget& hidden = toQuadrants ? sides : quadrants;
        bool reachedShown = false;
        for (const QString& name : walk(40)) {
            QWidget& reached = control<QWidget>(*page, name.toUtf8().constData());
            reachedShown = reachedShown || shown.isAncestorOf(&reached);
            EXPECT_FALSE(hidden.isAncestorOf(&reached)) << name.toStdString();
        }
        EXPECT_TRUE(reachedShown);
        ASSERT_TRUE(tabTo(QStringLiteral("cmb_analysis")));
    }
    page->close();
}

} // namespace
