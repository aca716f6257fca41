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

struct FoldCase {
    const char* what;
    std::vector<FoldStep> steps;
    QStringList traced; // without their category
};

// Each case's steps through a trace folded as `fold` says, against the lines it should leave.
void expectFolded(FoldedTrace::Fold fold, const std::vector<FoldCase>& cases, int kinds = 1)
{
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LogCapture trace;
        {
            FoldedTrace folded(veldoCoreLog, fold, kinds);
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
        EXPECT_EQ(trace.lines().join('\n').toStdString(), expected.join('\n').toStdString());
    }
}

TEST(FoldedTrace, ARepeatedLineIsTracedOnceAndAgainWithItsCountWhenItsRunEnds)
{
    const QString a = QStringLiteral("no reply to T,2,128: timed out on port 1");
    const QString b = QStringLiteral("frame of C,1,43 on port 1 cut short: 0 of 20265 bytes");
    expectFolded(FoldedTrace::Fold::Repeats,
                 {
                     {"one line", {a}, {a}},
                     {"a run ended by another line", {a, a, a, b}, {a, a + " (x3)", b}},
                     {"a run ended by what went well", {a, a, EndOfRepeats{}, a}, {a, a + " (x2)", a}},
                     {"lines taking turns fold nothing", {a, b, a, b}, {a, b, a, b}},
                     {"an end with no run says nothing", {EndOfRepeats{}, a, EndOfRepeats{}}, {a}},
                     {"a run counted as the trace goes", {b, b, b, b}, {b, b + " (x4)"}},
                     // The link's faults: a line that differs in a number stays apart.
                     {"another number is another line",
                      {QString("no reply to C,1,43"), QString("no reply to C,2,43")},
                      {"no reply to C,1,43", "no reply to C,2,43"}},
                 });
}

// Progress texts differ in their numbers only: folded by shape, a run of them
// leaves its first line and its last with the count and the range each
// changing number ran over, so no value is lost but the ones between.
TEST(FoldedTrace, LinesOfOneShapeAreFoldedIntoTheirCountRangeAndLastLine)
{
    std::vector<FoldStep> leds;
    for (int n = 1; n <= 416; ++n)
        leds.push_back(QStringLiteral("setting led=%1").arg(n));
    leds.push_back(QStringLiteral("Starting autoreference round"));
    expectFolded(
        FoldedTrace::Fold::Shape,
        {
            {"416 LEDs, then another text", leds,
             {"setting led=1", "setting led=416 (x416 of this shape, 1..416)", "Starting autoreference round"}},
            {"two numbers, one of them still",
             {QString("No answer (1 of 21)"), QString("No answer (2 of 21)"), QString("No answer (3 of 21)"),
              EndOfRepeats{}},
             {"No answer (1 of 21)", "No answer (3 of 21) (x3 of this shape, 1..3)"}},
            {"a range that went down and up again keeps its low, its high and its last",
             {QString("stage 25.3 C"), QString("stage 24.9 C"), QString("stage 26.10 C"), QString("stage 25.0 C")},
             {"stage 25.3 C", "stage 25.0 C (x4 of this shape, 24.9..26.10)"}},
            {"the same text again is counted as before",
             {QString("Run stopped"), QString("Run stopped"), QString("OK")},
             {"Run stopped", "Run stopped (x2)", "OK"}},
            {"another word is another shape", {QString("Frame #1/10"), QString("Scan #2/10")},
             {"Frame #1/10", "Scan #2/10"}},
            {"a number more or less is another shape", {QString("scan 1"), QString("scan 1 of 2")},
             {"scan 1", "scan 1 of 2"}},
            {"one line of a shape stands alone", {QString("setting led=7"), QString("OK")},
             {"setting led=7", "OK"}},
        });
}

// Two kinds of line taking turns once a second (a regulation step's status,
// then its drive's, now and then one without the other) fold as one line
// repeated does: each is traced as it first comes, and closed with its own
// count in the order they last came; a third kind ends their run.
TEST(FoldedTrace, TwoLinesTakingTurnsAreFoldedEachWithItsCount)
{
    const QString s1 = QStringLiteral("Setting Temp = 37[10:00:01]");
    const QString s2 = QStringLiteral("Setting Temp = 37[10:00:02]");
    const QString s3 = QStringLiteral("Setting Temp = 37[10:00:03]");
    const QString h1 = QStringLiteral("heat_an:220");
    const QString h2 = QStringLiteral("heat_an:240");
    const QString x = QStringLiteral("DONE!");
    expectFolded(
        FoldedTrace::Fold::Shape,
        {
            {"three turns, then another text",
             {s1, h1, s2, h2, s3, h2, x},
             {s1, h1, s3 + " (x3 of this shape, 01..03)", h2 + " (x3 of this shape, 220..240)", x}},
            {"cut after the first of a turn: the line due next came first",
             {s1, h1, s2, h1, s3, x},
             {s1, h1, h1 + " (x2)", s3 + " (x3 of this shape, 01..03)", x}},
            {"a turn missed is still their run", {s1, h1, s2, s3, EndOfRepeats{}},
             {s1, h1, s3 + " (x3 of this shape, 01..03)"}},
            {"three taking turns are more than two", {s1, h1, x, s2, h1, x}, {s1, h1, x, s2, h1, x}},
            {"one line repeated folds as before", {h1, h1, h2, x}, {h1, h2 + " (x3 of this shape, 220..240)", x}},
        },
        2);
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
    // What the trace holds while each box is still open, as a trace sent then would hold it.
    QStringList whileOpen;
    shown.whileAsked = [&](const QString&) { whileOpen << trace.lines().last(); };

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
                                 R"(veldo.core: question shown: "Change Plate to w24?")",
                                 R"(veldo.core: question: "Change Plate to w24?" answered No)",
                                 R"(veldo.core: input box shown: "Project name")",
                                 R"(veldo.core: input box: "Project name" answered "night run")",
                                 R"(veldo.core: input box shown: "Password")",
                                 R"(veldo.core: input box: "Password" cancelled)",
                                 R"(veldo.core: password box shown: "Factory password")",
                                 R"(veldo.core: password box: "Factory password" answered)",
                             }));
    EXPECT_EQ(whileOpen, (QStringList{R"(veldo.core: question shown: "Change Plate to w24?")",
                                      R"(veldo.core: input box shown: "Project name")",
                                      R"(veldo.core: input box shown: "Password")",
                                      R"(veldo.core: password box shown: "Factory password")"}));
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

// The lighting round's "setting led=N" for each of its LEDs leaves two lines,
// the last with the count and the range; the text after it is traced as it comes.
TEST(ToldTrace, ProgressTextsOfOneShapeAreFolded)
{
    TracedConsole console(std::make_unique<MemoryConsole>(), QStringLiteral("Frm_acquire"));
    const LogCapture trace;
    for (int led = 0; led < 416; ++led)
        console.setStatus(QStringLiteral("setting led=%1").arg(led));
    console.setStatus(QStringLiteral("Starting autoreference round"));
    EXPECT_EQ(console.status(), "Starting autoreference round");
    EXPECT_EQ(trace.lines(),
              (QStringList{R"(veldo.core: Frm_acquire status: "setting led=0")",
                           R"(veldo.core: Frm_acquire status: "setting led=415" (x416 of this shape, 0..415))",
                           R"(veldo.core: Frm_acquire status: "Starting autoreference round")"}));
}

} // namespace
