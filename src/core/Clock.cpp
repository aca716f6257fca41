#include "core/Clock.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

SystemClock::SystemClock() { timer_.start(); }

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

qint64 SystemClock::elapsedMs() const { return timer_.elapsed(); }

void SystemClock::sleepMs(int ms)
{
    if (ms <= 0)
        return;
    // A pause waits in the event loop, so the window answers meanwhile. Only the
    // thread of the window has one; another thread (a test's helper) sleeps.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    // Events run as processEvents() runs them (no deferred deletes), until the
    // wake-up timer has fired.
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    wake.start(ms);
    while (wake.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void SystemClock::processEvents() { QCoreApplication::processEvents(); }
