#include "acquisition/startup/StartupSteps.h"

#include <stdexcept>

std::optional<std::string_view> runStartupSteps(const std::vector<StartupStep>& steps,
                                                const std::function<bool()>& closing)
{
    if (!closing)
        throw std::invalid_argument("start-up's steps need to know when the program closes");
    for (const StartupStep& step : steps) {
        step.run();
        if (closing())
            return step.name;
    }
    return std::nullopt;
}
