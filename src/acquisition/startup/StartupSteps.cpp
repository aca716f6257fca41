#include "acquisition/startup/StartupSteps.h"

#include "acquisition/AcquisitionLog.h"

#include <stdexcept>

namespace {

QString stepText(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

std::optional<StartupEnd> runStartupSteps(const std::vector<StartupStep>& steps, const std::function<bool()>& closing)
{
    if (!closing)
        throw std::invalid_argument("start-up's steps need to know when the program closes");
    for (const StartupStep& step : steps) {
        qCDebug(veldoAcquisitionLog).noquote() << "start-up:" << stepText(step.name);
        StartupOutcome outcome = step.run();
        if (outcome.next == StartupOutcome::Next::GoOn && closing())
            outcome = StartupOutcome::stop(QStringLiteral("the program is closing"));
        switch (outcome.next) {
        case StartupOutcome::Next::GoOn:
            continue;
        case StartupOutcome::Next::SkipTheRest:
            qCDebug(veldoAcquisitionLog).noquote()
                << "start-up:" << stepText(step.name) << "skips the rest:" << outcome.reason;
            break;
        case StartupOutcome::Next::Stop:
            qCDebug(veldoAcquisitionLog).noquote()
                << "start-up:" << stepText(step.name) << "stops:" << outcome.reason;
            break;
        }
        return StartupEnd{step.name, std::move(outcome)};
    }
    qCDebug(veldoAcquisitionLog) << "start-up: every step ran";
    return std::nullopt;
}
