// What the user chose, in the trace: a click however it is made, traced
// before the button's own handlers run and with its caption as clicked; a
// press dragged off the button is no click; a menu item with its menu's path;
// a window asked to close. Nothing is traced while the trace is off.
#include "support/LogCapture.h"
#include "ui/ChoiceTrace.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A main window named as the program's acquire window, with a button, a tick box and a menu item
// nested two menus deep; its handlers record the trace's last line at the moment they run, so a
// test can tell whether the click was traced before any handler saw it.
struct Window {
    QMainWindow window;
    QPushButton* play = nullptr;
    QCheckBox* tick = nullptr;
    QAction* calibrate = nullptr;
    QStringList seenByHandlers; // the trace's last line as each handler runs

    explicit Window(const LogCapture& trace)
    {
        // This object name is the window part of every traced line, as in "(cmdPlay,
        // Frm_acquire)".
        window.setObjectName(QStringLiteral("Frm_acquire"));
        auto* page = new QWidget(&window);
        auto* column = new QVBoxLayout(page);
        // The caption carries a mnemonic ampersand, yet the expected trace reads "Start", so the
        // traced caption drops it.
        play = new QPushButton(QStringLiteral("&Start"), page);
        play->setObjectName(QStringLiteral("cmdPlay"));
        tick = new QCheckBox(QStringLiteral("Blank measure"), page);
        tick->setObjectName(QStringLiteral("Check_flash4"));
        column->addWidget(play);
        column->addWidget(tick);
        window.setCentralWidget(page);
        // The expected menu line joins these titles as "Tools > Temperature Calibration >
        // Calibrate", again without the ampersand.
        QMenu* tools = window.menuBar()->addMenu(QStringLiteral("&Tools"));
        QMenu* temperature = tools->addMenu(QStringLiteral("Temperature Calibration"));
        calibrate = temperature->addAction(QStringLiteral("Calibrate"));
        calibrate->setObjectName(QStringLiteral("mncalibratetemp"));
        // The handlers, connected as the windows connect theirs: before anything traces them.
        const auto seen = [this, &trace] { seenByHandlers << (trace.lines().isEmpty() ? QString() : trace.lines().last()); };
        // The handler flips the caption between "&Start" and "STOP", so a second click is traced
        // as "STOP": the caption at the moment of clicking, not after this handler ran.
        QObject::connect(play, &QPushButton::clicked, play, [this, seen] {
            seen();
            play->setText(play->text() == QLatin1String("&Start") ? QStringLiteral("STOP") : QStringLiteral("&Start"));
        });
        // The tick box gets no handler, so its case expects nothing in seenByHandlers.
        QObject::connect(calibrate, &QAction::triggered, &window, seen);
        window.resize(300, 200);
        // Shown, so that mouse and key events sent by QTest reach the controls.
        window.show();
    }
};

TEST(ChoiceTrace, EachClickMenuItemAndCloseIsTracedBeforeItsHandlers)
{
    // Constructed before any window and kept for the whole test, as in the other two tests.
    const ChoiceTrace choices;
    struct Case {
        const char* what;
        std::function<void(Window&)> act;
        QStringList traced;
        QStringList seenByHandlers;
    };
    // Raw strings with an x delimiter hold the quotes and parentheses of the traced lines as they
    // stand.
    const QString start = R"x(veldo.core: clicked "Start" (cmdPlay, Frm_acquire))x";
    const QString calibrate =
        R"x(veldo.core: menu "Tools > Temperature Calibration > Calibrate" (mncalibratetemp, Frm_acquire))x";
    // Each case lists the lines traced and the lines its handlers saw; where both lists match,
    // every handler ran after its own choice was already traced.
    const Case cases[] = {
        {"click()", [](Window& w) { w.play->click(); }, {start}, {start}},
        {"the mouse", [](Window& w) { QTest::mouseClick(w.play, Qt::LeftButton); }, {start}, {start}},
        {"Space", [](Window& w) {
             // Space presses only the focused button, so it takes focus first.
             w.play->setFocus();
             QTest::keyClick(w.play, Qt::Key_Space);
         },
         {start}, {start}},
        {"twice: the second caption as it was clicked",
         [](Window& w) {
             w.play->click();
             w.play->click();
         },
         {start, R"x(veldo.core: clicked "STOP" (cmdPlay, Frm_acquire))x"},
         {start, R"x(veldo.core: clicked "STOP" (cmdPlay, Frm_acquire))x"}},
        {"a press dragged off the button",
         [](Window& w) {
             // Pressed inside, then moved and released at (-20, -20) outside the button, so the
             // button emits no clicked and nothing is traced.
             QTest::mousePress(w.play, Qt::LeftButton);
             QTest::mouseMove(w.play, QPoint(-20, -20));
             QTest::mouseRelease(w.play, Qt::LeftButton, {}, QPoint(-20, -20));
         },
         {}, {}},
        {"a tick with what it became",
         [](Window& w) {
             // Two clicks tick and then untick the box; each line records the state the box
             // became.
             w.tick->click();
             w.tick->click();
         },
         {R"x(veldo.core: clicked "Blank measure" ticked (Check_flash4, Frm_acquire))x",
          R"x(veldo.core: clicked "Blank measure" unticked (Check_flash4, Frm_acquire))x"},
         {}},
        {"a menu item", [](Window& w) { w.calibrate->trigger(); }, {calibrate}, {calibrate}},
        {"a disabled button clicks nothing",
         [](Window& w) {
             // A disabled button's click() does nothing, so neither the trace nor a handler sees
             // it.
             w.play->setEnabled(false);
             w.play->click();
         },
         {}, {}},
        {"closing the window", [](Window& w) { w.window.close(); },
         {"veldo.core: window close asked: Frm_acquire"}, {}},
    };
    // A fresh capture and window for each case keep one case's lines out of the next one's
    // expectations.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rule "veldo.core=true" turns that category on for this capture.
        const LogCapture trace(QStringLiteral("veldo.core=true"));
        Window w(trace);
        c.act(w);
        // Joined with newlines and compared as std::string, so a failure prints both traces in
        // full.
        EXPECT_EQ(trace.lines().join('\n').toStdString(), c.traced.join('\n').toStdString());
        EXPECT_EQ(w.seenByHandlers.join('\n').toStdString(), c.seenByHandlers.join('\n').toStdString());
    }
}

