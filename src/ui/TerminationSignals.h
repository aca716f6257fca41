#pragma once

#include <QObject>
#include <QPointer>

#include <csignal>

class QSocketNotifier;
class QWidget;

// Ends the program through a window's own closing steps when the system asks
// it to end (SIGTERM, as at log-out, or SIGINT from a terminal), as if the
// user had closed the window: the instrument's drives are switched off and
// the settings written. The signal only wakes the event loop; the window is
// closed from there. One at a time per program; the signals' earlier handling
// comes back when it goes. The event loop then ends with status 0, also when
// the window was hidden behind a page and its close would end nothing itself.
// From the signal on, a box that the closing shows (a file it could not
// write) is answered as Escape answers it: it is told, and nobody is waited for.
class TerminationSignals final : public QObject {
public:
    explicit TerminationSignals(QWidget* window);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes the window as the user would, and ends the event loop with
    // status 0 once it has closed.
    void endProgram();
    // The boxes open over the program while its window waits for work to end.
    void closeWaitingBoxes();

    QPointer<QWidget> window_;
    bool watching_ = false;
    bool ending_ = false; // boxes shown from here on are answered at once
    int wake_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
};
