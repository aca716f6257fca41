/*
 * Shows the core's prompts as modal Qt message and input boxes over `parent_`, and turns the
 * button pressed, or an input left unanswered, back into the core's answers. A box given no title
 * takes the application's name.
 */
#include "ui/DialogPrompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

// `ChoiceTrace` names a box whose title is the application's name by the start of its text
// instead.
static QString titleOr(const QString& title)
{
    return title.isEmpty() ? QApplication::applicationName() : title;
}

void DialogPrompts::message(const QString& text, const QString& title)
{
    QMessageBox::information(parent_, titleOr(title), text);
}

PromptAnswer DialogPrompts::question(const QString& text, PromptButtons buttons, const QString& title)
{
    // Yes and No are the starting set: YesNoCancel adds Cancel to it, and OkCancel replaces it.
    QMessageBox::StandardButtons b = QMessageBox::Yes | QMessageBox::No;
    if (buttons == PromptButtons::YesNoCancel)
        b |= QMessageBox::Cancel;
    else if (buttons == PromptButtons::OkCancel)
        b = QMessageBox::Ok | QMessageBox::Cancel;
    switch (QMessageBox::question(parent_, titleOr(title), text, b)) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Ok: return PromptAnswer::Ok;
    // Cancel and any other result, such as the box closed without a button, count as Cancel.
    default: return PromptAnswer::Cancel;
    }
}

QString DialogPrompts::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, titleOr(title), prompt, QLineEdit::Normal, defaultText, &ok);
    // An input that is cancelled gives a null string.
    return ok ? text : QString();
}

QString DialogPrompts::passwordInput(const QString& prompt)
{
    bool ok = false;
    // A password echo shows dots, and the box's accessible value is dots too.
    const QString text = QInputDialog::getText(parent_, titleOr(QString()), prompt, QLineEdit::Password, QString(), &ok);
    return ok ? text : QString();
}
