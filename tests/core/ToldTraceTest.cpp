// What the user is told and what the link meets, in the trace: each box with
// its answer and each new status text on one line of "veldo.core", and a line
// repeated at once folded into its count.
#include "core/CoreLog.h"
#include "core/FoldedTrace.h"
#include "core/ToldTrace.h"
#include "support/LogCapture.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

namespace {

// A line traced, or the end of a run of repeats.
struct EndOfRepeats {};
using FoldStep = std::variant<QString, EndOfRepeats>;

TEST(FoldedTrace, ARepeatedLineIsTracedOnceAndAgainWithItsCountWhenItsRunEnds)
{
    struct Case {
        const char* what;
        std::vector<FoldStep> steps;
        QStringList traced;
    };
    const QString a = QStringLiteral("no reply to T,2,128: timed out on port 1");
    const QString b = QStringLiteral("frame of C,1,43 on port 1 cut short: 0 of 20265 bytes");
    const Case cases[] = {
        {"one line", {a}, {a}},
        {"a run ended by another line", {a, a, a, b}, {a, a + " (x3)", b}},
        {"a run ended by what went well", {a, a, EndOfRepeats{}, a}, {a, a + " (x2)", a}},
        {"lines taking turns fold nothing", {a, b, a, b}, {a, b, a, b}},
        {"an end with no run says nothing", {EndOfRepeats{}, a, EndOfRepeats{}}, {a}},
        {"a run counted as the trace goes", {b, b, b, b}, {b, b + " (x4)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LogCapture trace;
        {
            FoldedTrace folded(veldoCoreLog);
            for (const FoldStep& step : c.steps) {
                if (const QString* line = std::get_if<QString>(&step))
                    folded.line(*line);
                else
                    folded.endRepeats();
            }
        }
        QStringList expected;
        for (const QString& line : c.traced)
            expected << "veldo.core: " + line;
        EXPECT_EQ(trace.lines(), expected);
    }
}

TEST(FoldedTrace, NothingIsTracedWhileItsCategoryIsOff)
{
    const LogCapture off(QString{});
    FoldedTrace folded(veldoCoreLog);
    folded.line(QStringLiteral("no reply"));
    folded.line(QStringLiteral("no reply"));
    folded.endRepeats();
    EXPECT_TRUE(off.lines().isEmpty());
}

TEST(ToldTrace, EveryBoxWithItsAnswerIsTracedAndPassedOn)
{
    ScriptedPrompts shown;
    shown.answers = {PromptAnswer::No};
    shown.inputs = {QStringLiteral("night run"), QString(), QStringLiteral("s3cret")};
    TracedPrompts traced(shown);
    Prompts& prompts = traced; // as the program asks it
    const LogCapture trace;

    prompts.message(QStringLiteral("Configuration error\nw6_col.dat is missing."));
    EXPECT_EQ(prompts.question(QStringLiteral("Change Plate to w24?")), PromptAnswer::No);
    EXPECT_EQ(prompts.input(QStringLiteral("Project name")), QStringLiteral("night run"));
    EXPECT_EQ(prompts.input(QStringLiteral("Password")), QString());
    EXPECT_EQ(prompts.passwordInput(QStringLiteral("Factory password")), QStringLiteral("s3cret"));

    EXPECT_EQ(shown.messages.list(), QStringList{"Configuration error\nw6_col.dat is missing."});
    shown.messages.clear();
    EXPECT_EQ(shown.questions, QStringList{"Change Plate to w24?"});
    // Each on one line: a line end inside a text is written as "\n".
    EXPECT_EQ(trace.lines(), (QStringList{
                                 R"(veldo.core: box: "Configuration error\nw6_col.dat is missing.")",
                                 R"(veldo.core: question: "Change Plate to w24?" answered No)",
                                 R"(veldo.core: input box: "Project name" answered "night run")",
                                 R"(veldo.core: input box: "Password" cancelled)",
                                 R"(veldo.core: password box: "Factory password" answered)",
                             }));
    EXPECT_TRUE(trace.containing(QStringLiteral("s3cret")).isEmpty()) << "a password stays out of the trace";
}

TEST(ToldTrace, EachNewStatusTextIsTracedUnderItsWindow)
{
    auto shown = std::make_unique<MemoryConsole>();
    MemoryConsole& inner = *shown;
    TracedConsole console(std::move(shown), QStringLiteral("Frm_acquire"));
    const LogCapture trace;

    console.setStatus(QStringLiteral("OK. Connected to VELDO SN12"));
    console.setStatus(QStringLiteral("OK. Connected to VELDO SN12")); // nothing new on screen
    console.setStatus(QStringLiteral("Port lost. COMPORT closed"));
    console.setCommText(QStringLiteral("T;1;144")); // traffic, not a status text
    console.setLenRx(QStringLiteral("Len(Rx) = 3"), Qt::red);

    EXPECT_EQ(inner.status(), "Port lost. COMPORT closed");
    EXPECT_EQ(console.commText(), "T;1;144");
    EXPECT_EQ(console.lenRx(), "Len(Rx) = 3");
    EXPECT_EQ(console.lenRxColour(), QColor(Qt::red));
    EXPECT_EQ(trace.lines(), (QStringList{R"(veldo.core: Frm_acquire status: "OK. Connected to VELDO SN12")",
                                          R"(veldo.core: Frm_acquire status: "Port lost. COMPORT closed")"}));
    EXPECT_THROW(TracedConsole(nullptr, QStringLiteral("Frm_advance")), std::invalid_argument);
}

} // namespace
