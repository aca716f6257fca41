// A button's accessible action does what a click does: the click's handlers
// run, at once, and the button ends as a click leaves it.
#include "ui/ProgramAccessibility.h"
#include "ui/WrappedCaptionButton.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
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

} // namespace
