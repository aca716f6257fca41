#pragma once

#include "core/Console.h"
#include "link/commands/StageOwner.h"
#include "link/protocol/LinkContext.h"
#include "link/protocol/LinkState.h"

#include <optional>
#include <vector>

// A holder of the stage that only keeps what it was told: the parts it lost.
struct RecordingStageHolder final : StageHolder {
    void stageReleased(StagePart part) override { released.push_back(part); }
    std::vector<StagePart> released;
};

// The stage's owner as a test builds it beside its own link: a link state of
// its own, and the test's context as the one its waiting switch-offs go through.
struct TestStageOwner {
    explicit TestStageOwner(LinkContext& home) : owner(home, state) {}
    LinkState state;
    StageOwner owner;
};

// What a page or window under test gets for the stage's owner, with a context
// of its own parts.
struct StandaloneStageOwner {
    StandaloneStageOwner(Globals& globals, ModCOMM& comm, Clock& clock, Prompts& prompts)
        : link{globals, comm, clock, console, prompts}, stage(link)
    {
    }
    MemoryConsole console;
    LinkContext link;
    TestStageOwner stage;
    StageOwner& owner() { return stage.owner; }
};

// The whole stage held by a test: its drive, fan and light commands go out
// through the owner as a holder's do, with the bytes the owner's senders send.
// Taking the stage from nobody sends nothing.
struct HeldStage final : StageHolder {
    HeldStage(LinkContext& link, LinkState& state) : ctx(link), owner(link, state)
    {
        owner.take(ctx, StagePart::Drive, *this, QStringLiteral("the test"), QStringLiteral("a test's command"));
        owner.take(ctx, StagePart::Light, *this, QStringLiteral("the test"), QStringLiteral("a test's command"));
    }
    void stageReleased(StagePart) override {}

    int heat(int power, bool showCommValues) { return owner.heat(ctx, *this, power, showCommValues); }
    int cool(int power, bool showCommValues) { return owner.cool(ctx, *this, power, showCommValues); }
    int off() { return owner.driveOff(ctx, *this); }
    int fan(int level) { return owner.fanLevel(ctx, *this, level); }
    std::optional<LightIndicator> light(int level, int pulseSecondsLeft)
    {
        return owner.light(ctx, *this, level, pulseSecondsLeft);
    }

    LinkContext& ctx;
    StageOwner owner;
};
