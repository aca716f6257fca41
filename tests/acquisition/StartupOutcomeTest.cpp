// What a start-up step's outcome does to the steps after it, and a first
// start whose install cannot be completed: start-up goes no further, says
// why in its trace, and the instrument is not worked with half-installed.
#include "FirstStartBench.h"

#include "acquisition/startup/StartupSteps.h"
#include "support/Controls.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/MainWindowTestAccess.h"

#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST(StartupOutcome, AStepThatSkipsTheRestOrStopsIsTheLastOneRunAndItsReasonIsKept)
{
    struct Case {
        const char* what;
        StartupOutcome second;
        std::vector<std::string> ran;
        const char* traced; // the trace line of the second step's outcome, if any
    };
    const Case cases[] = {
        {"go on", StartupOutcome::goOn(), {"first", "second", "third"}, nullptr},
        {"skip the rest", StartupOutcome::skipTheRest("no calibration"), {"first", "second"},
         "veldo.acquisition: start-up: second skips the rest: no calibration"},
        {"stop", StartupOutcome::stop("told to end"), {"first", "second"},
         "veldo.acquisition: start-up: second stops: told to end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> ran;
        std::vector<StartupStep> steps;
        steps.emplace_back("first", [&] { ran.emplace_back("first"); });
        steps.emplace_back("second", [&] {
            ran.emplace_back("second");
            return c.second;
        });
        steps.emplace_back("third", [&] { ran.emplace_back("third"); });

        const LogCapture trace;
        const std::optional<StartupEnd> end = runStartupSteps(steps, [] { return false; });

        EXPECT_EQ(ran, c.ran);
        if (!c.traced) {
            EXPECT_FALSE(end.has_value());
            EXPECT_EQ(trace.lines().last(), "veldo.acquisition: start-up: every step ran");
            continue;
        }
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->step, "second");
        EXPECT_EQ(end->outcome.next, c.second.next);
        EXPECT_EQ(end->outcome.reason, c.second.reason);
        EXPECT_EQ(trace.lines(), (QStringList{"veldo.acquisition: start-up: first", "veldo.acquisition: start-up: second",
                                              c.traced}));
    }
}

// A new instrument (no unit folder yet) behind COM1, started as the program starts.
struct FirstFormLoad : FirstStartBench {
    bool load(const std::function<void()>& whileLoading = {})
    {
        if (!startInstrument())
            return false;
        window = std::make_unique<Frm_acquire>(
            AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot});
        clock.onTick = whileLoading;
        const bool loaded = window->Form_Load();
        clock.onTick = {};
        return loaded;
    }
    std::unique_ptr<Frm_acquire> window;
};

TEST(StartupOutcome, AFirstStartWhoseInstallIsCutShortGoesNoFurtherAndSaysWhy)
{
    struct Case {
        const char* what;
        bool lose;     // the instrument hangs up as the third section is asked for
        rlim_t room;   // the largest file that still fits; 0 for no limit
        QString told;  // what the user hears
        QString traced;
    };
    const QString unitFile = QStringLiteral("config_SN12/ledxy.dat");
    const Case cases[] = {
        {"the instrument is lost", true, 0, installInterruptedText(),
         "veldo.acquisition: start-up: install a new instrument skips the rest: the instrument stopped answering "
         "while its calibration was read"},
        {"the disk is full", false, 1000, QString(),
         "veldo.acquisition: start-up: install a new instrument skips the rest: the instrument's calibration could "
         "not be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstFormLoad b;
        const LogCapture trace;
        bool lost = false;
        bool loaded = true;
        {
            std::optional<FileSizeLimit> full;
            if (c.room > 0)
                full.emplace(c.room);
            loaded = b.load([&] {
                if (c.lose && !lost && b.window &&
                    control<QLineEdit>(*b.window, "txt_status")->text() == "Getting Factory file: [Temp_factor]") {
                    lost = true;
                    b.sim->hangUp();
                }
            });
        }
        EXPECT_EQ(lost, c.lose);

        // Start-up ended at the install: the program ends as when closed while starting.
        EXPECT_FALSE(loaded);
        const QString told = c.told.isEmpty()
            ? installFailureText(FileWriteResult::failed(b.file(unitFile), QStringLiteral("the disk is full")))
            : c.told;
        EXPECT_EQ(b.prompts.messages.list(), QStringList{told});
        EXPECT_EQ(trace.containing("skips the rest"), QStringList{c.traced});
        EXPECT_TRUE(trace.containing("start-up: show what the search found").isEmpty());
        // No step after it ran: no project was chosen, no fan level sent.
        EXPECT_TRUE(MainWindowTestAccess::state(*b.window).projectName.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(b.file("reports/pj_sn12.dat")));
        EXPECT_EQ(b.sim->commandCount('T'), 0);
        EXPECT_FALSE(QFileInfo::exists(b.file("config_SN12")));
    }
}

} // namespace
