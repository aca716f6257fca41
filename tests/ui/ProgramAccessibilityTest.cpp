// A button's accessible action does what a click does: the click's handlers
// run, at once, and the button ends as a click leaves it.
#include "support/ScreenReaderBus.h"
#include "ui/ProgramAccessibility.h"
#include "ui/WrappedCaptionButton.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct ButtonCase {
    const char* kind;
    std::function<QAbstractButton*(QWidget*)> make;
    QAccessible::Role role;
};

TEST(ProgramAccessibility, EveryButtonsActionClicksIt)
{
    installProgramAccessibility();
    const ButtonCase cases[] = {
        {"check box", [](QWidget* p) { return new QCheckBox(QStringLiteral("Apply_Blank"), p); }, QAccessible::CheckBox},
        {"radio button", [](QWidget* p) { return new QRadioButton(QStringLiteral("Rows"), p); }, QAccessible::RadioButton},
        {"push button", [](QWidget* p) { return new QPushButton(QStringLiteral("&Generate"), p); }, QAccessible::Button},
        {"tick button",
         [](QWidget* p) {
             auto* b = new QPushButton(QStringLiteral("PELTIER ON/OFF"), p);
             b->setCheckable(true);
             return b;
         },
         QAccessible::Button},
        {"two-line button", [](QWidget* p) { return new WrappedCaptionButton(QStringLiteral("Read Blank"), p); },
         QAccessible::Button},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget window;
        QWidget twin; // radio buttons of one parent exclude each other
        QAbstractButton* clicked = c.make(&twin);
        QAbstractButton* acted = c.make(&window);
        clicked->click();

        int clicks = 0;
        QObject::connect(acted, &QAbstractButton::clicked, acted, [&clicks] { ++clicks; });
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(acted);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
        ASSERT_NE(iface->actionInterface(), nullptr);
        const QStringList actions = iface->actionInterface()->actionNames();
        ASSERT_FALSE(actions.isEmpty());
        EXPECT_EQ(actions.first(), acted->isCheckable() ? QAccessibleActionInterface::toggleAction()
                                                        : QAccessibleActionInterface::pressAction());
        iface->actionInterface()->doAction(actions.first());
        EXPECT_EQ(clicks, 1) << "the click's handlers run at once";
        EXPECT_EQ(acted->isChecked(), clicked->isChecked());
        EXPECT_EQ(iface->state().checked, clicked->isChecked());
        EXPECT_FALSE(iface->text(QAccessible::Name).contains(QLatin1Char('&')));

        // A disabled button is not pressed by the bus either.
        acted->setEnabled(false);
        iface->actionInterface()->doAction(actions.first());
        EXPECT_EQ(clicks, 1);
    }
}

// A slider's spoken value reaches a screen reader over the bus: the bridge
// sends a value as its number only, so the text goes as the description, and
// follows each change. The name stays the slider's own.
TEST(ProgramAccessibility, ASlidersSpokenValueTravelsOnTheBusAsItsDescription)
{
    installProgramAccessibility();
    QScrollBar bar(Qt::Horizontal);
    QSlider slider(Qt::Horizontal);
    for (QAbstractSlider* s : {static_cast<QAbstractSlider*>(&bar), static_cast<QAbstractSlider*>(&slider)}) {
        SCOPED_TRACE(s->metaObject()->className());
        setSpokenValue(*s, QStringLiteral("Scan[0]: 0m")); // before anything reads the slider
        s->setAccessibleName(QStringLiteral("Scan"));
        s->setRange(1, 3);
        BusObject bus = BusObject::of(s);
        EXPECT_EQ(bus.name.toStdString(), "Scan");
        EXPECT_EQ(bus.description.toStdString(), "Scan[0]: 0m");

        s->setValue(2);
        setSpokenValue(*s, QStringLiteral("Scan(2) 1m"));
        bus = BusObject::of(s);
        EXPECT_EQ(bus.name.toStdString(), "Scan");
        EXPECT_EQ(bus.description.toStdString(), "Scan(2) 1m");
        ASSERT_TRUE(bus.currentValue.has_value());
        EXPECT_EQ(*bus.currentValue, 2.0);
        // The interface's own value reads the text too, for bridges that send it.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(s)->text(QAccessible::Value).toStdString(), "Scan(2) 1m");
    }
}

} // namespace
