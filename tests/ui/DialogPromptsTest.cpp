// The password box is an input box whose text shows as dots and is never
// handed to a screen reader; what was typed is still the answer.
#include "support/Shots.h"
#include "ui/DialogPrompts.h"

#include <QAccessible>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the input box once it is open, as a user does, then answers it.
void whenTheBoxOpens(const std::function<void(QInputDialog&, QLineEdit&)>& act)
{
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        act(*box, *edit);
    });
}

TEST(DialogPrompts, ThePasswordBoxHidesWhatIsTyped)
{
    const QString typed = QStringLiteral("Tulip5082");
    QString shown;
    QString heard;
    QString heardRange;
    bool heardAsPassword = false;
    whenTheBoxOpens([&](QInputDialog& box, QLineEdit& edit) {
        QTest::keyClicks(&edit, typed);
        shown = edit.displayText();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
        ASSERT_NE(iface, nullptr);
        heard = iface->text(QAccessible::Value);
        heardAsPassword = iface->state().passwordEdit;
        if (QAccessibleTextInterface* text = iface->textInterface())
            heardRange = text->text(0, text->characterCount());
        EXPECT_EQ(box.labelText(), QStringLiteral("Enter password"));
        keepShot(box, QStringLiteral("password_box.png"));
        QTest::keyClick(&edit, Qt::Key_Return);
    });
    DialogPrompts prompts;
    EXPECT_EQ(prompts.passwordInput(QStringLiteral("Enter password")), typed);
    EXPECT_EQ(shown.size(), typed.size());
    EXPECT_FALSE(shown.contains(QStringLiteral("Tulip"))) << shown.toStdString();
    EXPECT_TRUE(heardAsPassword);
    EXPECT_FALSE(heard.contains(QStringLiteral("Tulip"))) << heard.toStdString();
    EXPECT_FALSE(heardRange.contains(QStringLiteral("Tulip"))) << heardRange.toStdString();
}

// Cancelled, the box answers nothing; an ordinary input box still shows its text.
TEST(DialogPrompts, ACancelledPasswordBoxAnswersNothingAndAnInputBoxShowsItsText)
{
    whenTheBoxOpens([](QInputDialog&, QLineEdit& edit) {
        QTest::keyClicks(&edit, QStringLiteral("Tulip5082"));
        QTest::keyClick(&edit, Qt::Key_Escape);
    });
    DialogPrompts prompts;
    EXPECT_EQ(prompts.passwordInput(QStringLiteral("Enter password")), QString());

    QString shown;
    whenTheBoxOpens([&shown](QInputDialog&, QLineEdit& edit) {
        QTest::keyClicks(&edit, QStringLiteral("30"));
        shown = edit.displayText();
        QTest::keyClick(&edit, Qt::Key_Return);
    });
    EXPECT_EQ(prompts.input(QStringLiteral("Not acq_time defined.define time [m]:")), QStringLiteral("30"));
    EXPECT_EQ(shown, QStringLiteral("30"));
}

} // namespace
