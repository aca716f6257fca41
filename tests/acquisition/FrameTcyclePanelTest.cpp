// The temperature-cycle panel on its own: its controls, add and clr, and the
// list the cycle steps through on the fake clock.
#include "RecordingTemperatureLink.h"
#include "acquisition/panels/Frame_tcycle.h"
#include "acquisition/temperature/LightSchedule.h"
#include "acquisition/run/RunPhase.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "core/TempCalibration.h"
#include "acquisition/temperature/TemperatureLink.h"
#include "support/Controls.h"
#include "support/FakeClock.h"
#include "support/Shots.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Bench wires the panel to a TemperatureControl that records what it sends over the link and takes
// its time from a fake clock, so a cycle can be stepped without waiting. Members are built in
// declaration order, and control and panel are built from the members declared above them, so that
// order must stay.
struct Bench {
    RecordingLink link;
    FakeClock clock;
    RunPhase phase;
    TempCalibration factors{0, 1}; // the link's readings taken as they stand
    TemperatureControl control{link, clock, phase, factors};
    Frame_tcycle panel{control};
};

// Replaces a box's text key by key, as the user types it.
void typeInto(QLineEdit* box, const QString& text)
{
    // Select-all followed by one Backspace empties the box as a user would. Each character then
    // goes in as its own key press, so the box receives typed input rather than a setText.
    box->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(box, &erase);
    for (const QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &key);
    }
}

