#pragma once

#include "core/Console.h"
#include "core/FoldedTrace.h"
#include "core/Prompts.h"

#include <memory>

// What the user is told, left in the trace ("veldo.core") where the prompts
// and a window's console are made, so no message needs a trace call of its
// own: every box as it is shown and then its answer (a box still open when
// the trace is sent is in it), every new status text. Texts are quoted, line
// ends escaped, so each stays on its one timed trace line.
// It is asked through Prompts, whose defaults the callers' calls take.
class TracedPrompts final : public Prompts {
public:
    explicit TracedPrompts(Prompts& shown) : shown_(shown) {}

    void message(const QString& text, const QString& title) override;
    PromptAnswer question(const QString& text, PromptButtons buttons, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& typedFirst) override;
    // Traced without what was typed: a password stays out of the trace.
    QString passwordInput(const QString& prompt) override;

private:
    Prompts& shown_;
};

// A window's status line as the trace keeps it: each new text under the
// window's name, a run of progress texts ("setting led=1" ... "setting
// led=416") folded by shape into its first line and a closing one with its
// count, its range and its last text; two texts taking turns ("Setting Temp =
// 22[...]", "heat_an:220") are folded so too, each with its own closing line.
class StatusTrace {
public:
    explicit StatusTrace(const QString& window);
    // The status line now reads `text`, which it did not before.
    void shown(const QString& text);

private:
    QString window_;
    FoldedTrace trace_;
};

// A window's console, its status texts traced under the window's name.
class TracedConsole final : public Console {
public:
    // Throws when there is no console to show on.
    TracedConsole(std::unique_ptr<Console> shown, const QString& window);

    void setStatus(const QString& text) override;
    QString status() const override { return shown_->status(); }
    void setCommText(const QString& text) override { shown_->setCommText(text); }
    QString commText() const override { return shown_->commText(); }
    void setLenRx(const QString& text, const QColor& colour) override { shown_->setLenRx(text, colour); }
    QString lenRx() const override { return shown_->lenRx(); }
    QColor lenRxColour() const override { return shown_->lenRxColour(); }

private:
    std::unique_ptr<Console> shown_;
    StatusTrace trace_;
};
