#pragma once

#include "core/Console.h"
#include "link/commands/StageOwner.h"
#include "link/protocol/LinkContext.h"
#include "link/protocol/LinkState.h"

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
