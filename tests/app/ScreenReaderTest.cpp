// The program as a screen reader reads it over the accessibility bus: every
// list's value as the screen shows it, the menu bars with only their shown
// menus and the pop-ups with the lists they pop up from, boxes named for what
// they hold, and accessible actions that do what a click does.
#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"
#include "support/KeyWalk.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <map>

#include <gtest/gtest.h>

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        throw std::runtime_error("no accessible interface for " + object->objectName().toStdString());
    return iface;
}

// The names of the items a combo box's list reads as selected.
QStringList selectedItemsRead(QComboBox* box)
{
    QAccessibleInterface* list = accessible(box)->child(0);
    if (!list || !list->tableInterface())
        return {QStringLiteral("<no list>")};
    QStringList names;
    for (QAccessibleInterface* cell : list->tableInterface()->selectedCells())
        names << cell->text(QAccessible::Name);
    return names;
}

// Every combo box of `window` whose value or selected item reads otherwise
// than the box shows, one line each.
QStringList valuesMisread(QWidget& window, const QString& windowName)
{
    QStringList misread;
    for (QComboBox* box : window.findChildren<QComboBox*>()) {
        const QString shown = box->isEditable() ? box->lineEdit()->text() : box->currentText();
        const QString value = accessible(box)->text(QAccessible::Value);
        const QStringList selected = selectedItemsRead(box);
        const QStringList expected =
            box->currentIndex() >= 0 ? QStringList{box->itemText(box->currentIndex())} : QStringList{};
        if (value != shown || selected != expected)
            misread << QStringLiteral("%1: %2 shows \"%3\", reads value \"%4\", selected [%5]")
                           .arg(windowName, box->objectName(), shown, value, selected.join(QLatin1Char('|')));
    }
    return misread;
}

// What a screen reader finds on a menu bar: the names of its entries.
QStringList entriesRead(QMenuBar* bar)
{
    QStringList names;
    QAccessibleInterface* iface = accessible(bar);
    for (int i = 0; i < iface->childCount(); ++i)
        names << iface->child(i)->text(QAccessible::Name);
    return names;
}

// The items of `menu` a screen reader finds without a name, separators aside.
int namelessItems(QMenu* menu)
{
    int nameless = 0;
    QAccessibleInterface* iface = accessible(menu);
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* item = iface->child(i);
        if (item->role() != QAccessible::Separator && item->text(QAccessible::Name).trimmed().isEmpty())
            ++nameless;
    }
    return nameless;
}

QStringList itemsRead(QMenu* menu)
{
    QStringList names;
    QAccessibleInterface* iface = accessible(menu);
    for (int i = 0; i < iface->childCount(); ++i)
        names << iface->child(i)->text(QAccessible::Name);
    return names;
}

class ScreenReader : public ProgramRunRig {
protected:
    Frm_advance& servicePage()
    {
        program->pages().openAdvancedPage();
        Frm_advance* page = program->pages().advancedPage();
        if (!page)
            throw std::runtime_error("no service page");
        return *page;
    }
};

TEST_F(ScreenReader, EveryListsValueIsReadAsTheScreenShowsItOnEveryWindow)
{
    program->start();
    // A value chosen after the start is read too.
    control<QComboBox>(window(), "cmb_well").setCurrentIndex(1);
    QStringList misread = valuesMisread(window(), QStringLiteral("main window"));

    control<QPushButton>(window(), "cmd_load_recording").click();
    QWidget* savedData = program->pages().savedDataPage();
    ASSERT_NE(savedData, nullptr);
    misread += valuesMisread(*savedData, QStringLiteral("saved-data page"));
    savedData->close();

    program->sequencePage().showMapPlot(QStringLiteral("w6"), folder.folder().root());
    QWidget* sequence = program->sequencePage().page();
    ASSERT_NE(sequence, nullptr);
    misread += valuesMisread(*sequence, QStringLiteral("image-sequence page"));
    sequence->close();

    Frm_advance& service = servicePage();
    misread += valuesMisread(service, QStringLiteral("service page"));
    service.close();
    EXPECT_TRUE(misread.isEmpty()) << misread.join(QLatin1Char('\n')).toStdString();

    // The report panel's file list, as a screen reader hears it.
    QComboBox& file = control<QComboBox>(window(), "Combo_reportfile");
    ASSERT_EQ(file.currentText(), ".csv");
    EXPECT_EQ(accessible(&file)->text(QAccessible::Name), "File");
    EXPECT_EQ(accessible(&file)->text(QAccessible::Value), ".csv");
    EXPECT_EQ(selectedItemsRead(&file), QStringList{".csv"});
}

