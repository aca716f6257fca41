#pragma once

#include "core/Prompts.h"
#include "support/ShownTexts.h"

#include <QStringList>
#include <deque>
#include <functional>

// Answers boxes from a script and records every text shown. An unscripted
// question answers No (Cancel for three buttons); an unscripted input is empty.
class RecordingPrompts : public Prompts {
public:
    void message(const QString& text, const QString& = QString()) override
    {
        messages << text;
        if (whileShown)
            whileShown(text);
    }

    PromptAnswer question(const QString& text, PromptButtons buttons = PromptButtons::YesNo,
                          const QString& = QString()) override
    {
        questions << text;
        if (whileAsked)
            whileAsked(text);
        if (!answers.empty()) {
            const PromptAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        unscripted(QStringLiteral("question"), text);
        return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
    }

    QString input(const QString& prompt, const QString& = QString(), const QString& defaultText = QString()) override
    {
        inputPrompts << prompt;
        inputDefaults << defaultText;
        if (whileAsked)
            whileAsked(prompt);
        if (inputs.empty()) {
            unscripted(QStringLiteral("input"), prompt);
            return QString();
        }
        const QString t = inputs.front();
        inputs.pop_front();
        return t;
    }

    // What happens while a message box is up (a real one waits for its OK
    // meanwhile): a test acts there as a user or the system would.
    std::function<void(const QString& text)> whileShown;
    // The same while a question or an input box waits for its answer.
    std::function<void(const QString& text)> whileAsked;

    // Answered from `inputs` as any input box; its prompt is kept in both lists.
    QString passwordInput(const QString& prompt) override
    {
        passwordPrompts << prompt;
        return input(prompt);
    }

    std::deque<PromptAnswer> answers;
    std::deque<QString> inputs;
    ShownTexts messages;
    QStringList questions;
    QStringList inputPrompts;
    QStringList inputDefaults; // what each input box held when it opened
    QStringList passwordPrompts;

protected:
    virtual void unscripted(const QString& /*kind*/, const QString& /*text*/) {}
};
