/*
 * Runs start-up's steps in order and traces each one. It ends at the first step that skips the
 * rest or stops, or after which a close was asked for. Steps that went on with a fallback are
 * gathered and named in the final trace line.
 */
#include "acquisition/startup/StartupSteps.h"

#include "acquisition/AcquisitionLog.h"

#include <QStringList>

#include <stdexcept>

namespace {

QString stepText(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// A reason stays on its one timed trace line.
QString oneLine(const QString& reason)
{
    // Works on a copy and turns newlines into spaces, so a multi-line message stays on one trace
    // line.
    return QString(reason).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

std::optional<StartupEnd> runStartupSteps(const std::vector<StartupStep>& steps, const std::function<bool()>& closing)
{
    if (!closing)
        throw std::invalid_argument("start-up's steps need to know when the program closes");
    QStringList fellBack;
    for (const StartupStep& step : steps) {
        qCDebug(veldoAcquisitionLog).noquote() << "start-up:" << stepText(step.name);
        StartupOutcome outcome = step.run();
        // A GoOn with a reason is a fallback; a plain goOn has an empty reason and is not listed.
        if (outcome.next == StartupOutcome::Next::GoOn && !outcome.reason.isEmpty()) {
            const QString fallback = oneLine(outcome.fallback);
            qCDebug(veldoAcquisitionLog).noquote() << "start-up:" << stepText(step.name) << "fell back to"
                                                   << fallback + QLatin1Char(':') << oneLine(outcome.reason);
            fellBack << stepText(step.name) + QStringLiteral(" (") + fallback + QLatin1Char(')');
        }
        // Closing is checked only after a step that would go on, so a step's own SkipTheRest or
        // Stop keeps its reason.
        if (outcome.next == StartupOutcome::Next::GoOn && closing())
            outcome = StartupOutcome::stop(QStringLiteral("the program is closing"));
        switch (outcome.next) {
        case StartupOutcome::Next::GoOn:
            continue;
        case StartupOutcome::Next::SkipTheRest:
            qCDebug(veldoAcquisitionLog).noquote()
                << "start-up:" << stepText(step.name) << "skips the rest:" << oneLine(outcome.reason);
            break;
        case StartupOutcome::Next::Stop:
            qCDebug(veldoAcquisitionLog).noquote()
                << "start-up:" << stepText(step.name) << "stops:" << oneLine(outcome.reason);
            break;
        }
        // SkipTheRest and Stop reach here after the switch; GoOn continues and never does.
        return StartupEnd{step.name, std::move(outcome)};
    }
    if (fellBack.isEmpty())
        qCDebug(veldoAcquisitionLog) << "start-up: every step ran";
    else
        qCDebug(veldoAcquisitionLog).noquote() << "start-up: every step ran," << fellBack.size()
                                               << "of them on a fallback:" << fellBack.join(QStringLiteral("; "));
    return std::nullopt;
}
