#pragma once

#include "support/Controls.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include <gtest/gtest.h>

// A plate format picked in the main window's `cmb_well` as a user picks it:
// its entry chosen; false when the box has no such entry. The window's prompts
// answer "Change Plate to <code>?" when another format than the one in force is picked.
inline bool chooseInFormatBox(QWidget& window, const QString& code)
{
    QComboBox* well = control<QComboBox>(window, "cmb_well");
    const int index = well->findText(code);
    if (index < 0)
        return false;
    well->setCurrentIndex(index);
    emit well->activated(index);
    return true;
}

// The same, with the question answered Yes and left out of the questions a
// test reads; the code must be an entry of the box.
inline void pickPlateFormat(QWidget& window, ScriptedPrompts& prompts, const QString& code)
{
    const bool change = control<QComboBox>(window, "cmb_well")->currentText() != code;
    if (change)
        prompts.answers.push_back(PromptAnswer::Yes);
    const qsizetype asked = prompts.questions.size();
    ASSERT_TRUE(chooseInFormatBox(window, code)) << code.toStdString() << " is no entry of cmb_well";
    if (change) {
        ASSERT_EQ(prompts.questions.size(), asked + 1);
        ASSERT_EQ(prompts.questions.last(), "Change Plate to " + code + "?");
        prompts.questions.removeLast(); // asked by the pick, not by what the test checks
    }
}

// Internal-reference runs enabled from their menu item, Yes answered: the
// format boxes then list every format with a well table in the config folder.
inline void listEveryFormat(QWidget& window, ScriptedPrompts& prompts)
{
    prompts.answers.push_back(PromptAnswer::Yes);
    control<QAction>(window, "mn_internalref")->trigger();
    ASSERT_EQ(prompts.messages, QStringList{"OK"});
    prompts.messages.clear();
    prompts.questions.clear();
}

// A window's timer, found by its object name, reaching the end of its
// interval: the event the event loop would deliver, so a single-shot timer
// disarms as it fires. Only an armed timer fires; the caller moves the fake
// clock on first.
inline void fireTimer(QObject& window, const char* name)
{
    QTimer* timer = control<QTimer>(window, name);
    if (!timer->isActive()) {
        ADD_FAILURE() << name << " fired while not armed";
        return;
    }
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}
