// What the user chose, in the trace: a click however it is made, traced
// before the button's own handlers run and with its caption as clicked; a
// press dragged off the button is no click; a menu item with its menu's path;
// a window asked to close. Nothing is traced while the trace is off.
#include "support/LogCapture.h"
#include "ui/ChoiceTrace.h"

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Window {
    QMainWindow window;
    QPushButton* play = nullptr;
    QCheckBox* tick = nullptr;
    QAction* calibrate = nullptr;
    QStringList seenByHandlers; // the trace's last line as each handler runs

    explicit Window(const LogCapture& trace)
    {
        window.setObjectName(QStringLiteral("Frm_acquire"));
        auto* page = new QWidget(&window);
        auto* column = new QVBoxLayout(page);
        play = new QPushButton(QStringLiteral("&Start"), page);
        play->setObjectName(QStringLiteral("cmdPlay"));
        tick = new QCheckBox(QStringLiteral("Blank measure"), page);
        tick->setObjectName(QStringLiteral("Check_flash4"));
        column->addWidget(play);
        column->addWidget(tick);
        window.setCentralWidget(page);
        QMenu* tools = window.menuBar()->addMenu(QStringLiteral("&Tools"));
        QMenu* temperature = tools->addMenu(QStringLiteral("Temperature Calibration"));
        calibrate = temperature->addAction(QStringLiteral("Calibrate"));
        calibrate->setObjectName(QStringLiteral("mncalibratetemp"));
        // The handlers, connected as the windows connect theirs: before anything traces them.
        const auto seen = [this, &trace] { seenByHandlers << (trace.lines().isEmpty() ? QString() : trace.lines().last()); };
        QObject::connect(play, &QPushButton::clicked, play, [this, seen] {
            seen();
            play->setText(play->text() == QLatin1String("&Start") ? QStringLiteral("STOP") : QStringLiteral("&Start"));
        });
        QObject::connect(calibrate, &QAction::triggered, &window, seen);
        window.resize(300, 200);
        window.show();
    }
};

TEST(ChoiceTrace, EachClickMenuItemAndCloseIsTracedBeforeItsHandlers)
{
    const ChoiceTrace choices;
    struct Case {
        const char* what;
        std::function<void(Window&)> act;
        QStringList traced;
        QStringList seenByHandlers;
    };
    const QString start = R"x(veldo.core: clicked "Start" (cmdPlay, Frm_acquire))x";
    const QString calibrate =
        R"x(veldo.core: menu "Tools > Temperature Calibration > Calibrate" (mncalibratetemp, Frm_acquire))x";
    const Case cases[] = {
        {"click()", [](Window& w) { w.play->click(); }, {start}, {start}},
        {"the mouse", [](Window& w) { QTest::mouseClick(w.play, Qt::LeftButton); }, {start}, {start}},
        {"Space", [](Window& w) {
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
             QTest::mousePress(w.play, Qt::LeftButton);
             QTest::mouseMove(w.play, QPoint(-20, -20));
             QTest::mouseRelease(w.play, Qt::LeftButton, {}, QPoint(-20, -20));
         },
         {}, {}},
        {"a tick with what it became",
         [](Window& w) {
             w.tick->click();
             w.tick->click();
         },
         {R"x(veldo.core: clicked "Blank measure" ticked (Check_flash4, Frm_acquire))x",
          R"x(veldo.core: clicked "Blank measure" unticked (Check_flash4, Frm_acquire))x"},
         {}},
        {"a menu item", [](Window& w) { w.calibrate->trigger(); }, {calibrate}, {calibrate}},
        {"a disabled button clicks nothing",
         [](Window& w) {
             w.play->setEnabled(false);
             w.play->click();
         },
         {}, {}},
        {"closing the window", [](Window& w) { w.window.close(); },
         {"veldo.core: window close asked: Frm_acquire"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LogCapture trace(QStringLiteral("veldo.core=true"));
        Window w(trace);
        c.act(w);
        EXPECT_EQ(trace.lines().join('\n').toStdString(), c.traced.join('\n').toStdString());
        EXPECT_EQ(w.seenByHandlers.join('\n').toStdString(), c.seenByHandlers.join('\n').toStdString());
    }
}

TEST(ChoiceTrace, NothingIsTracedWhileTheTraceIsOff)
{
    const ChoiceTrace choices;
    const LogCapture off{QString()};
    Window w(off);
    w.play->click();
    w.calibrate->trigger();
    w.window.close();
    EXPECT_TRUE(off.lines().isEmpty());
}

} // namespace