// A box's buttons have no names: its answer names the box, by its title, or
// by the start of its text when its title is the program's own (every box's
// unless it is given one).
TEST(ChoiceTrace, ABoxsAnswerNamesItsBox)
{
    const ChoiceTrace choices;
    // Every box is titled with this name unless it is given one, so the answer names the box by
    // its text instead.
    const QString program = QApplication::applicationName();
    const auto message = [](const QString& title, const QString& text, QMessageBox::StandardButton answer) {
        return [=] {
            // The answer plus Cancel, so the box has a second button; the unique_ptr deletes the
            // box when the lambda returns.
            auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text,
                                                     QMessageBox::StandardButtons(answer) | QMessageBox::Cancel);
            box->show();
            box->button(answer)->click();
        };
    };
    struct Case {
        const char* what;
        std::function<void()> answer;
        QString traced;
    };
    const Case cases[] = {
        {"titled", message(QStringLiteral("Light Alignment Calibration"), QStringLiteral("Remove Microplate and press OK"),
                           QMessageBox::Ok),
         R"x(veldo.core: clicked "OK" (QMessageBox "Light Alignment Calibration"))x"},
        {"titled as the program", message(program, QStringLiteral("Change Plate to w24?"), QMessageBox::Yes),
         R"x(veldo.core: clicked "Yes" (QMessageBox "Change Plate to w24?"))x"},
        {"untitled, its text's first line",
         message(QString(), QStringLiteral("Configuration error\nC:\\VELDO\\config_SN12\\w6_col.dat is damaged."),
                 QMessageBox::Ok),
         R"x(veldo.core: clicked "OK" (QMessageBox "Configuration error"))x"},
        {"a long first line, its first 40 characters",
         message(program, QStringLiteral("Report written to: /home/lab/VELDO/reports/default_project/run1/report.csv"),
                 QMessageBox::Ok),
         R"x(veldo.core: clicked "OK" (QMessageBox "Report written to: /home/lab/VELDO/repor..."))x"},
        {"an input box",
         [&program] {
             // Titled as the program, so its label text names it in the trace.
             QInputDialog box;
             box.setWindowTitle(program);
             box.setLabelText(QStringLiteral("Enter password"));
             box.show();
             // The dialog offers no accessor for its buttons, so its QDialogButtonBox child is
             // looked up to click OK.
             box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
         },
         R"x(veldo.core: clicked "OK" (QInputDialog "Enter password"))x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LogCapture trace(QStringLiteral("veldo.core=true"));
        c.answer();
        EXPECT_EQ(trace.lines().join('\n').toStdString(), c.traced.toStdString());
    }
}

TEST(ChoiceTrace, NothingIsTracedWhileTheTraceIsOff)
{
    const ChoiceTrace choices;
    // An empty rule string leaves veldo.core off for this capture.
    const LogCapture off{QString()};
    // The same window as in the first test, so its handlers still run while nothing reaches the
    // trace.
    Window w(off);
    w.play->click();
    w.calibrate->trigger();
    w.window.close();
    EXPECT_TRUE(off.lines().isEmpty());
}

} // namespace
