#include "ui/TerminationSignals.h"

#include "ui/DialogPrompts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <gtest/gtest.h>

// The system's request to end the program closes the main window as a click
// on its close button does.
namespace {

class CountingWindow final : public QWidget {
public:
    int closings = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closings;
        event->accept();
    }
};

// Lets the event loop run until the window was closed, at most a second.
void processEventsUntilClosed(const CountingWindow& window)
{
    QElapsedTimer timer;
    timer.start();
    while (window.closings == 0 && timer.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(TerminationSignals, TermAndIntCloseTheWindowThroughItsClosingSteps)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        CountingWindow window;
        window.show();
        auto* termination = new TerminationSignals(&window);
        ASSERT_EQ(std::raise(signal), 0);
        // Nothing happens inside the signal: the window closes from the event loop.
        EXPECT_EQ(window.closings, 0);
        processEventsUntilClosed(window);
        EXPECT_EQ(window.closings, 1);
        EXPECT_FALSE(window.isVisible());
        delete termination;
    }
}

TEST(TerminationSignals, TheEarlierHandlingComesBackAfterwards)
{
    struct sigaction mine {};
    mine.sa_handler = SIG_IGN;
    sigemptyset(&mine.sa_mask);
    struct sigaction before {};
    sigaction(SIGTERM, &mine, &before);
    {
        CountingWindow window;
        TerminationSignals termination(&window);
        struct sigaction during {};
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_IGN);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    sigaction(SIGTERM, &before, nullptr);
}

// A window that closes only once its work has ended, as the main window does
// during a calibration: the first close asks the work to stop.
class WaitingWindow final : public QWidget {
public:
    bool workEnded = false;
    int closings = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closings;
        if (workEnded)
            event->accept();
        else
            event->ignore();
    }
};

// The signal while the window's work waits on a box: the box is answered as
// Escape answers it, the work ends, and the window closes after it; nothing
// waits for a user who may be gone.
TEST(TerminationSignals, ABoxTheWorkWaitsOnIsClosedAndTheWindowClosesAfterTheWork)
{
    WaitingWindow window;
    window.show();
    TerminationSignals termination(&window);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Light Alignment Calibration"),
                    QStringLiteral("Remove Microplate and press OK"), QMessageBox::Ok | QMessageBox::Cancel);
    bool boxStillUp = false;
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QTimer::singleShot(2000, [&] {
        boxStillUp = box.isVisible();
        box.done(QMessageBox::Ok);
    });
    EXPECT_EQ(box.exec(), QMessageBox::Cancel);
    EXPECT_FALSE(boxStillUp);
    EXPECT_EQ(window.closings, 1);
    EXPECT_TRUE(window.isVisible()) << "the work has not ended yet";

    // The work ends and closes its window, as the main window's deferred close does.
    window.workEnded = true;
    window.close();
    EXPECT_FALSE(window.isVisible());
}

// A window whose closing tells, in a real box, of a file it could not write,
// once it has switched the instrument off, as the main window's closing does.
class TellingWindow final : public QWidget {
public:
    DialogPrompts prompts;
    bool told = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        prompts.message(QStringLiteral("config.txt could not be written: the disk is full."));
        told = true;
        event->accept();
    }
};

// The signal never waits on a box that its own closing brings: the box is
// shown, answered as Escape answers it, and the window closes at once.
TEST(TerminationSignals, ABoxTheClosingShowsIsAnsweredAndTheWindowCloses)
{
    TellingWindow window;
    window.show();
    TerminationSignals termination(&window);
    bool boxWaited = false;
    // What the user would do if there were one, two seconds on.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxWaited = true;
            box->close();
        }
    });
    watchdog.start(2000);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    QElapsedTimer timer;
    timer.start();
    while (!window.told && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(window.told);
    EXPECT_FALSE(boxWaited) << "the closing waited on its box";
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
