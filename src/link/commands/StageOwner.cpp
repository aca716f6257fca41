#include "link/commands/StageOwner.h"

#include "core/Clock.h"
#include "link/LinkLog.h"
#include "link/commands/TemperatureSenders.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/LinkState.h"

namespace {

constexpr int kAfterDriveOffMs = 10;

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

} // namespace

StageOwner::StageOwner(LinkContext& home, LinkState& state) : home_(home), state_(state) {}

StageOwner::~StageOwner() = default;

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
        switchOff(ctx, part, kStageFanAtRest);
}

void StageOwner::end(LinkContext& ctx, StagePart part, const QString& cause, int fanAtRest)
{
    if (hold(part).holder)
        drop(part, QStringLiteral("released for %1").arg(cause));
    else
        trace(part, QStringLiteral("switched off for %1").arg(cause));
    switchOff(ctx, part, fanAtRest);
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

void StageOwner::switchOff(LinkContext& ctx, StagePart part, int fanAtRest)
{
    LinkGuard& guard = ctx.comm.guard();
    if (!guard.busy()) {
        sendOff(ctx, part, fanAtRest);
        return;
    }
    // Inside another exchange's wait: its bytes must not be cut into. A drive
    // under way ends without its level all the same; the switch-off follows
    // the exchange, unless the part has changed hands again meanwhile.
    if (part == StagePart::Drive)
        ++state_.peltierOffsAsked;
    trace(part, QStringLiteral("switch-off waits for the exchange under way"));
    guard.whenFree([this, alive = std::weak_ptr<bool>(alive_), part, fanAtRest, changes = hold(part).changes] {
        if (alive.lock() && hold(part).changes == changes)
            sendOff(home_, part, fanAtRest);
    });
}

void StageOwner::sendOff(LinkContext& ctx, StagePart part, int fanAtRest)
{
    if (part == StagePart::Drive) {
        SendPeltierOff(ctx, state_);
        ctx.clock.sleepMs(kAfterDriveOffMs);
        SendFanLevel(ctx, fanAtRest);
    } else {
        (void)SendLightPulse(ctx, 0, 0); // a holder told shows its own indicator
    }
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

void StageOwner::restFan(LinkContext& ctx)
{
    if (hold(StagePart::Drive).holder) {
        trace(StagePart::Drive, QStringLiteral("fan at rest not sent: held by %1").arg(hold(StagePart::Drive).name));
        return;
    }
    SendFanLevel(ctx, kStageFanAtRest);
}
