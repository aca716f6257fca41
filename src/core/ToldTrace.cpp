#include "core/ToldTrace.h"

#include "core/CoreLog.h"

#include <QDebug>

#include <stdexcept>

namespace {

// A text as the trace quotes it: in double quotes, line ends and quotes escaped.
QString quoted(const QString& text)
{
    QString out;
    QDebug(&out).nospace() << text;
    return out;
}

QString answerName(PromptAnswer answer)
{
    switch (answer) {
    case PromptAnswer::Ok:
        return QStringLiteral("OK");
    case PromptAnswer::Yes:
        return QStringLiteral("Yes");
    case PromptAnswer::No:
        return QStringLiteral("No");
    case PromptAnswer::Cancel:
        break;
    }
    return QStringLiteral("Cancel");
}

} // namespace

void TracedPrompts::message(const QString& text, const QString& title)
{
    qCDebug(veldoCoreLog) << "box:" << text;
    shown_.message(text, title);
}

// A box that waits for its answer is traced as it is shown, then again with
// its answer: one still open when the trace is sent is in it.
PromptAnswer TracedPrompts::question(const QString& text, PromptButtons buttons, const QString& title)
{
    qCDebug(veldoCoreLog).nospace() << "question shown: " << text;
    const PromptAnswer answer = shown_.question(text, buttons, title);
    qCDebug(veldoCoreLog).nospace() << "question: " << text << " answered " << qUtf8Printable(answerName(answer));
    return answer;
}

QString TracedPrompts::input(const QString& prompt, const QString& title, const QString& typedFirst)
{
    qCDebug(veldoCoreLog).nospace() << "input box shown: " << prompt;
    const QString typed = shown_.input(prompt, title, typedFirst);
    if (typed.isEmpty())
        qCDebug(veldoCoreLog).nospace() << "input box: " << prompt << " cancelled";
    else
        qCDebug(veldoCoreLog).nospace() << "input box: " << prompt << " answered " << typed;
    return typed;
}

QString TracedPrompts::passwordInput(const QString& prompt)
{
    qCDebug(veldoCoreLog).nospace() << "password box shown: " << prompt;
    const QString typed = shown_.passwordInput(prompt);
    qCDebug(veldoCoreLog).nospace() << "password box: " << prompt << (typed.isEmpty() ? " cancelled" : " answered");
    return typed;
}

// Two kinds of text may take turns: a regulation step's status and its drive's, once a second for hours.
StatusTrace::StatusTrace(const QString& window)
    : window_(window), trace_(veldoCoreLog, FoldedTrace::Fold::Shape, 2)
{
}

void StatusTrace::shown(const QString& text) { trace_.line(window_ + QStringLiteral(" status: ") + quoted(text)); }

TracedConsole::TracedConsole(std::unique_ptr<Console> shown, const QString& window)
    : shown_(std::move(shown)), trace_(window)
{
    if (!shown_)
        throw std::invalid_argument("a traced console needs the console it shows on");
}

void TracedConsole::setStatus(const QString& text)
{
    // Set again as it stands, it tells the user nothing new.
    if (text != shown_->status())
        trace_.shown(text);
    shown_->setStatus(text);
}
