#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// What a step of start-up leaves for the ones after it: go on, skip the rest
// (start-up cannot be completed, and the reason says why), or stop. A step
// that went on with something standing in for what failed (defaults for a
// damaged file, a folder not made) goes on naming what stands in and why, so
// the trace never says every step ran without saying which fell back, and to
// what.
struct StartupOutcome {
    enum class Next { GoOn, SkipTheRest, Stop };
    Next next = Next::GoOn;
    QString reason;
    QString fallback; // what stands in, when it went on with one

    static StartupOutcome goOn() { return {}; }
    // Goes on with `fallback` in place of what failed; an empty `why` is a
    // plain go on.
    static StartupOutcome fellBack(QString fallback, QString why)
    {
        if (why.isEmpty())
            return goOn();
        return {Next::GoOn, std::move(why), std::move(fallback)};
    }
    static StartupOutcome skipTheRest(QString why) { return {Next::SkipTheRest, std::move(why), {}}; }
    static StartupOutcome stop(QString why) { return {Next::Stop, std::move(why), {}}; }
};

// One step of start-up: its name, and what it does. A step whose work
// cannot fail (it returns nothing) always goes on.
struct StartupStep {
    template <typename Run>
    StartupStep(std::string_view stepName, Run work)
        : name(stepName)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<Run&>>)
            run = [work = std::move(work)]() mutable {
                work();
                return StartupOutcome::goOn();
            };
        else
            run = std::move(work);
    }

    std::string_view name;
    std::function<StartupOutcome()> run;
};

// Where start-up ended early: the step, and what it said.
struct StartupEnd {
    std::string_view step;
    StartupOutcome outcome;
};

// Runs the steps in their order. A step that skips the rest or stops is the
// last one run; a close asked for while a step runs (its waits let the
// window's events run) stops start-up before the next step, as Stop does.
// Each reason is traced as its step ends ("<step> fell back to <fallback>:
// <why>"), and the last line names the steps that fell back and to what. Returns where start-up ended early; none when every step ran.
std::optional<StartupEnd> runStartupSteps(const std::vector<StartupStep>& steps,
                                          const std::function<bool()>& closing);
