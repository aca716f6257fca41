#include "link/commands/StageOwner.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "link/LinkLog.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/ExchangeScope.h"
#include "link/protocol/LinkState.h"
#include "link/protocol/ReplyText.h"
#include "link/commands/TemperatureFrame.h"
#include "link/commands/TemperatureReply.h"

#include <algorithm>

// The stage's own senders: the only place where its drive, fan and light
// frames are built. Each sends one "T" command (two for the analog heat and
// cool) and reads its reply; the readings go to state.lastTemperature.
namespace {

// The analog controller needs its direction settled before the drive level comes.
constexpr int kDirectionSettleMs = 100;

// Temperature commands go on the wire as one byte array.
ShortReply exchange(LinkContext& ctx, TemperatureSubCommand sub, int value)
{
    const std::optional<CommandFrame> frame = makeTemperatureCommand(sub, value);
    if (!frame)
        return {};
    ExchangeScope held(ctx);
    if (held.refused())
        return {};
    writeFrame(held.context(), *frame, WriteWay::Array);
    return readShortReply(held.context());
}

// The reply to a heat, cool or off command: its reading (or 0) becomes the
// last temperature and its display goes into txt_in.
int takeDriveReply(LinkContext& ctx, LinkState& state, const ShortReply& reply)
{
    if (reply.isEmpty()) {
        ctx.console.setCommText(replyDisplayText(reply));
        return -1;
    }
    if (reply.size() < 3)
        return -1; // cannot be decoded: nothing shown, nothing kept
    state.lastTemperature = ParseTemperatureReply(reply, ctx.globals.hardwareGeneration);
    ctx.console.setCommText(replyDisplayText(reply));
    return 1;
}

void forceDigitalOnGeneration2(const Globals& globals, LinkState& state)
{
    if (globals.hardwareGeneration == 2)
        state.analogController = false;
}

// What differs between heating and cooling.
struct DriveKind {
    int direction;
    TemperatureSubCommand digitalCommand;
    int maxPower;
    const char* analogText;
    const char* digitalText;
};

constexpr DriveKind kHeat{kPeltierHeatDirection, TemperatureSubCommand::HeatPower, kMaxHeatPower, "heat_an:",
                          "heat_dig:"};
constexpr DriveKind kCool{kPeltierCoolDirection, TemperatureSubCommand::CoolPower, kMaxCoolPower, "cool_an:",
                          "cool_dig:"};

// The heat or cool sequence once the port is known open. The status line
// shows the power as given; what is sent is clamped to the kind's maximum.
int drive(LinkContext& ctx, LinkState& state, const DriveKind& kind, int power, bool showCommValues)
{
    // A negative power cannot travel in a byte: refuse before the direction goes out.
    if (power < 0)
        return -1;
    const int sent = std::min(power, kind.maxPower);
    // A stop handled in any pause of this command (the flush's too) switched
    // the stage off: what is left of the command would drive it again.
    const int offsBefore = state.peltierOffsAsked;
    flushBeforeSend(ctx);
    forceDigitalOnGeneration2(ctx.globals, state);
    if (state.peltierOffsAsked != offsBefore)
        return -1;

    ShortReply reply;
    if (state.analogController) {
        exchange(ctx, TemperatureSubCommand::PeltierDirection, kind.direction);
        ctx.clock.sleepMs(kDirectionSettleMs);
        // A stop handled in the direction's exchange or the pause switched the
        // stage off: the level would drive it again with nothing to follow.
        if (state.peltierOffsAsked != offsBefore)
            return -1;
        ctx.console.setStatus(QLatin1String(kind.analogText) + QString::number(power));
        reply = exchange(ctx, TemperatureSubCommand::PeltierDrive, sent);
    } else {
        if (showCommValues)
            ctx.console.setStatus(QLatin1String(kind.digitalText) + QString::number(power));
        reply = exchange(ctx, kind.digitalCommand, sent);
    }
    return takeDriveReply(ctx, state, reply);
}

// Heats with a power up to 230 (above is sent as 230). The analog controller
// gets the direction, 100 ms later the drive level; the digital one the heating
// power. `showCommValues` is the "Show Communication values" menu tick, which
// shows the digital power in the status line. 1 when a reply came, else -1
// (port closed, negative power, no reply or a cut reply); nothing is sent for
// a negative power. A Peltier switch-off asked while the command waits (a
// stop handled in its flush's pause, the direction's reply or the pause
// before the level) ends the command there: nothing more of it goes out, -1.
int SendPeltierHeat(LinkContext& ctx, LinkState& state, int power, bool showCommValues)
{
    power = std::min(power, kMaxHeatPower);
    if (!requirePortOpen(ctx))
        return -1;
    return drive(ctx, state, kHeat, power, showCommValues);
}

// Cools with a power up to 245, as SendPeltierHeat heats. The status line
// shows the power as it was asked for.
int SendPeltierCool(LinkContext& ctx, LinkState& state, int power, bool showCommValues)
{
    if (!requirePortOpen(ctx))
        return -1;
    return drive(ctx, state, kCool, power, showCommValues);
}

// Drive level 0 on either controller kind: 1 when a reply came, else -1.
// Counted as asked in `state` whether it goes out or not.
int SendPeltierOff(LinkContext& ctx, LinkState& state)
{
    ++state.peltierOffsAsked; // also when refused: the drive under way ends all the same
    if (!requirePortOpen(ctx))
        return -1;
    flushBeforeSend(ctx);
    return takeDriveReply(ctx, state, exchange(ctx, TemperatureSubCommand::PeltierDrive, 0));
}

// Sets the stage fan. No port test and no flush: it writes at once. 1 once the
// exchange is over, with or without a reply; -1, with nothing sent, for a
// level outside 0..255.
int SendFanLevel(LinkContext& ctx, int level)
{
    if (!makeTemperatureCommand(TemperatureSubCommand::FanLevel, level))
        return -1;
    exchange(ctx, TemperatureSubCommand::FanLevel, level);
    return 1;
}

// Sets the blue light (level 0 switches it off) and shows the reply in txt_in.
// No port test. The indicator to show; none, with nothing sent and the
// indicator left as it is, for a level outside 0..255 or while another
// exchange holds the link.
std::optional<LightIndicator> SendLightPulse(LinkContext& ctx, int level, int pulseSecondsLeft)
{
    // Checked first, so that the indicator never shows a light that was not sent.
    const std::optional<CommandFrame> frame = makeTemperatureCommand(TemperatureSubCommand::BlueLightLevel, level);
    if (!frame)
        return std::nullopt;
    ExchangeScope exchange(ctx);
    if (exchange.refused())
        return std::nullopt;
    LinkContext& held = exchange.context();
    flushBeforeSend(held);
    const LightIndicator indicator = lightIndicatorFor(level, pulseSecondsLeft);
    writeFrame(held, *frame, WriteWay::Whole);
    held.console.setCommText(replyDisplayText(readShortReply(held)));
    return indicator;
}

} // namespace

