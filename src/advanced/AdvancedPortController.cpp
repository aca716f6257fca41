#include "advanced/AdvancedPortController.h"

#include "advanced/AdvancedLog.h"
#include "advanced/AdvancedPageWork.h"
#include "core/Globals.h"
#include "core/Prompts.h"
#include "link/port/ModCOMM.h"
#include "link/port/PortInUseStatus.h"
#include "link/port/PortNames.h"

#include <QMetaObject>
#include <QPointer>

AdvancedPortController::AdvancedPortController(AdvancedPageWork& work, StageOwner& stage,
                                               AdvancedPortControls& controls, AdvancedPortView& view,
                                               QObject* parent)
    : QObject(parent), work_(work), stage_(stage), controls_(controls), view_(view)
{
}

void AdvancedPortController::cmdopen_Click()
{
    // Its own switch-off lets events run: a second click there would close
    // the port the first is opening, or open the one it is closing.
    if (working_) {
        qCDebug(veldoAdvancedLog) << "cmdopen clicked while its connect or disconnect runs: nothing changed";
        return;
    }
    LinkContext link = work_.parts();
    const bool wasOpen = link.comm.portOpen();
    if (wasOpen && disconnectRefused())
        return;
    working_ = true;
    const QString failure = connectAdvancedPort(link, stage_, controls_);
    if (!failure.isEmpty())
        qCDebug(veldoAdvancedLog).noquote() << "connect failed:" << failure;
    else
        qCDebug(veldoAdvancedLog).noquote() << (wasOpen ? "disconnect:" : "connect:")
                                            << comDeviceName(link.comm.commPort());
    // A close asked inside another exchange comes once that one is over; the
    // button's work lasts until then.
    link.comm.guard().whenFree([self = QPointer<AdvancedPortController>(this), failure] {
        if (self)
            self->finish(failure);
    });
}

bool AdvancedPortController::disconnectRefused()
{
    // The page's own procedures too: a calibration left without its port
    // would go on with frames that never come.
    const QString user = work_.parts().comm.guard().workUsingPort();
    if (user.isEmpty())
        return false;
    qCDebug(veldoAdvancedLog).noquote() << "disconnect refused:" << user << "is using the port";
    tellOnceNoExchangeRuns(QStringLiteral("Not disconnected: ") + user +
                           QStringLiteral(" is using the port. Disconnect once it has ended."));
    return true;
}

void AdvancedPortController::tellOnceNoExchangeRuns(const QString& text)
{
    LinkGuard& guard = work_.parts().comm.guard();
    if (!guard.held()) {
        work_.parts().prompts.message(text);
        return;
    }
    // A box shown inside an exchange (a frame of the run, a page of a
    // transfer) would hold it until answered: it comes once that exchange is
    // over. Between two exchanges of a transfer it comes there, not after the
    // whole transfer; after a lone exchange, from the event loop, out of the
    // step that sent it.
    guard.afterExchange([self = QPointer<AdvancedPortController>(this), text] {
        if (!self)
            return;
        if (self->work_.parts().comm.guard().held()) {
            self->work_.parts().prompts.message(text);
            return;
        }
        QMetaObject::invokeMethod(
            self.data(),
            [self, text] {
                if (self)
                    self->tellOnceNoExchangeRuns(text);
            },
            Qt::QueuedConnection);
    });
}

void AdvancedPortController::finish(const QString& failure)
{
    working_ = false;
    const LinkContext& parts = work_.parts();
    controls_.cmdopen = advancedPortCaption(parts.comm.portOpen());
    // A good connect or disconnect replaces what an earlier failure left there.
    view_.showPort(controls_.cmdopen,
                   failure.isEmpty() ? portInUseStatus(parts.comm, parts.globals.serialNumber) : failure);
    // A failed connect is told as every failure is: the status line may be
    // scrolled away, and a screen reader does not read it out.
    if (!failure.isEmpty())
        tellOnceNoExchangeRuns(failure);
}
