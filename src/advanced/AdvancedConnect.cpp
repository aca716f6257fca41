#include "advanced/AdvancedConnect.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "link/commands/StageOwner.h"
#include "link/port/ModCOMM.h"
#include "link/port/PortNames.h"
#include "link/port/PortOwner.h"
#include "link/protocol/LinkContext.h"

#include <algorithm>

namespace {

// Far beyond the port table, still a whole number: a port the module refuses
// is named as it was typed.
constexpr double kLargestTypedPort = 999999;

// The number in the box, rounded to the nearest whole number; anything beyond
// the port table is refused by the port module itself.
int typedPort(const QString& text)
{
    const double value = std::clamp(textValue(text), -kLargestTypedPort, kLargestTypedPort);
    return static_cast<int>(roundHalfEven(value));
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
    } else {
        // The typed port stays the port in use also when it fails to open.
        comm.setCommPort(typedPort(controls.txtcom));
        if (openPortInUse(comm, comm.commPort(), kAdvancedBaudRate) != 0)
            failure = QStringLiteral("COMPORT not opened. ") + triedPortText(comm, comm.commPort()) +
                      QStringLiteral(": ") + comm.lastErrorText().trimmed();
    }
    controls.cmdopen = advancedPortCaption(comm.portOpen());
    return failure;
}

QString advancedPortCaption(bool portOpen)
{
    return portOpen ? QStringLiteral("Connected") : QStringLiteral("DisConnected");
}
