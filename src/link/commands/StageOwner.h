#pragma once

#include "link/commands/LightPulse.h"
#include "link/commands/TemperatureCommand.h"
#include "link/protocol/LinkContext.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/SendSteps.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

struct LinkState;

// What of the stage one holder drives: the Peltier drive together with its
// fan, or the blue light.
enum class StagePart { Drive, Light };

// The fan once nothing regulates: at rest while the program runs, stopped
// once it has closed.
inline constexpr int kStageFanAtRest = 128;
inline constexpr int kStageFanClosed = 0;

// What drives the stage: the main window's regulation and light pulses, the
// service page's stage and light controls.
class StageHolder {
public:
    virtual ~StageHolder() = default;
    // `part` is no longer this holder's: another took it, or an ending
    // switched it off. The holder shows it off; nothing it sends for that part
    // goes out any more.
    virtual void stageReleased(StagePart part) = 0;
};

// The one owner of the stage's drive, fan and light. Each part has one holder
// at a time; taking a part from another holder, and every ending (a stop, an
// untick, a page's Close, closing, a lost port, the port closed on purpose),
// go through here and leave the part as a stop leaves it: the drive off and
// the fan at its level at rest, or the light off. A holder's own commands go out only while it holds the part.
// Nothing else in the program sends a drive level, a fan level or a light level.
class StageOwner {
public:
    // `home`: the context an ending's commands go through when the link was
    // busy at the ending and they wait for it (the main window's, which lives
    // as long as the program). `state`: the link's stage knowledge (its last
    // reading, controller kind and switch-offs asked), which the main window's
    // regulation reads too.
    StageOwner(LinkContext& home, LinkState& state);
    ~StageOwner();
    StageOwner(const StageOwner&) = delete;
    StageOwner& operator=(const StageOwner&) = delete;

    LinkState& linkState() { return state_; }

    // `holder` takes `part`, under `name` for the trace (which step of it
    // drives). A part another holder held is switched off first, as a stop
    // leaves it, and that holder told; the same holder taking it again only
    // changes its name.
    void take(LinkContext& ctx, StagePart part, StageHolder& holder, const QString& name, const QString& cause);
    // An ending: `part` switched off as a stop leaves it (Peltier off, 10 ms,
    // the fan at `fanAtRest`; the light off), whoever held it, and its holder
    // told. The commands go out at once, or once the exchange under way when
    // it came has ended; a drive under way ends without its level either way.
    void end(LinkContext& ctx, StagePart part, const QString& cause, int fanAtRest = kStageFanAtRest);
    // Ends the parts `holder` holds, and nothing else.
    void release(LinkContext& ctx, const StageHolder& holder, const QString& cause);
    // The port was lost (or is closed at closing): every holder is told, and
    // each part held traced as a switch-off for `cause` that could not go
    // out; an ending for the same cause that follows before the port opens
    // again, with nothing to send, adds no line of its own.
    void portLost(const QString& cause, int fanAtRest = kStageFanAtRest);
    // A holder that goes away: forgotten, nothing sent.
    void forget(const StageHolder& holder);

    bool holds(StagePart part, const StageHolder& holder) const;
    // Who holds `part` now, as it was named when taken; empty for nobody.
    QString holderName(StagePart part) const;

    // A holder's own commands, through its own context (its console shows the
    // replies). Refused, with nothing sent, unless `holder` holds the part:
    // the drive commands and the fan the drive, the light the light.
    int heat(LinkContext& ctx, const StageHolder& holder, int power, bool showCommValues);
    int cool(LinkContext& ctx, const StageHolder& holder, int power, bool showCommValues);
    int driveOff(LinkContext& ctx, const StageHolder& holder);
    int fanLevel(LinkContext& ctx, const StageHolder& holder, int level);
    std::optional<LightIndicator> light(LinkContext& ctx, const StageHolder& holder, int level, int pulseSecondsLeft);
    // The service page's own frames: the direction, the drive level and the
    // fan (the drive's), the blue light (the light's), written the page's way
    // with its reply read and handed back. None when refused, for a value that
    // does not fit a byte, or for a sub-command that is no drive, fan or light.
    std::optional<ShortReply> send(LinkContext& ctx, const StageHolder& holder, TemperatureSubCommand sub, int value,
                                   WriteWay way);

    // The port in use opened: start-up's, the service page's connect, a
    // reopen (these last told by the port itself). A lost port or a program
    // ended without its closing may have left the stage driving: both parts
    // are ended as a stop ends them before anything drives, and nobody holds
    // either until one takes it. Nothing goes out in dummy mode.
    void portOpened(LinkContext& ctx, const QString& cause);
    // The port in use is about to be closed on purpose (the service page's
    // disconnect): an ending, "the port's closing". Both parts are switched
    // off as a stop leaves them and their holders told, before the port
    // closes, in dummy mode too (the service page's stage sends in it). Asked
    // inside another exchange, the holders are told at once and the
    // switch-off follows that exchange, so a close asked after this one
    // follows the switch-off. A holder that takes a part before the port has
    // closed is told when it closes (the port tells).
    void portClosing(LinkContext& ctx);

private:
    struct Hold {
        StageHolder* holder = nullptr;
        QString name;
        int changes = 0; // every taking and ending counts one
    };

    Hold& hold(StagePart part) { return holds_[static_cast<size_t>(part)]; }
    const Hold& hold(StagePart part) const { return holds_[static_cast<size_t>(part)]; }
    // The part held by nobody from now on, its holder told; what it held is traced.
    void drop(StagePart part, const QString& why);
    bool refused(StagePart part, const StageHolder& holder, const char* command) const;
    void switchOff(LinkContext& ctx, StagePart part, int fanAtRest, const QString& cause);
    // Traced from what went out: "switched off" only when every command did.
    void sendOff(LinkContext& ctx, StagePart part, int fanAtRest, const QString& cause);

    LinkContext& home_;
    LinkState& state_;
    std::array<Hold, 2> holds_;
    // For each part, the cause whose switch-off portLost told as not sent.
    std::array<QString, 2> unsentTold_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int portWatch_ = 0;
};
