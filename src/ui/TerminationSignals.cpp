#include "ui/TerminationSignals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A signal handler can reach nothing but a static; it only writes one byte.
volatile sig_atomic_t wakeFd = -1;

// Ends the running event loops, main()'s with status 0; without one (a
// test's own stepping) there is nothing to end.
void endEventLoop()
{
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void onTerminationSignal(int)
{
    const int saved = errno;
    if (wakeFd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeFd, &byte, 1);
    }
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QWidget* window) : QObject(window), window_(window)
{
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    wakeFd = wake_[1];
    notifier_ = new QSocketNotifier(wake_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(wake_[0], bytes, sizeof bytes) > 0) {
        }
        endProgram();
    });

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &oldTerm_);
    sigaction(SIGINT, &action, &oldInt_);
}

TerminationSignals::~TerminationSignals()
{
    if (wake_[0] < 0)
        return;
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGINT, &oldInt_, nullptr);
    wakeFd = -1;
    delete notifier_;
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void TerminationSignals::endProgram()
{
    if (!ending_) {
        ending_ = true;
        qApp->installEventFilter(this);
    }
    if (!window_) {
        endEventLoop();
        return;
    }
    // A window hidden behind a page ends no event loop by closing: the
    // program ends here once the window has closed, whichever window is shown.
    if (window_->close()) {
        endEventLoop();
        return;
    }
    // The window closes later, after the work it waits for: a box that work
    // waits on is answered as Escape answers it, since no one may be there to
    // answer it; then watch for that close.
    closeWaitingBoxes();
    watching_ = true; // the application's events pass this filter from the signal on
}

void TerminationSignals::closeWaitingBoxes()
{
    // Innermost first; a box without an Escape answer refuses and stays.
    constexpr int kMostNested = 8;
    for (int i = 0; i < kMostNested; ++i) {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == window_ || !box->close())
            return;
    }
}

bool TerminationSignals::eventFilter(QObject* watched, QEvent* event)
{
    // A box shown while the program ends: answered once its own loop runs.
    if (ending_ && event->type() == QEvent::Show) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget && widget->isWindow() && widget->isModal())
            QMetaObject::invokeMethod(this, [this] { closeWaitingBoxes(); }, Qt::QueuedConnection);
    }
    if (watching_ && watched == window_ && event->type() == QEvent::Close) {
        // Judged once the close has been handled: a window it closed is no longer shown.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (window_ && !window_->isVisible())
                    endEventLoop();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
