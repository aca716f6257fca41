#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// One step of start-up: its name, and what it does.
struct StartupStep {
    std::string_view name;
    std::function<void()> run;
};

// Runs the steps in their order. A close asked for while a step runs (its
// waits let the window's events run) stops start-up before the next step.
// Returns the name of the step after which closing stopped it; none when
// every step ran.
std::optional<std::string_view> runStartupSteps(const std::vector<StartupStep>& steps,
                                                const std::function<bool()>& closing);
