#pragma once

#include "core/LongWork.h"
#include "core/StopToken.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// How the port in use ended under a procedure.
enum class PortEnding { Closed, Lost };

// The port in use as a procedure found it at its start. Once it was closed
// or lost since, every reply the procedure still waits for is gone: the
// procedure ends as a stop ends it and writes none of its results.
class PortCut {
public:
    bool happened() const { return endings_->count != start_; }
    // Lost (unplugged, switched off, hung up) rather than closed on purpose.
    bool lost() const { return happened() && endings_->lastLost; }
    // `stop`, and stopped also once the port is cut: what the procedure's
    // loops ask between their steps.
    StopToken orStop(const StopToken& stop) const
    {
        return stop.orWhen([cut = *this] { return cut.happened(); });
    }

private:
    friend class LinkGuard;
    struct Endings {
        int count = 0;
        bool lastLost = false;
    };
    explicit PortCut(std::shared_ptr<const Endings> endings) : endings_(std::move(endings)), start_(endings_->count) {}

    std::shared_ptr<const Endings> endings_;
    int start_;
};

// Who may run a procedure of many exchanges (a run, a calibration, a loop of
// the service page) and says which one runs now, so that another one is
// refused with its name instead of cutting in between its exchanges.
class LinkProcedures {
public:
    virtual ~LinkProcedures() = default;
    // The name of the procedure that holds the link now; empty while none runs.
    virtual QString runningProcedure() const = 0;
    // The work of this owner that the port in use must stay open for, named
    // for a user who would close it (a run by its folder); empty while none runs.
    virtual QString workUsingPort() const = 0;
    // The program is ending: the owner's procedure stops at its next step and
    // none starts again. True while it still runs: `ended` then runs once it
    // has ended.
    virtual bool endForClosing(std::function<void()> ended) = 0;
};

// Keeps exchanges with the instrument from overlapping. An exchange (or a
// transfer of many) holds the link as long work; the senders let window events
// run in the middle of one, and anything those events would send is refused
// meanwhile. Code the holder runs itself, outside those events, may nest freely.
class LinkGuard {
public:
    bool held() const { return work_.running(); }
    // True while window events run inside a held exchange: a new exchange now
    // would put its bytes between the holder's.
    bool busy() const { return held() && events_ > 0; }

    void hold() { work_.begin(); }
    // The last release ends the transfer: a stop asked for is forgotten and
    // whatever waited for the link runs.
    void release();

    void enterEvents() { ++events_; }
    void leaveEvents() { --events_; }

    // Asked by whoever must close the port under a running transfer; the
    // transfer looks between blocks and ends there, and a reply or frame that
    // has not come by its reader's next poll is no longer waited for.
    void requestStop() { work_.requestStop(); }
    bool stopRequested() const { return work_.stopRequested(); }

    // Runs `step` once the link is free: at once when nothing holds it.
    void whenFree(std::function<void()> step) { work_.whenDone(std::move(step)); }
    // Runs `step` once the exchange under way has ended: at the next release
    // of the link, between two exchanges of a transfer, or at once when
    // nothing holds it. What it lets run (a box's events) counts as inside the
    // exchange, so nothing it starts cuts into the transfer.
    void afterExchange(std::function<void()> step);

    // The port in use was closed or lost: every procedure that began on it is cut.
    void portEnded(PortEnding how);
    // A procedure's watch on the port in use, from now on.
    PortCut portCut() const { return PortCut(endings_); }

    // A flash transfer, its recalculation or a pixel-mask upload, each taken
    // with LongWork::SoleScope: one at a time, across every window.
    LongWork& flashWork() { return flash_; }
    const LongWork& flashWork() const { return flash_; }

    // The owners of procedures register for as long as they exist.
    void addProcedures(LinkProcedures& owner) { procedures_.push_back(&owner); }
    void removeProcedures(const LinkProcedures& owner) { std::erase(procedures_, &owner); }
    // The name of a procedure of another owner than `asking` that runs now;
    // empty when none does.
    QString procedureBesides(const LinkProcedures& asking) const;
    // What any owner runs that the port in use must stay open for (the
    // asker's own procedures too), or a flash transfer or mask upload under
    // way; empty when none.
    QString workUsingPort() const;
    // The program is ending: every owner but `asking` ends its procedure.
    // True while one still runs: `ended` then runs once the last has ended.
    bool endProceduresBesides(const LinkProcedures& asking, std::function<void()> ended);

private:
    void runAfterExchange();

    LongWork work_;
    LongWork flash_;
    int events_ = 0;
    std::vector<LinkProcedures*> procedures_;
    std::vector<std::function<void()>> afterExchange_;
    std::shared_ptr<PortCut::Endings> endings_ = std::make_shared<PortCut::Endings>();
};
