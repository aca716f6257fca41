#include "advanced/AdvancedConnect.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "link/port/ModCOMM.h"
#include "link/port/PortOwner.h"

#include <algorithm>

namespace {

// The number in the box, rounded to the nearest whole number; anything beyond
// the port table is refused by the port module itself.
int typedPort(const QString& text)
{
    const double value = std::clamp(textValue(text), -1.0, double(ModCOMM::kPortCount + 1));
    return static_cast<int>(roundHalfEven(value));
}

} // namespace

QString connectAdvancedPort(ModCOMM& comm, AdvancedPortControls& controls)
{
    if (comm.portOpen()) {
        closePortInUse(comm);
        controls.cmdopen = QStringLiteral("DisConnected");
        return {};
    }
    // The typed port stays the port in use also when it fails to open.
    comm.setCommPort(typedPort(controls.txtcom));
    if (openPortInUse(comm, comm.commPort(), kAdvancedBaudRate) != 0)
        return QStringLiteral("COMPORT not opened. ") + comm.lastErrorText().trimmed();
    controls.cmdopen = QStringLiteral("Connected");
    return {};
}

QString advancedPortCaption(bool portOpen)
{
    return portOpen ? QStringLiteral("Connected") : QStringLiteral("DisConnected");
}
