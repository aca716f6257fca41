#include "link/commands/StageOwner.h"

#include "core/Clock.h"
#include "link/LinkLog.h"
#include "link/commands/TemperatureSenders.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/LinkState.h"

#include <QStringList>

#include <functional>

namespace {

constexpr int kAfterDriveOffMs = 10;
const QString kPortsOpening = QStringLiteral("the port's opening");

QString partName(StagePart part)
{
    return part == StagePart::Drive ? QStringLiteral("drive") : QStringLiteral("light");
}

void trace(StagePart part, const QString& what)
{
    qCDebug(veldoLinkLog).noquote() << QStringLiteral("stage %1: %2").arg(partName(part), what);
}

// The part a sub-command of the service page drives; none for a target or a sensor's query.
std::optional<StagePart> partOf(TemperatureSubCommand sub)
{
    switch (sub) {
    case TemperatureSubCommand::PeltierDirection:
    case TemperatureSubCommand::PeltierDrive:
    case TemperatureSubCommand::FanLevel:
    case TemperatureSubCommand::HeatPower:
    case TemperatureSubCommand::CoolPower:
        return StagePart::Drive;
    case TemperatureSubCommand::BlueLightLevel:
        return StagePart::Light;
    case TemperatureSubCommand::Sensor2Query:
    case TemperatureSubCommand::TemperatureTarget:
        break;
    }
    return std::nullopt;
}

// Whether the command `send` sends went out: a write of it reached the
// device whole and none failed. One refused before its write (no port, the
// link busy) did not go out either.
bool wentOut(const ModCOMM& comm, const std::function<void()>& send)
{
    const ModCOMM::WriteCounts before = comm.writeCounts();
    send();
    const ModCOMM::WriteCounts after = comm.writeCounts();
    return after.whole > before.whole && after.failed == before.failed;
}

QString switchOffText(const QString& cause, const QStringList& sent, const QStringList& notSent, bool portOpen)
{
    if (notSent.isEmpty())
        return QStringLiteral("switched off for %1").arg(cause);
    QString text = QStringLiteral("switch-off for %1 not sent: %2 - %3")
                       .arg(cause, notSent.join(QStringLiteral(", ")),
                            portOpen ? QStringLiteral("the write failed") : QStringLiteral("no port open"));
    if (!sent.isEmpty())
        text += QStringLiteral("; sent: ") + sent.join(QStringLiteral(", "));
    return text;
}

} // namespace

StageOwner::StageOwner(LinkContext& home, LinkState& state) : home_(home), state_(state)
{
    // A window's opening of the port in use (start-up's search opens it
    // otherwise, and start-up says so itself).
    portWatch_ = home_.comm.watchPortInUse([this](PortInUseChange change) {
        if (change == PortInUseChange::Opened)
            portOpened(home_, kPortsOpening);
    });
}

StageOwner::~StageOwner() { home_.comm.unwatchPortInUse(portWatch_); }

void StageOwner::take(LinkContext& ctx, StagePart part, StageHolder& holder, const QString& name,
                      const QString& cause)
{
    Hold& h = hold(part);
    if (h.holder == &holder) {
        if (h.name != name)
            trace(part, QStringLiteral("handed from %1 to %2 - %3").arg(h.name, name, cause));
        h.name = name;
        return;
    }
    const bool another = h.holder != nullptr;
    if (another)
        drop(part, QStringLiteral("taken by %1 - %2").arg(name, cause));
    // The new holder's from here on: whatever the switch-off lets run finds it taken.
    Hold& now = hold(part);
    now.holder = &holder;
    now.name = name;
    ++now.changes;
    if (!another)
        trace(part, QStringLiteral("taken by %1 - %2").arg(name, cause));
    else
        switchOff(ctx, part, kStageFanAtRest, QStringLiteral("its taking by %1").arg(name));
}

void StageOwner::end(LinkContext& ctx, StagePart part, const QString& cause, int fanAtRest)
{
    if (hold(part).holder)
        drop(part, QStringLiteral("released for %1").arg(cause));
    switchOff(ctx, part, fanAtRest, cause);
}

void StageOwner::portOpened(LinkContext& ctx, const QString& cause)
{
    if (ctx.comm.dummyMode()) {
        trace(StagePart::Drive, QStringLiteral("switch-off for %1 not sent: dummy mode").arg(cause));
        return;
    }
    end(ctx, StagePart::Drive, cause);
    end(ctx, StagePart::Light, cause);
}

void StageOwner::release(LinkContext& ctx, const StageHolder& holder, const QString& cause)
{
    for (const StagePart part : {StagePart::Drive, StagePart::Light}) {
        if (hold(part).holder == &holder)
            end(ctx, part, cause);
    }
}

void StageOwner::portLost(const QString& cause)
{
    for (const StagePart part : {StagePart::Drive, StagePart::Light}) {
        if (hold(part).holder)
            drop(part, QStringLiteral("released for %1; nothing could be sent").arg(cause));
    }
}

