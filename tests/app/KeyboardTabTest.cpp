// Tab walked with key events, as a keyboard user walks it: every window in
// reading order, top to bottom and column by column, and an open confirmation
// or calibration panel keeping Tab among its own controls until it closes.
#include "ProgramRig.h"

#include "advanced/panels/Frm_advance.h"
#include "support/KeyWalk.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

std::string joined(const QStringList& names) { return names.join(QLatin1Char(' ')).toStdString(); }

class KeyboardTab : public ProgramRig {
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
    // The status strip, the project and group column, the command column.
    const QStringList order{"txt_timepass", "cmd_renpj", "cmd_loadpj", "cmb_project", "combogrup", "Cmd_clear",
                            "cmd_goset",    "cmd_load_recording", "txtlapse", "cmb_well", "chk_temp", "txttemp",
                            "cmd_blank",    "cmdPlay", "cmdreport", "txt_status"};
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

    // "Cancel" by the keyboard closes it; Tab goes on over the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_FALSE(confirmation.isVisible());
    control<QWidget>(window(), "cmdPlay").setFocus();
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
        {savedData, "txt_status cmd_closeoffline lblback Listpj combogrup Picreal HScroll_time", "HScroll_time"},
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
