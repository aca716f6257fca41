/*
 * Tests DeviceControlRows, which builds the device panel's widgets from row descriptions of
 * labels, boxes, lists, buttons and check boxes. Each call to line adds a row to the panel. Bound
 * boxes are recorded in the shared map against the QString they edit, and keep() hands a widget
 * pointer back to the test. Button clicks are routed through the page object, so they stop
 * reaching their commands once the page is destroyed.
 */
#include "support/Controls.h"
#include "advanced/panels/DeviceControlRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>

// The device panel's rows as described: names, captions, buddies, bound texts and clicks.
namespace {

using C = DeviceControl;

// Members are built in declaration order: rows needs page and bound, and the panel is taken from
// rows last, so the panel is destroyed first.
struct Rows {
    QObject page;
    std::map<QLineEdit*, QString*> bound;
    DeviceControlRows rows{&page, bound};
    const std::unique_ptr<QWidget> panel{rows.panel()};
};

TEST(DeviceControlRows, ALabelNamesTheFirstUnnamedBoxAfterItOnItsRow)
{
    Rows r;
    // txt_named already has an accessible name, so lbl_a pairs with txt_a, the next unnamed box.
    // lbl_b meets a button before txt_after_button and gets no buddy.
    r.rows.line({C::label("lbl_a", "A"), C::box("txt_named", "1").reads("Named"), C::box("txt_a", "2"),
                 C::label("lbl_b", "B"), C::button("cmd_b", "go", [] {}), C::box("txt_after_button", "3")});
    r.rows.line({C::label("lbl_list", "list:"), C::list("txt_list").atMost(56)});
    r.rows.end();

    EXPECT_EQ(control<QLabel>(*r.panel, "lbl_a")->buddy(), control<QLineEdit>(*r.panel, "txt_a"));
    // A button between a label and a box breaks the pair.
    EXPECT_EQ(control<QLabel>(*r.panel, "lbl_b")->buddy(), nullptr);
    EXPECT_EQ(control<QLineEdit>(*r.panel, "txt_named")->accessibleName(), "Named");
    EXPECT_EQ(control<QLineEdit>(*r.panel, "txt_a")->text(), "2");
    EXPECT_EQ(control<QPushButton>(*r.panel, "cmd_b")->text(), "go");
    auto* list = control<QComboBox>(*r.panel, "txt_list");
    EXPECT_EQ(control<QLabel>(*r.panel, "lbl_list")->buddy(), list);
    EXPECT_TRUE(list->isEditable());
    // atMost sets the widget's maximum width. A plain box without it keeps QWIDGETSIZE_MAX.
    EXPECT_EQ(list->maximumWidth(), 56);
    EXPECT_EQ(control<QLineEdit>(*r.panel, "txt_a")->maximumWidth(), QWIDGETSIZE_MAX);
}

TEST(DeviceControlRows, ABoundBoxShowsItsTextAndWritesItBack)
{
    Rows r;
    QString speed = QStringLiteral("7");
    QLineEdit* kept = nullptr;
    r.rows.line({C::boundBox("txt_speed", speed).keep(kept), C::boundBox("txt_wide", speed).atMost(120)});

    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept, control<QLineEdit>(*r.panel, "txt_speed"));
    EXPECT_EQ(kept->text(), "7");
    // A bound box without atMost gets a maximum width of 44.
    EXPECT_EQ(kept->maximumWidth(), 44);
    EXPECT_EQ(control<QLineEdit>(*r.panel, "txt_wide")->maximumWidth(), 120);
    ASSERT_EQ(r.bound.size(), 2U);
    // Both boxes bind the same QString, and the map keys each box to that string's address.
    EXPECT_EQ(r.bound.at(kept), &speed);
    kept->setText(QStringLiteral("12"));
    EXPECT_EQ(speed, "12");
}

TEST(DeviceControlRows, AClickRunsItsCommandWhileThePageIsThere)
{
    auto page = std::make_unique<QObject>();
    std::map<QLineEdit*, QString*> bound;
    DeviceControlRows rows(page.get(), bound);
    const std::unique_ptr<QWidget> panel(rows.panel());
    int sent = 0;
    int ticked = 0;
    QPushButton* button = nullptr;
    QCheckBox* video = nullptr;
    rows.line({C::button("cmd_send", "send", [&] { ++sent; }).keep(button),
               C::check("chk_video", "Video_mode", [&] { ++ticked; }).keep(video), C::check("chk_plain", "plain")});
    button->click();
    video->click();
    // A check box without a command still toggles, but counts nothing.
    control<QCheckBox>(*panel, "chk_plain")->click();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(ticked, 1);
    EXPECT_TRUE(video->isChecked());

    // The clicks go to the page: once it is gone, a click sends nothing.
    page.reset();
    button->click();
    EXPECT_EQ(sent, 1);
}

} // namespace
