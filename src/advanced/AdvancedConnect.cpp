#include "advanced/AdvancedConnect.h"

#include "advanced/AdvancedBoxNumbers.h"
#include "link/commands/StageOwner.h"
#include "link/port/ModCOMM.h"
#include "link/port/PortNames.h"
#include "link/port/PortOwner.h"
#include "link/protocol/LinkContext.h"

#include <optional>

namespace {

// The port box holds no whole number: named as typed, an empty box too.
QString notAPortText(const QString& typed)
{
    return QStringLiteral("The port number \"") + typed +
           QStringLiteral("\" is not a whole number: no port was opened.");
}

// "COM7 (/dev/ttyUSB6)": the port tried and the device it stands for; a
// number outside the port table stands for none.
QString triedPortText(const ModCOMM& comm, int port)
{
    const QString name = comDeviceName(port);
    if (!comm.record(port))
        return name;
    return name + QStringLiteral(" (") + comm.mapping().devicePath(name) + QLatin1Char(')');
}

} // namespace

QString connectAdvancedPort(LinkContext& link, StageOwner& stage, AdvancedPortControls& controls)
{
    ModCOMM& comm = link.comm;
    QString failure;
    if (comm.portOpen()) {
        stage.portClosing(link);
        closePortInUse(comm);
    } else if (const std::optional<int> port = wholeBoxNumber(controls.txtcom); !port) {
        failure = notAPortText(controls.txtcom);
    } else {
        // The typed port stays the port in use also when it fails to open; one
        // beyond the port table is refused by the port module, by its number.
        comm.setCommPort(*port);
        if (openPortInUse(comm, comm.commPort(), kAdvancedBaudRate) != 0)
            failure = QStringLiteral("COMPORT not opened. ") + triedPortText(comm, comm.commPort()) +
                      QStringLiteral(": ") + comm.lastErrorText().trimmed();
    }
    controls.cmdopen = advancedPortCaption(comm.portOpen());
    return failure;
}

QString advancedPortBoxText(const ModCOMM& comm)
{
    if (comm.commPort() >= 1 && comm.commPort() <= ModCOMM::kPortCount)
        return QString::number(comm.commPort());
    return AdvancedPortControls{}.txtcom;
}

QString advancedPortCaption(bool portOpen)
{
    return portOpen ? QStringLiteral("Connected") : QStringLiteral("DisConnected");
}
