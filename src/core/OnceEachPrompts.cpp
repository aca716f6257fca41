/*
 * Shows each message only once per open round, keyed by its title and text together. Questions and
 * inputs always pass straight through, because their answers are needed every time they are asked.
 */
#include "core/OnceEachPrompts.h"

void OnceEachPrompts::message(const QString& text, const QString& title)
{
    if (roundOpen_) {
        // The NUL between the parts keeps title "a" with text "bc" apart from title "ab" with text
        // "c".
        const QString key = title + QChar(0) + text;
        if (shownInRound_.contains(key))
            return;
        shownInRound_.append(key);
    }
    shown_.message(text, title);
}

PromptAnswer OnceEachPrompts::question(const QString& text, PromptButtons buttons, const QString& title)
{
    return shown_.question(text, buttons, title);
}

QString OnceEachPrompts::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    return shown_.input(prompt, title, defaultText);
}

// A round inside another (start-up calling itself through events) belongs to the outer one.
OnceEachPrompts::Round::Round(OnceEachPrompts& prompts) : prompts_(prompts), opened_(!prompts.roundOpen_)
{
    prompts_.roundOpen_ = true;
}

OnceEachPrompts::Round::~Round()
{
    if (!opened_)
        return;
    prompts_.roundOpen_ = false;
    prompts_.shownInRound_.clear();
}
