// What a screen reader reads of every window: each input and list, on every
// panel whether shown or hidden, carries a name of its own (its accessible
// name or the caption of the label whose buddy it is), and that name, not the
// value a combo box shows nor the title of the group around it, is what the
// accessibility interface reads out. The pages are windows with their titles.
#include "ProgramRig.h"

#include "advanced/panels/Frm_advance.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

bool isInputOrList(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

// The edit box and list of a combo box, a spin box's edit box and a scroll
// area's own bars are parts of another control, named by it.
bool isPartOfAnother(const QWidget* w, const QWidget* window)
{
    for (const QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up))
            return true;
        if (qobject_cast<const QScrollBar*>(w) && qobject_cast<const QAbstractScrollArea*>(up))
            return true;
    }
    return false;
}

QString withoutMnemonic(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

// The control's own name: given to it, or the caption of its label.
QString ownName(const QWidget* w)
{
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    if (const QWidget* parent = w->parentWidget()) {
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->buddy() == w)
                return withoutMnemonic(label->text());
        }
    }
    return QString();
}

QString nameRead(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Every input and list of `window` without a name of its own, or read out by
// another name than its own, one line each.
QStringList unnamedControls(QWidget& window, const QString& windowName)
{
    QStringList unnamed;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!isInputOrList(w) || isPartOfAnother(w, &window))
            continue;
        const QString own = ownName(w);
        const QString read = nameRead(w);
        if (own.trimmed().isEmpty() || read != own)
            unnamed << QStringLiteral("%1: %2 (%3) has %4, reads \"%5\"")
                           .arg(windowName, w->objectName(), QLatin1String(w->metaObject()->className()),
                                own.isEmpty() ? QStringLiteral("no name") : QStringLiteral("\"%1\"").arg(own), read);
    }
    return unnamed;
}

class AccessibleNames : public ProgramRig {
protected:
    void expectEveryControlNamed(QWidget& window, const QString& name)
    {
        const QStringList unnamed = unnamedControls(window, name);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.size() << " unnamed:\n" << unnamed.join('\n').toStdString();
    }
    void expectRead(QWidget& window, const char* controlName, const QString& expected)
    {
        EXPECT_EQ(nameRead(&control<QWidget>(window, controlName)).toStdString(), expected.toStdString()) << controlName;
    }
};

TEST_F(AccessibleNames, EveryInputAndListOfTheMainWindowAndItsPanelsHasItsOwnName)
{
    program->start();
    // Hidden panels count: nothing is shown for the walk.
    expectEveryControlNamed(window(), QStringLiteral("main window"));

    // The captions beside them, never the value a box shows or the group's title.
    struct Named {
        const char* control;
        const char* name;
    };
    for (const Named& n : {Named{"txt_status", "Status:"}, Named{"txtlapse", "Acquisition lapse:"},
                           Named{"cmb_well", "MicroPlate Format:"}, Named{"combogrup", "Group Names:"},
                           Named{"txt_blankname", "Name:"}, Named{"txt_blanklapse", "Acq lapse[m]:"},
                           Named{"txt_acqname", "Acquisition:"}, Named{"Combo_reportbin", "BinSize"},
                           Named{"Combo_reportfile", "File"}, Named{"Combo_reportdivider", "Spacer"},
                           Named{"combo_intref", "Internal Reference:"}})
        expectRead(window(), n.control, QString::fromUtf8(n.name));
    // A combo box's value is read as its value.
    QAccessibleInterface* format = QAccessible::queryAccessibleInterface(&control<QComboBox>(window(), "cmb_well"));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->text(QAccessible::Value).toStdString(), "w6");
    EXPECT_EQ(format->role(), QAccessible::ComboBox);
}

TEST_F(AccessibleNames, EveryInputAndListOfTheSavedDataPageHasItsOwnNameAndThePageIsAWindow)
{
    program->start();
    control<QPushButton>(window(), "cmd_load_recording").click();
    QWidget* page = program->pages().savedDataPage();
    ASSERT_NE(page, nullptr);
    expectEveryControlNamed(*page, QStringLiteral("saved-data page"));
    expectRead(*page, "Listpj", QStringLiteral("Projects"));
    expectRead(*page, "Combo_reportfile", QStringLiteral("File"));

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), "Saved Data Analysis");
    page->close();
}

TEST_F(AccessibleNames, EveryInputAndListOfTheImageSequencePageHasItsOwnNameAndThePageIsAWindow)
{
    program->start();
    program->sequencePage().showMapPlot(QStringLiteral("w6"), folder.folder().root());
    QWidget* page = program->sequencePage().page();
    ASSERT_NE(page, nullptr);
    expectEveryControlNamed(*page, QStringLiteral("image-sequence page"));
    expectRead(*page, "cmb_well", QStringLiteral("WELL:"));
    expectRead(*page, "cmb_analysis", QStringLiteral("Chemotaxis Index"));

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), "BMP_export");
    page->close();
}

TEST_F(AccessibleNames, EveryInputAndListOfTheServicePageHasItsOwnName)
{
    program->start();
    program->pages().openAdvancedPage();
    Frm_advance* page = program->pages().advancedPage();
    ASSERT_NE(page, nullptr);
    expectEveryControlNamed(*page, QStringLiteral("service page"));
    expectRead(*page, "txt_led", QStringLiteral("led power:"));
    page->close();
}

} // namespace
