/*
 * Tests OnceEachPrompts wrapped around RecordingPrompts. Outside a Round every message reaches the
 * user. Inside a Round a repeated message is shown only once, and a nested Round joins the outer
 * one rather than starting its own. Questions pass through each time, and a new Round starts with
 * nothing yet seen.
 */
#include "core/OnceEachPrompts.h"
#include "support/RecordingPrompts.h"

#include <gtest/gtest.h>

TEST(OnceEachPrompts, InARoundEachMessageShowsOnceOutsideItEveryTimeAndQuestionsAlwaysReachTheUser)
{
    RecordingPrompts shown;
    OnceEachPrompts prompts(shown);
    prompts.message(QStringLiteral("a"));
    prompts.message(QStringLiteral("a"));
    EXPECT_EQ(shown.messages, (QStringList{"a", "a"}));

    {
        const OnceEachPrompts::Round round(prompts);
        prompts.message(QStringLiteral("b"));
        prompts.message(QStringLiteral("c"));
        {
            const OnceEachPrompts::Round inner(prompts); // part of the outer round
        }
        // "b" was already shown in this round and is dropped, while "a" shows once more because
        // being seen before the round does not count.
        prompts.message(QStringLiteral("b"));
        prompts.message(QStringLiteral("a"));
        shown.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
        EXPECT_EQ(prompts.question(QStringLiteral("q")), PromptAnswer::Yes);
        EXPECT_EQ(prompts.question(QStringLiteral("q")), PromptAnswer::Yes);
    }
    EXPECT_EQ(shown.messages, (QStringList{"a", "a", "b", "c", "a"}));
    EXPECT_EQ(shown.questions, (QStringList{"q", "q"}));

    // A new round starts afresh.
    prompts.message(QStringLiteral("b"));
    // Having just shown "b" outside a round does not stop the new round from showing it once.
    const OnceEachPrompts::Round again(prompts);
    prompts.message(QStringLiteral("b"));
    prompts.message(QStringLiteral("b"));
    EXPECT_EQ(shown.messages, (QStringList{"a", "a", "b", "c", "a", "b", "b"}));
}