#include <QStringList>

#include <functional>

namespace {

constexpr int kAfterDriveOffMs = 10;
const QString kPortsOpening = QStringLiteral("the port's opening");
const QString kPortsClosing = QStringLiteral("the port's closing");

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

// The commands of a part's switch-off, as its trace names them.
QStringList switchOffCommands(StagePart part, int fanAtRest)
{
    if (part == StagePart::Drive)
        return {QStringLiteral("Peltier off"), QStringLiteral("fan at %1").arg(fanAtRest)};
    return {QStringLiteral("light off")};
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
        // Whoever took a part while the closing's switch-off went out can send nothing now.
        if (change == PortInUseChange::Closed)
            portLost(kPortsClosing);
    });
}

StageOwner::~StageOwner() { home_.comm.unwatchPortInUse(portWatch_); }

void StageOwner::take(LinkContext& ctx, StagePart part, StageHolder& holder, const QString& name,
                      const QString& cause)
{
    Hold& h = hold(part);
    unsentTold_[static_cast<size_t>(part)].clear();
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
        for (const StagePart part : {StagePart::Drive, StagePart::Light})
            trace(part, QStringLiteral("switch-off for %1 not sent: dummy mode").arg(cause));
        return;
    }
    end(ctx, StagePart::Drive, cause);
    end(ctx, StagePart::Light, cause);
}

void StageOwner::portClosing(LinkContext& ctx)
{
    end(ctx, StagePart::Drive, kPortsClosing);
    end(ctx, StagePart::Light, kPortsClosing);
}

void StageOwner::release(LinkContext& ctx, const StageHolder& holder, const QString& cause)
{
    for (const StagePart part : {StagePart::Drive, StagePart::Light}) {
        if (hold(part).holder == &holder)
            end(ctx, part, cause);
    }
}

void StageOwner::portLost(const QString& cause, int fanAtRest)
{
    for (const StagePart part : {StagePart::Drive, StagePart::Light}) {
        if (!hold(part).holder)
            continue;
        // Worded as every switch-off that could not go out, and told once: the
        // ending that follows for the same cause adds nothing.
        drop(part, switchOffText(cause, {}, switchOffCommands(part, fanAtRest), false));
        unsentTold_[static_cast<size_t>(part)] = cause;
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
    const QStringList commands = switchOffCommands(part, fanAtRest);
    const auto send = [&](const QString& command, const std::function<void()>& sender) {
        (wentOut(ctx.comm, sender) ? sent : notSent) << command;
    };
    if (part == StagePart::Drive) {
        send(commands.at(0), [&] { SendPeltierOff(ctx, state_); });
        ctx.clock.sleepMs(kAfterDriveOffMs);
        send(commands.at(1), [&] { SendFanLevel(ctx, fanAtRest); });
    } else {
        // A holder told shows its own indicator.
        send(commands.at(0), [&] { (void)SendLightPulse(ctx, 0, 0); });
    }
    QString& told = unsentTold_[static_cast<size_t>(part)];
    const bool toldAlready = sent.isEmpty() && !ctx.comm.portOpen() && told == cause;
    told.clear();
    if (!toldAlready)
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