void StageOwner::forget(const StageHolder& holder)
{
    for (const StagePart part : {StagePart::Drive, StagePart::Light}) {
        Hold& h = hold(part);
        if (h.holder == &holder) {
            trace(part, QStringLiteral("%1 went away").arg(h.name));
            h.holder = nullptr;
            h.name.clear();
            ++h.changes;
        }
    }
}

bool StageOwner::holds(StagePart part, const StageHolder& holder) const
{
    return hold(part).holder == &holder;
}

QString StageOwner::holderName(StagePart part) const
{
    return hold(part).holder ? hold(part).name : QString();
}

void StageOwner::drop(StagePart part, const QString& why)
{
    Hold& h = hold(part);
    StageHolder* const was = h.holder;
    trace(part, QStringLiteral("%1 (held by %2)").arg(why, h.name));
    h.holder = nullptr;
    h.name.clear();
    ++h.changes;
    // Told last: what it does on being told finds the part held by nobody.
    if (was)
        was->stageReleased(part);
}

bool StageOwner::refused(StagePart part, const StageHolder& holder, const char* command) const
{
    if (holds(part, holder))
        return false;
    const QString by = hold(part).holder ? hold(part).name : QStringLiteral("nobody");
    trace(part, QStringLiteral("%1 not sent: held by %2").arg(QLatin1String(command), by));
    return true;
}

void StageOwner::switchOff(LinkContext& ctx, StagePart part, int fanAtRest, const QString& cause)
{
    LinkGuard& guard = ctx.comm.guard();
    if (!guard.busy()) {
        sendOff(ctx, part, fanAtRest, cause);
        return;
    }
    // Inside another exchange's wait: its bytes must not be cut into. A drive
    // under way ends without its level all the same; the switch-off follows
    // the exchange, unless the part has changed hands again meanwhile.
    if (part == StagePart::Drive)
        ++state_.peltierOffsAsked;
    trace(part, QStringLiteral("switch-off for %1 waits for the exchange under way").arg(cause));
    guard.whenFree(
        [this, alive = std::weak_ptr<bool>(alive_), part, fanAtRest, cause, changes = hold(part).changes] {
            if (alive.lock() && hold(part).changes == changes)
                sendOff(home_, part, fanAtRest, cause);
        });
}

void StageOwner::sendOff(LinkContext& ctx, StagePart part, int fanAtRest, const QString& cause)
{
    QStringList sent;
    QStringList notSent;
    const auto send = [&](const QString& command, const std::function<void()>& sender) {
        (wentOut(ctx.comm, sender) ? sent : notSent) << command;
    };
    if (part == StagePart::Drive) {
        send(QStringLiteral("Peltier off"), [&] { SendPeltierOff(ctx, state_); });
        ctx.clock.sleepMs(kAfterDriveOffMs);
        send(QStringLiteral("fan at %1").arg(fanAtRest), [&] { SendFanLevel(ctx, fanAtRest); });
    } else {
        // A holder told shows its own indicator.
        send(QStringLiteral("light off"), [&] { (void)SendLightPulse(ctx, 0, 0); });
    }
    trace(part, switchOffText(cause, sent, notSent, ctx.comm.portOpen()));
}

int StageOwner::heat(LinkContext& ctx, const StageHolder& holder, int power, bool showCommValues)
{
    if (refused(StagePart::Drive, holder, "heat"))
        return -1;
    return SendPeltierHeat(ctx, state_, power, showCommValues);
}

int StageOwner::cool(LinkContext& ctx, const StageHolder& holder, int power, bool showCommValues)
{
    if (refused(StagePart::Drive, holder, "cool"))
        return -1;
    return SendPeltierCool(ctx, state_, power, showCommValues);
}

int StageOwner::driveOff(LinkContext& ctx, const StageHolder& holder)
{
    if (refused(StagePart::Drive, holder, "Peltier off"))
        return -1;
    return SendPeltierOff(ctx, state_);
}

int StageOwner::fanLevel(LinkContext& ctx, const StageHolder& holder, int level)
{
    if (refused(StagePart::Drive, holder, "fan level"))
        return -1;
    return SendFanLevel(ctx, level);
}

std::optional<LightIndicator> StageOwner::light(LinkContext& ctx, const StageHolder& holder, int level,
                                                int pulseSecondsLeft)
{
    if (refused(StagePart::Light, holder, "light level"))
        return std::nullopt;
    return SendLightPulse(ctx, level, pulseSecondsLeft);
}

std::optional<ShortReply> StageOwner::send(LinkContext& ctx, const StageHolder& holder, TemperatureSubCommand sub,
                                           int value, WriteWay way)
{
    const std::optional<StagePart> part = partOf(sub);
    if (!part || refused(*part, holder, "the service page's command"))
        return std::nullopt;
    const std::optional<CommandFrame> frame = makeTemperatureCommand(sub, value);
    if (!frame)
        return std::nullopt;
    writeFrame(ctx, *frame, way);
    return readShortReply(ctx);
}

