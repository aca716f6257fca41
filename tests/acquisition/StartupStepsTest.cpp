/*
 * Tests runStartupSteps, which runs a table of named steps in order and stops once its closing
 * check reports true. Recorder builds three steps that log their names and raise the flag in the
 * step named by closeIn. The result names the step after which closing was seen, or is empty when
 * every step ran. An empty closing check throws invalid_argument before any step runs.
 */
#include "acquisition/startup/StartupSteps.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// The loop that runs start-up's steps.
namespace {

// Three steps that record their names; closing is asked for during `closeIn`.
struct Recorder {
    std::vector<std::string> ran;
    bool closing = false;
    std::string closeIn;

    std::vector<StartupStep> steps()
    {
        std::vector<StartupStep> table;
        for (const std::string_view name : {"first", "second", "third"})
            table.push_back({name, [this, name] {
                                 ran.emplace_back(name);
                                 if (closeIn == name)
                                     closing = true;
                             }});
        return table;
    }
    std::optional<std::string_view> run()
    {
        // The closing check reads the flag that the steps themselves set.
        const std::optional<StartupEnd> end = runStartupSteps(steps(), [this] { return closing; });
        return end ? std::optional<std::string_view>(end->step) : std::nullopt;
    }
};

TEST(StartupSteps, EveryStepRunsInItsOrderWhenNothingCloses)
{
    Recorder r;
    EXPECT_EQ(r.run(), std::nullopt);
    EXPECT_EQ(r.ran, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(StartupSteps, AStepThatSeesClosingIsTheLastOneRun)
{
    struct Case {
        std::string closeIn;
        std::vector<std::string> ran;
    };
    // Closing raised in step N leaves steps 1..N run. For example, "second" gives
    // {"first","second"} and run() returns "second".
    for (const Case& c : {Case{"first", {"first"}}, Case{"second", {"first", "second"}},
                          Case{"third", {"first", "second", "third"}}}) {
        SCOPED_TRACE(c.closeIn);
        Recorder r;
        r.closeIn = c.closeIn;
        EXPECT_EQ(r.run(), std::optional<std::string_view>(c.closeIn));
        EXPECT_EQ(r.ran, c.ran);
    }
}

TEST(StartupSteps, WithoutAWayToKnowOfClosingNothingRuns)
{
    Recorder r;
    EXPECT_THROW(runStartupSteps(r.steps(), {}), std::invalid_argument);
    EXPECT_TRUE(r.ran.empty());
}

} // namespace