TEST_F(ScreenReader, MenuBarsHoldOnlyTheirShownMenusAndPopUpsBelongToTheirControls)
{
    program->start();
    EXPECT_EQ(entriesRead(window().menuBar()), (QStringList{"Tools", "Help"}));
    for (QMenu* menu : window().findChildren<QMenu*>())
        EXPECT_EQ(namelessItems(menu), 0) << menu->objectName().toStdString();
    // The block shapes of the plate format, and nothing else.
    QMenu& groupMenu = control<QMenu>(window(), "mngroup");
    EXPECT_EQ(itemsRead(&groupMenu), (QStringList{"01x01 [RowsxColumn]", "02x01 [RowsxColumn]", "01x03 [RowsxColumn]",
                                                  "02x03 [RowsxColumn]"}));
    EXPECT_EQ(groupMenu.parentWidget(), &control<QPushButton>(window(), "cmd_goset"));
    EXPECT_EQ(control<QMenu>(window(), "mndelblank_top").parentWidget(), &control<QListWidget>(window(), "lst_blank"));
    EXPECT_EQ(control<QMenu>(window(), "mnrightclickmenu").parentWidget(), &control<QListWidget>(window(), "Listpj"));

    control<QPushButton>(window(), "cmd_load_recording").click();
    QWidget* savedData = program->pages().savedDataPage();
    ASSERT_NE(savedData, nullptr);
    EXPECT_EQ(control<QMenu>(*savedData, "mnrightclickmenu").parentWidget(), &control<QListWidget>(*savedData, "Listpj"));
    EXPECT_EQ(itemsRead(&control<QMenu>(*savedData, "mnrightclickmenu")), (QStringList{"Explore Folder", "Joint Report"}));
    savedData->close();

    Frm_advance& service = servicePage();
    EXPECT_EQ(entriesRead(&control<QMenuBar>(service, "menuBar")), (QStringList{"Tools", "Help"}));
    for (QMenu* menu : service.findChildren<QMenu*>())
        EXPECT_EQ(namelessItems(menu), 0) << menu->objectName().toStdString();
    service.close();
}

TEST_F(ScreenReader, TheServicePagesBoxesAreNamedForTheValueTheyHoldNotForTheButtonBeside)
{
    program->start();
    Frm_advance& page = servicePage();
    QStringList buttonCaptions;
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty())
            buttonCaptions << accessible(button)->text(QAccessible::Name);
    }
    for (QLineEdit* box : page.findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(box->parentWidget()))
            continue; // a combo box's edit box, read with its box
        const QString name = accessible(box)->text(QAccessible::Name);
        EXPECT_FALSE(buttonCaptions.contains(name)) << box->objectName().toStdString() << " reads \"" << name.toStdString()
                                                    << "\" as a button does";
    }
    struct Named {
        const char* box;
        const char* name;
    };
    for (const Named& n : {Named{"txt_cam", "Camera number"}, Named{"txt_blue", "Blue light level"},
                           Named{"txt_frqled", "LED frequency"}, Named{"txt_peltierpwm", "Peltier PWM"},
                           Named{"txt_fanpwm", "Fan PWM"}})
        EXPECT_EQ(accessible(&control<QLineEdit>(page, n.box))->text(QAccessible::Name), n.name) << n.box;
    page.close();
}

// The service page's buttons are each heard by a name of their own: the
// three "send" beside the camera speed, the exposure and the gain say what
// they send, and of its three "set" two say what they set.
TEST_F(ScreenReader, EveryButtonOfTheServicePageIsHeardByANameOfItsOwn)
{
    program->start();
    Frm_advance& page = servicePage();
    QMap<QString, QStringList> heardAs;
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(button) || button->objectName().isEmpty())
            continue;
        heardAs[accessible(button)->text(QAccessible::Name)] << button->objectName();
    }
    QStringList shared;
    for (auto it = heardAs.cbegin(); it != heardAs.cend(); ++it) {
        if (it.value().size() > 1)
            shared << QStringLiteral("\"%1\": %2").arg(it.key(), it.value().join(QLatin1Char(' ')));
    }
    EXPECT_TRUE(shared.isEmpty()) << shared.join(QLatin1Char('\n')).toStdString();
    struct Named {
        const char* button;
        const char* name;
    };
    for (const Named& n : {Named{"cmd_camspeed", "Send camera speed"}, Named{"cmd_exposure", "Send exposure"},
                           Named{"cmd_gain", "Send gain"}, Named{"cmd_setcamera", "Set camera"},
                           Named{"cmd_set_select", "Build set"}, Named{"cmdset", "set"}}) {
        QPushButton& button = control<QPushButton>(page, n.button);
        EXPECT_TRUE(button.text() == "send" || button.text() == "set") << n.button << ": the caption stays";
        EXPECT_EQ(accessible(&button)->text(QAccessible::Name), n.name) << n.button;
    }
    page.close();
}

