#pragma once

#include "advanced/AdvancedConnect.h"

#include <QObject>
#include <QString>

class AdvancedPageWork;
class StageOwner;

// The connect button's caption and the page's status line.
class AdvancedPortView {
public:
    virtual ~AdvancedPortView() = default;
    virtual void showPort(const QString& caption, const QString& status) = 0;
};

// The page's connect button. A disconnect is refused while any work uses the
// port (a run, named by its folder; a calibration, the page's own included; a
// flash transfer or mask upload): nothing is closed or sent, and a box says
// what uses it, shown once the exchange under way has ended so that it never
// holds one.
// Otherwise the button connects or disconnects (connectAdvancedPort); its
// work lasts until the port is what the click made it, and a click on the
// button meanwhile changes nothing. A connect that fails (a port box that
// names no port, a port that does not open) is said in the status line and
// in a box.
class AdvancedPortController : public QObject {
public:
    // `controls`: the page's port box and caption, which the page binds.
    AdvancedPortController(AdvancedPageWork& work, StageOwner& stage, AdvancedPortControls& controls,
                           AdvancedPortView& view, QObject* parent);

    // cmdopen_Click.
    void cmdopen_Click();

private:
    // True, with the user told, when work keeps the port open.
    bool disconnectRefused();
    void tellOnceNoExchangeRuns(const QString& text);
    // The button's work is over: the caption and status as the port is.
    void finish(const QString& failure);

    AdvancedPageWork& work_;
    StageOwner& stage_;
    AdvancedPortControls& controls_;
    AdvancedPortView& view_;
    bool working_ = false;
};