// Returns the item texts in row order.
QStringList listed(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Types a temperature and minutes, then "add".
void addItem(Bench& b, const QString& temperature, const QString& minutes)
{
    typeInto(control<QLineEdit>(b.panel, "txt_tcycle"), temperature);
    typeInto(control<QLineEdit>(b.panel, "txt_tcycle_min"), minutes);
    control<QPushButton>(b.panel, "cmd_add_tcycle")->click();
}

TEST(FrameTcyclePanel, ControlsByNameWithCaptionsDefaultsAndDesignedPlaces)
{
    Bench b;
    EXPECT_EQ(b.panel.objectName(), "Frame_tcycle");
    EXPECT_EQ(b.panel.title(), "Temperature Cycle");
    EXPECT_FALSE(b.panel.isVisibleTo(nullptr)) << "hidden at rest";
    EXPECT_EQ(b.panel.size(), QSize(101, 102)); // 1512 x 1537 twips
    // Each row gives a control's name, its expected caption or text, and its top edge in pixels.
    // Entries sharing a top value form one row, listed left to right.
    struct Row { const char* name; const char* text; int top; };
    const Row rows[] = {
        {"lbl_tcyclce", "T=", 24},     {"txt_tcycle", "20", 24},    {"txt_tcycle_min", "60", 24},
        {"lbl_tcycle_min", "m", 24},   {"cmd_add_tcycle", "add", 48}, {"cmd_clr_tcycle", "clr", 48},
    };
    // right holds the first free column after the previous control in the same row; -1 means
    // nothing has been placed yet in the row.
    int right = -1;
    int rowTop = -1;
    for (const Row& r : rows) {
        auto* w = b.panel.findChild<QWidget*>(QLatin1String(r.name));
        ASSERT_NE(w, nullptr) << r.name;
        QString text;
        if (auto* button = qobject_cast<QPushButton*>(w))
            text = button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        EXPECT_EQ(text, QLatin1String(r.text)) << r.name;
        EXPECT_EQ(w->y(), r.top) << r.name;
        if (r.top != rowTop)
            right = -1; // a new row
        rowTop = r.top;
        EXPECT_GE(w->x(), right) << r.name << " stands right of the one before";
        // geometry().right() is the control's last pixel column, so +1 is the first column the
        // next control may take.
        right = w->geometry().right() + 1;
        EXPECT_LE(right, b.panel.width()) << r.name;
    }
    // The list ends at the panel's inner edge where its designed place (480,
    // 1080, 1815 x 840) reaches past it, and keeps that place where the panel
    // holds it; it is named for the steps it holds, not as its panel.
    auto* list = control<QListWidget>(b.panel, "List_temp_cycle");
    EXPECT_TRUE(b.panel.contentsRect().contains(list->geometry())) << list->x() << "," << list->y() << " " << list->width() << " x " << list->height();
    EXPECT_EQ(list->geometry().topLeft(), QPoint(32, 72));
    // Once shown and enlarged to 200 x 200, the list keeps its designed top-left at (32, 72) and a
    // size of 121 x 56; it does not stretch with the panel.
    b.panel.show();
    b.panel.resize(200, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->geometry(), QRect(32, 72, 121, 56));
    EXPECT_EQ(list->accessibleName(), "Cycle steps");
    EXPECT_EQ(control<QListWidget>(b.panel, "List_temp_cycle")->count(), 0);
}

TEST(FrameTcyclePanel, AddAppendsTheTypedTextsAsTheyAreAndClrEmptiesTheList)
{
    Bench b;
    // This first click adds the untouched defaults 20 and 60. The third click adds 5 while the
    // minutes box still holds 30 from before.
    control<QPushButton>(b.panel, "cmd_add_tcycle")->click();
    typeInto(control<QLineEdit>(b.panel, "txt_tcycle"), "25");
    typeInto(control<QLineEdit>(b.panel, "txt_tcycle_min"), "30");
    control<QPushButton>(b.panel, "cmd_add_tcycle")->click();
    typeInto(control<QLineEdit>(b.panel, "txt_tcycle"), "5");
    control<QPushButton>(b.panel, "cmd_add_tcycle")->click();
    typeInto(control<QLineEdit>(b.panel, "txt_tcycle"), "abc");
    typeInto(control<QLineEdit>(b.panel, "txt_tcycle_min"), "");
    control<QPushButton>(b.panel, "cmd_add_tcycle")->click(); // no check of what was typed

    // Each item is "T" + temperature + ";" + minutes, taken as typed, so an empty minutes box
    // gives "Tabc;".
    const QStringList expected{"T20;60", "T25;30", "T5;30", "Tabc;"};
    EXPECT_EQ(listed(control<QListWidget>(b.panel, "List_temp_cycle")), expected);
    EXPECT_EQ(b.control.view.cycleItems, expected) << "the cycle steps what the list shows";
    EXPECT_EQ(control<QLineEdit>(b.panel, "txt_tcycle")->text(), "abc") << "the boxes keep what was typed";

    control<QPushButton>(b.panel, "cmd_clr_tcycle")->click();
    EXPECT_EQ(control<QListWidget>(b.panel, "List_temp_cycle")->count(), 0);
    EXPECT_TRUE(b.control.view.cycleItems.isEmpty());
    // Neither add nor clr sends anything over the link.
    EXPECT_TRUE(b.link.sent.empty());

    // What is typed reaches the view at once: the next step's copy keeps it.
    typeInto(control<QLineEdit>(b.panel, "txt_tcycle"), "28");
    // showView writes the view back into the boxes. The box still reads 28 afterwards, so the
    // typed text must already be in the view.
    b.panel.showView(b.control.view);
    EXPECT_EQ(control<QLineEdit>(b.panel, "txt_tcycle")->text(), "28");

    // As designed, and as the layout rule sizes it at a window of 1280 x 800 pixels.
    addItem(b, "25", "30");
    addItem(b, "30", "15");
    EXPECT_EQ(listed(control<QListWidget>(b.panel, "List_temp_cycle")), (QStringList{"T25;30", "T30;15"}));
    // The two shots keep the panel at its designed size and at 161 x 136.
    keepShot(b.panel, QStringLiteral("Frame_tcycle.png"));
    b.panel.resize(161, 136);
    keepShot(b.panel, QStringLiteral("Frame_tcycle_large.png"));
}

TEST(FrameTcyclePanel, TheCycleStepsTheListedItemsOnTheFakeClock)
{
    Bench b;
    addItem(b, "25", "30");
    addItem(b, "30", "15");

    // toggleCycleMenu puts the control in cycle mode. tempBoxChanged(true, ...) ticks regulation
    // on, with a question callback that answers yes only to the start question. The cycle
    // therefore begins on row 0 and shows that item's 25 and 30.
    b.control.toggleCycleMenu();
    b.control.tempBoxChanged(true, [](const QString& q) { return q == "Start temperature cycle?"; }, {});
    b.panel.showView(b.control.view);
    EXPECT_EQ(control<QListWidget>(b.panel, "List_temp_cycle")->currentRow(), 0);
    EXPECT_EQ(control<QLineEdit>(b.panel, "txt_tcycle")->text(), "25");
    EXPECT_EQ(control<QLineEdit>(b.panel, "txt_tcycle_min")->text(), "30");
    EXPECT_TRUE(control<QPushButton>(b.panel, "cmd_add_tcycle")->isHidden()) << "no editing while a cycle runs";
    EXPECT_TRUE(control<QPushButton>(b.panel, "cmd_clr_tcycle")->isHidden());

    PulseState pulse;
    const LightBoxes light;
    // Ten minutes into the 30-minute first item, the minutes box shows the 20 left, with one
    // decimal.
    b.clock.advance(10 * 60000);
    ASSERT_TRUE(b.control.timer3Tick(pulse, light));
    b.panel.showView(b.control.view);
    EXPECT_EQ(control<QLineEdit>(b.panel, "txt_tcycle_min")->text(), "20.0") << "minutes left of the first item";

    // After 10 + 20 minutes and 1 s, the first item's 30 minutes have passed. The next tick moves
    // to row 1 and makes 30 the set point.
    b.clock.advance(20 * 60000 + 1000); // past 30 minutes of the first item
    ASSERT_TRUE(b.control.timer3Tick(pulse, light));
    b.panel.showView(b.control.view);
    EXPECT_EQ(control<QListWidget>(b.panel, "List_temp_cycle")->currentRow(), 1);
    EXPECT_EQ(control<QLineEdit>(b.panel, "txt_tcycle")->text(), "30");
    EXPECT_EQ(control<QLineEdit>(b.panel, "txt_tcycle_min")->text(), "15");
    EXPECT_EQ(b.control.view.setPointText, "30");

    // A further 15 minutes and 1 s passes the last item's 15 minutes. With no item after it, the
    // tick returns false and editing comes back.
    b.clock.advance(15 * 60000 + 1000);
    EXPECT_FALSE(b.control.timer3Tick(pulse, light)) << "the last item ended the cycle";
    b.panel.showView(b.control.view);
    EXPECT_FALSE(control<QPushButton>(b.panel, "cmd_add_tcycle")->isHidden());
    EXPECT_FALSE(control<QPushButton>(b.panel, "cmd_clr_tcycle")->isHidden());
    EXPECT_EQ(listed(control<QListWidget>(b.panel, "List_temp_cycle")), (QStringList{"T25;30", "T30;15"})) << "the list stays";
}

} // namespace