TEST_F(ScreenReader, ApplyBlankTickedOverTheBusAsksAsAClickDoes)
{
    program->start();
    control<QPushButton>(window(), "cmdreport").click();
    QCheckBox& blank = control<QCheckBox>(window(), "chk_blank");
    ASSERT_TRUE(blank.isVisible());

    blank.click();
    const QStringList byClick = prompts.messages;
    const bool tickedByClick = blank.isChecked();
    ASSERT_EQ(byClick.size(), 1);
    ASSERT_TRUE(byClick[0].startsWith("Not blank for this experiment dated")) << byClick[0].toStdString();

    prompts.messages.clear();
    QAccessibleInterface* iface = accessible(&blank);
    ASSERT_EQ(iface->role(), QAccessible::CheckBox);
    ASSERT_TRUE(iface->actionInterface());
    ASSERT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(prompts.messages, byClick);
    EXPECT_EQ(blank.isChecked(), tickedByClick);
    EXPECT_FALSE(iface->state().checked);
}

// During a run the plate prints each well's count in its cell: a screen
// reader hears it with the well, the accumulated count the run's file holds.
// The well of camera 1 keeps still, so each well is heard with its own.
TEST_F(ScreenReader, AWellsCountOnThePlateIsHeardWithTheWell)
{
    sim.updateState([](InstrumentState& s) {
        for (SimWell& well : s.frames.plate.wells)
            if (well.camera == 1)
                well.movement = 0;
    });
    startProgram();
    QAccessibleInterface* plate = accessible(&control<QWidget>(window(), "Picact"));
    for (int i = 0; i < plate->childCount(); ++i)
        EXPECT_FALSE(plate->child(i)->text(QAccessible::Name).contains("count")) << "no count before a run";
    startRun(QStringLiteral("w6"), QStringLiteral("30"), QStringLiteral("heard"));
    tickRun(2);
    control<QPushButton>(window(), "cmdPlay").click(); // STOP: each well keeps its last number

    // Each well's accumulated activity in the run's file, last line of it (factors 1, no blank).
    std::map<QString, QString> accumulated;
    for (const QString& line : QString::fromLatin1(runFile("adjusted_activity.txt")).split("\r\n").mid(2)) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() == 3)
            accumulated[QString(fields[1]).remove('"')] = fields[2];
    }
    ASSERT_EQ(accumulated.size(), 6u);
    EXPECT_EQ(accumulated.at("B1"), "0") << "camera 1's well keeps still";
    EXPECT_NE(accumulated.at("A1"), "0");
    ASSERT_EQ(plate->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const QString heard = plate->child(i)->text(QAccessible::Name);
        const QString well = heard.section(QLatin1Char(','), 0, 0);
        EXPECT_EQ(heard.toStdString(), (well + ", no group, count " + accumulated.at(well)).toStdString());
    }

    // A well put into a group: the wells are drawn again with their groups and
    // without their numbers, and heard so.
    ASSERT_TRUE(activateWindow(window()));
    control<QWidget>(window(), "Picact").setFocus();
    press(Qt::Key_Space);
    QAccessibleInterface* current = plate->focusChild();
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(current->text(QAccessible::Name).contains("count")) << current->text(QAccessible::Name).toStdString();
    EXPECT_TRUE(current->text(QAccessible::Name).contains("group 0")) << current->text(QAccessible::Name).toStdString();
    int counted = 0;
    for (int i = 0; i < 6; ++i)
        counted += plate->child(i)->text(QAccessible::Name).contains("count") ? 1 : 0;
    EXPECT_EQ(counted, 0);
}

} // namespace
