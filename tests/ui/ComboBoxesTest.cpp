// An editable box keeps what was typed: Tab or Return leaves a typed text as
// it stands, never completed to an entry that begins with it nor taken for
// an entry of another case, and never added to the list; a text that is an
// entry, letter for letter, chooses it.
#include "ui/ComboBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct TypedCase {
    const char* typed;
    Qt::Key key;
    const char* shown;  // the box's text afterwards
    int chosen;         // the entry chosen (activated), -1 for none
};

TEST(EditableBox, KeepsWhatWasTypedAndChoosesOnlyAnEntryTypedInFull)
{
    const QStringList items{"ScanTime", "15", "30", "60", "120", "240", "480", "1440", "w6", "w96f"};
    const TypedCase cases[] = {
        {"12", Qt::Key_Tab, "12", -1},    // a prefix of 120
        {"12", Qt::Key_Return, "12", -1},
        {"1", Qt::Key_Tab, "1", -1},      // of 15
        {"2", Qt::Key_Tab, "2", -1},      // of 240
        {"w9", Qt::Key_Tab, "w9", -1},    // of w96f
        {"W6", Qt::Key_Return, "W6", -1}, // w6 in another case
        {"scantime", Qt::Key_Tab, "scantime", -1},
        {"15", Qt::Key_Return, "15", 1},
        {"120", Qt::Key_Tab, "120", 4},
        {"w6", Qt::Key_Return, "w6", 8},
        {"7.5", Qt::Key_Return, "7.5", -1},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.key == Qt::Key_Tab ? " Tab" : " Return"));
        QWidget window;
        QComboBox* box = makeEditableBox("box", &window);
        box->addItems(items);
        box->setCurrentIndex(0);
        auto* next = new QLineEdit(&window);
        next->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        std::vector<int> chosen;
        QObject::connect(box, &QComboBox::activated, [&chosen](int index) { chosen.push_back(index); });

        box->lineEdit()->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, c.key);
        EXPECT_EQ(box->currentText().toStdString(), c.shown);
        EXPECT_EQ(chosen, c.chosen < 0 ? std::vector<int>{} : std::vector<int>{c.chosen});
        EXPECT_EQ(box->count(), items.size()) << "the list keeps its own entries";
        if (c.key == Qt::Key_Tab) {
            EXPECT_TRUE(next->hasFocus());
        }
    }
}

// A box made editable elsewhere keeps what is typed as well, and a typed
// text that is no entry stays out of the list (the report's divider).
TEST(EditableBox, ABoxMadeToKeepWhatIsTypedAddsNoEntry)
{
    QWidget window;
    auto* box = new QComboBox(&window);
    box->addItems({",", ";"});
    keepWhatIsTyped(box);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    ASSERT_TRUE(box->isEditable());
    EXPECT_EQ(box->completer(), nullptr);
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("|"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->currentText(), "|");
    EXPECT_EQ(box->count(), 2);
}

} // namespace
