#pragma once

#include "core/Prompts.h"
#include "support/RecordingPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// Prompts that put a real modal box on screen for each message, question and
// input, as the program's own prompts do, and close it by Return once it holds
// the focus: while it is up the focus is the box's, not the window's, as a
// user finds it. What is answered, and every text, is the script's.
class BoxedPrompts final : public Prompts {
public:
    explicit BoxedPrompts(RecordingPrompts& script) : script_(script) {}

    void message(const QString& text, const QString& title = QString()) override
    {
        showBox(text);
        script_.message(text, title);
    }
    PromptAnswer question(const QString& text, PromptButtons buttons = PromptButtons::YesNo,
                          const QString& title = QString()) override
    {
        showBox(text);
        return script_.question(text, buttons, title);
    }
    QString input(const QString& prompt, const QString& title = QString(),
                  const QString& defaultText = QString()) override
    {
        showBox(prompt);
        return script_.input(prompt, title, defaultText);
    }
    QString passwordInput(const QString& prompt) override
    {
        showBox(prompt);
        return script_.passwordInput(prompt);
    }

    // The texts of the boxes shown, in their order.
    QStringList shown;
    // Whether every box had the focus while it was up.
    bool everyBoxHeldTheFocus = true;

private:
    void showBox(const QString& text)
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("VELDO"), text, QMessageBox::Ok);
        QTimer::singleShot(0, &box, [this, &box] {
            if (!QTest::qWaitForWindowActive(&box) || !box.isAncestorOf(QApplication::focusWidget()))
                everyBoxHeldTheFocus = false;
            QTest::keyClick(&box, Qt::Key_Return);
        });
        box.exec();
        shown << text;
    }

    RecordingPrompts& script_;
};
