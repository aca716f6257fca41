#pragma once

#include "core/Prompts.h"

#include <QStringList>
#include <QString>

// Prompts that pass everything on to the ones shown, except that while a round
// is open a message already shown in it is not shown again. Start-up reads a
// project's files more than once (its own step and each selection of the
// project): a damaged file is named once.
class OnceEachPrompts final : public Prompts {
public:
    explicit OnceEachPrompts(Prompts& shown) : shown_(shown) {}

    void message(const QString& text, const QString& title = QString()) override;
    PromptAnswer question(const QString& text, PromptButtons buttons = PromptButtons::YesNo,
                          const QString& title = QString()) override;
    QString input(const QString& prompt, const QString& title = QString(),
                  const QString& defaultText = QString()) override;
    QString passwordInput(const QString& prompt) override { return shown_.passwordInput(prompt); }

    // A round lasts as long as this object; outside one every message is shown.
    class Round {
    public:
        explicit Round(OnceEachPrompts& prompts);
        ~Round();
        Round(const Round&) = delete;
        Round& operator=(const Round&) = delete;

    private:
        OnceEachPrompts& prompts_;
        bool opened_;
    };

private:
    Prompts& shown_;
    bool roundOpen_ = false;
    QStringList shownInRound_; // a few a start: a list is enough
};
