// Every box of the program that takes typed text keeps what was typed: on
// every window as main() builds it, an editable box completes no typed text
// to an entry that begins with it ("12" and Tab once read "120", "B" read
// "B1"), takes no entry of another case for the one typed, and adds nothing
// typed to its list.
#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"
#include "support/KeyWalk.h"
#include "support/Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The editable boxes of `window`, shown or not, by name.
QStringList editableBoxes(const QWidget& window)
{
    QStringList names;
    for (const QComboBox* box : window.findChildren<QComboBox*>())
        if (box->isEditable())
            names << box->objectName();
    names.sort();
    return names;
}

// Those of them that would complete a typed text or add it to the list.
QStringList boxesNotKeepingWhatIsTyped(const QWidget& window)
{
    QStringList names;
    for (const QComboBox* box : window.findChildren<QComboBox*>())
        if (box->isEditable() && (box->completer() || box->insertPolicy() != QComboBox::NoInsert))
            names << window.objectName() + "/" + box->objectName();
    return names;
}

// One box, a text typed into it as a user types it, and the key that ends it.
struct Typed {
    const char* box;
    const char* text;
    Qt::Key key;
    const char* shown;    // the box's text afterwards
    QStringList told;     // the messages it gave
};

class TypedBoxes : public ProgramRunRig {
protected:
    void type(QWidget& window, const Typed& t)
    {
        SCOPED_TRACE(window.objectName().toStdString() + " " + t.box + " \"" + t.text + "\"");
        auto& box = control<QComboBox>(window, t.box);
        ASSERT_TRUE(box.isVisible());
        const int entries = box.count();
        box.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(box.hasFocus());
        box.lineEdit()->selectAll();
        QTest::keyClicks(&box, QString::fromLatin1(t.text));
        QTest::keyClick(&box, t.key);
        EXPECT_EQ(box.currentText().toStdString(), t.shown);
        EXPECT_EQ(box.count(), entries) << "the list keeps its own entries";
        EXPECT_EQ(prompts.messages.join('|').toStdString(), t.told.join('|').toStdString());
        EXPECT_EQ(prompts.questions.join('|').toStdString(), "");
        prompts.messages.clear();
        prompts.questions.clear();
    }

    // Every window's editable boxes keep what is typed, and the window holds those named.
    void expectKeptOn(const QWidget& window, const QStringList& named)
    {
        EXPECT_EQ(editableBoxes(window).join(' ').toStdString(), named.join(' ').toStdString())
            << window.objectName().toStdString();
        EXPECT_EQ(boxesNotKeepingWhatIsTyped(window).join(' ').toStdString(), "");
    }
};

TEST_F(TypedBoxes, EveryEditableBoxOfEveryWindowKeepsWhatWasTyped)
{
    screen = QRect(0, 0, 1024, 768);
    startProgram();
    Frm_acquire& main = window();
    ASSERT_TRUE(activateWindow(main));
    // The well-position calibration's format box among them, which its calibration locks while it runs.
    expectKeptOn(main, {"Combo_reportbin", "Combo_reportdivider", "cmb_formatplate", "cmb_well", "txttemp"});

    // The main window's plate format: a code that begins w24 is no format;
    // one in another case is not w6. Both are named and the plate stays.
    const QString stays = QStringLiteral(" is not in the list: the plate stays w6.");
    type(main, {"cmb_well", "w2", Qt::Key_Tab, "w6", {"The plate format w2" + stays}});
    type(main, {"cmb_well", "W6", Qt::Key_Return, "w6", {"The plate format W6" + stays}});
    // The set-point, one of 20 to 37 begun.
    type(main, {"txttemp", "2", Qt::Key_Tab, "2", {}});
    type(main, {"txttemp", "3", Qt::Key_Return, "3", {}});
    EXPECT_EQ(MainWindowTestAccess::configBoxes(main).txttemp.toStdString(), "3");

    // The report panel: a bin begun as 120, 15 and 240, and a divider of its own.
    control<QPushButton>(main, "cmdreport").click();
    type(main, {"Combo_reportbin", "12", Qt::Key_Tab, "12", {}});
    type(main, {"Combo_reportbin", "1", Qt::Key_Tab, "1", {}});
    type(main, {"Combo_reportbin", "2", Qt::Key_Return, "2", {}});
    type(main, {"Combo_reportbin", "12", Qt::Key_Tab, "12", {}});
    type(main, {"Combo_reportdivider", "|", Qt::Key_Return, "|", {}});
    keepShot(main, QStringLiteral("typed_main_window.png"));
    control<QPushButton>(main, "Cmd_closereport").click();

    // The saved-data page's report panel.
    control<QPushButton>(main, "cmd_load_recording").click();
    QWidget* saved = program->pages().savedDataPage();
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(activateWindow(*saved));
    expectKeptOn(*saved, {"Combo_reportbin", "Combo_reportdivider"});
    control<QPushButton>(*saved, "cmd_report").click();
    type(*saved, {"Combo_reportbin", "12", Qt::Key_Tab, "12", {}});
    type(*saved, {"Combo_reportdivider", "|", Qt::Key_Return, "|", {}});
    keepShot(*saved, QStringLiteral("typed_saved_data_page.png"));
    saved->close();

    // The image-sequence page's well: B begun is no well, named and not
    // shown; B2 typed whole is shown as a picked well is.
    program->sequencePage().showMapPlot(QStringLiteral("w6"), folder.folder().root());
    QWidget* sequence = program->sequencePage().page();
    ASSERT_NE(sequence, nullptr);
    ASSERT_TRUE(activateWindow(*sequence));
    if (control<QTimer>(*sequence, "Timer1").isActive())
        fireTimer(*sequence, "Timer1"); // the page's wells come in once it is up
    ASSERT_GT(control<QComboBox>(*sequence, "cmb_well").count(), 1);
    expectKeptOn(*sequence, {"cmb_well"});
    type(*sequence, {"cmb_well", "B", Qt::Key_Tab, "A1", {"The well B is not in the list: the page stays on A1."}});
    type(*sequence, {"cmb_well", "B2", Qt::Key_Return, "B2", {}});
    type(*sequence, {"cmb_well", "b2", Qt::Key_Tab, "B2", {"The well b2 is not in the list: the page stays on B2."}});
    type(*sequence, {"cmb_well", "B", Qt::Key_Return, "B2", {"The well B is not in the list: the page stays on B2."}});
    keepShot(*sequence, QStringLiteral("typed_image_sequence_page.png"));
    sequence->close();

    // The service page's rows: the LED power list.
    program->pages().openAdvancedPage();
    Frm_advance* service = program->pages().advancedPage();
    ASSERT_NE(service, nullptr);
    ASSERT_TRUE(activateWindow(*service));
    expectKeptOn(*service, {"txt_led"});
    type(*service, {"txt_led", "16", Qt::Key_Tab, "16", {}});
    keepShot(*service, QStringLiteral("typed_service_page.png"));

    // No window the program has made holds a box that completes what is typed.
    for (const QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(boxesNotKeepingWhatIsTyped(*top).join(' ').toStdString(), "");
    service->close();
}

} // namespace
