// What a start-up step's outcome does to the steps after it, and a first
// start whose install cannot be completed: start-up goes no further, says
// why in its trace, and the instrument is not worked with half-installed.
#include "FirstStartBench.h"
#include "NoInstrument.h"

#include "acquisition/startup/StartupSteps.h"
#include "support/Controls.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/MainWindowParts.h"
#include "support/MainWindowTestAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs three named steps through runStartupSteps, varying only what the second returns, and checks
// which steps ran, the trace lines and whether start-up reports an early end. A step whose body
// returns nothing counts as going on: in every case the first step lets the second run.
TEST(StartupOutcome, EachOutcomeDecidesTheStepsAfterItAndItsReasonIsTraced)
{
    struct Case {
        const char* what;
        StartupOutcome second;
        std::vector<std::string> ran;
        bool endsEarly;
        QStringList traced; // after the first two steps' own lines
    };
    // A fallback with a reason adds a "fell back to" line right after its step's line and is
    // counted in the closing summary, as in "1 of them on a fallback: second (the default
    // factors)". Skip and stop each end the trace at their own line, with no summary.
    const Case cases[] = {
        {"go on", StartupOutcome::goOn(), {"first", "second", "third"}, false,
         {"veldo.acquisition: start-up: third", "veldo.acquisition: start-up: every step ran"}},
        {"go on with a fallback", StartupOutcome::fellBack("the default factors", "the file is damaged"),
         {"first", "second", "third"}, false,
         {"veldo.acquisition: start-up: second fell back to the default factors: the file is damaged",
          "veldo.acquisition: start-up: third", "veldo.acquisition: start-up: every step ran, 1 of them on a "
                                                "fallback: second (the default factors)"}},
        {"a fallback with nothing to say is a plain go on", StartupOutcome::fellBack("the default factors", ""),
         {"first", "second", "third"}, false,
         {"veldo.acquisition: start-up: third", "veldo.acquisition: start-up: every step ran"}},
        {"skip the rest", StartupOutcome::skipTheRest("no calibration"), {"first", "second"}, true,
         {"veldo.acquisition: start-up: second skips the rest: no calibration"}},
        {"stop", StartupOutcome::stop("told to end"), {"first", "second"}, true,
         {"veldo.acquisition: start-up: second stops: told to end"}},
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
        // An end is returned only when a step skips the rest or stops; going on, with or without a
        // fallback, gives an empty optional.
        const std::optional<StartupEnd> end = runStartupSteps(steps, [] { return false; });

        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(trace.lines(),
                  QStringList({"veldo.acquisition: start-up: first", "veldo.acquisition: start-up: second"}) + c.traced);
        ASSERT_EQ(end.has_value(), c.endsEarly);
        if (!end)
            continue;
        // The end names the step that cut start-up short and carries that outcome's next and
        // reason unchanged.
        EXPECT_EQ(end->step, "second");
        EXPECT_EQ(end->outcome.next, c.second.next);
        EXPECT_EQ(end->outcome.reason, c.second.reason);
    }
}

// A new instrument (no unit folder yet) behind COM1, started as the program starts.
struct FirstFormLoad : FirstStartBench {
    // Starts the simulated instrument first and returns false if it does not start; only then is
    // the window built and Form_Load run.
    bool load(const std::function<void()>& whileLoading = {})
    {
        if (!startInstrument())
            return false;
        window = std::make_unique<Frm_acquire>(
            AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot});
        // whileLoading runs on the clock's ticks for the length of Form_Load only; clearing it
        // afterwards keeps a hook that captures the caller's locals from running once they are
        // gone.
        clock.onTick = whileLoading;
        const bool loaded = window->Form_Load();
        clock.onTick = {};
        return loaded;
    }
    std::unique_ptr<Frm_acquire> window;
};

// Cuts a first start's install short in two ways: the instrument hangs up partway through the
// read, or a file-size limit keeps the unit's calibration from being written. In both, Form_Load
// reports failure, the user gets one message, the trace says why, and no later step runs.
TEST(StartupOutcome, AFirstStartWhoseInstallIsCutShortGoesNoFurtherAndSaysWhy)
{
    struct Case {
        const char* what;
        bool lose;     // the instrument hangs up as the third section is asked for
        rlim_t room;   // the largest file that still fits; 0 for no limit
        QString told;  // what the user hears
        QString traced;
    };
    // The unit file whose failed write the disk-full case's message names.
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
                // Hangs up once, at the first tick where the status shows the temperature factors
                // being asked for, so the install is cut off while the calibration is still being
                // read.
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
        // An empty told stands for the install-failure text of a write of the unit file that
        // failed because the disk is full.
        const QString told = c.told.isEmpty()
            ? installFailureText(FileWriteResult::failed(b.file(unitFile), QStringLiteral("the disk is full")))
            : c.told;
        EXPECT_EQ(b.prompts.messages.list(), QStringList{told});
        EXPECT_EQ(trace.containing("skips the rest"), QStringList{c.traced});
        // The step that shows what the search found never started, so start-up went no further
        // than the install.
        EXPECT_TRUE(trace.containing("start-up: show what the search found").isEmpty());
        // No step after it ran: no project was chosen, no fan level sent.
        EXPECT_TRUE(MainWindowTestAccess::state(*b.window).projectName.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(b.file("reports/pj_sn12.dat")));
        // No T command reached the instrument, and no config_SN12 folder is left behind.
        EXPECT_EQ(b.sim->commandCount('T'), 0);
        EXPECT_FALSE(QFileInfo::exists(b.file("config_SN12")));
    }
}

// An offline start over a program folder in each of the states a lab meets:
// each step that had to fall back says to what and why in the trace, naming
// the file or folder, and the user is told what the step tells.
TEST(StartupOutcome, EachStepThatFellBackNamesWhatFailedInTheTrace)
{
    struct Case {
        const char* what;
        std::function<bool(const TempProgramFolder&)> prepare;
        QStringList fellBack; // each line's beginning, after "start-up: ": "<step> fell back to <what>: <why>"
        QStringList told;
    };
    // Native separators, because the trace and the messages name paths in that form.
    const auto path = [](const TempProgramFolder& f, const char* relative) {
        return QDir::toNativeSeparators(f.path(QLatin1String(relative)));
    };
    // The w6 tables and the temperature factors of a program folder used before.
    const auto used = [](const TempProgramFolder& f) {
        // Both writes must succeed; the && stops at the first that fails, and prepare then returns
        // false.
        return copyFormatFixtures("w6", f.path("config"), f.path("config")) &&
               writeBytes(f.path("config/tempfactor.dat"),
                          "\"Temperature sensor parameters\"\r\nOFFSET=-16.34\r\nSLOPE=1.732\r\n");
    };
    // Each prepare returns false when it cannot set the folder up, which fails the case before the
    // window loads. Each case lists its fallback lines in the order they are traced.
    const Case cases[] = {
        {"a folder used before", used, {}, {}},
        // Its shared well tables are written a few steps after they are first read: no fallback.
        {"the very first start", [](const TempProgramFolder&) { return true; },
         {"read the temperature calibration fell back to the default factors: %2 was missing and is written: the "
          "default factors are in force"},
         {}},
        {"the last project is gone",
         [&](const TempProgramFolder& f) { return used(f) && writeBytes(f.path("reports/pj_sn0.dat"), "gone\r\n"); },
         {"choose the last project fell back to the project default_project: the last project \"gone\" of %3 is no "
          "project folder"},
         {"Last project folder Not found!. setting default...\nThe last project \"gone\" is no folder in %4."}},
        {"a damaged temperature calibration",
         [&](const TempProgramFolder& f) { return used(f) && writeBytes(f.path("config/tempfactor.dat"), "\x01\r\n"); },
         {"read the temperature calibration fell back to the default factors: %2 is damaged: it ends before line 3. "
          "The default factors are in force."},
         {"Error in tempfactor file. Using defaults\n%2 is damaged: it ends before line 3."}},
        {"camera flags of garbage",
         [&](const TempProgramFolder& f) { return used(f) && writeBytes(f.path("config/camconf.dat"), "\x01\xfe\r\n"); },
         {"read the cameras in use fell back to cameras 1, 2, 3, 4, 5 and 6 in use: %6 is damaged: its first line is "
          "no set of camera flags. Only a camera marked \"0\" is left out."},
         {"%6 is damaged: its first line is no set of camera flags. Only a camera marked \"0\" is left out."}},
        {"a damaged well group file",
         [&](const TempProgramFolder& f) {
             // A header and then a two-field line, which the trace counts as 1 line that is no
             // well record.
             return used(f) && writeBytes(f.path("reports/default_project/chgroup.dat"), "well,group,name\r\nx,y\r\n");
         },
         {"load the project's well groups fell back to Free for each well the file gives no group: %7 is damaged: 1 "
          "line is no well record"},
         {}},
        {"a file where reports belongs",
         [&](const TempProgramFolder& f) { return used(f) && writeBytes(f.path("reports"), "x"); },
         {"make the program's folders fell back to the folders there are: %4 could not be written: a file of that "
          "name is in the way.",
          "make the default project fell back to the projects there are: %5 could not be written: ",
          "load the project's well groups fell back to Free for each well the file gives no group: %7 could not be "
          "written: its folder is missing."},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowParts parts;
        ASSERT_TRUE(c.prepare(parts.folder));
        parts.prompts.strict = false; // what is told is checked below, as far as the case says
        Frm_acquire window(parts.context());
        // The logging rule turns on the veldo.acquisition category, so the step lines are
        // captured.
        const LogCapture trace(QStringLiteral("veldo.acquisition=true"));
        loadOffline(window, parts.prompts);

        const QStringList fellBack = trace.containing(QStringLiteral(" fell back to "));
        // There must be exactly as many fallback lines as the case lists; all of them are printed
        // when the count differs.
        ASSERT_EQ(fellBack.size(), c.fellBack.size()) << fellBack.join('\n').toStdString();
        for (qsizetype i = 0; i < fellBack.size(); ++i) {
            // Placeholders become paths in the temporary folder. Only the beginning is compared,
            // because a traced line can go on past it, as the reports case's "could not be
            // written: " does with its reason.
            const QString expected = "veldo.acquisition: start-up: " +
                                     QString(c.fellBack[i])
                                         .replace("%2", path(parts.folder, "config/tempfactor.dat"))
                                         .replace("%3", path(parts.folder, "reports/pj_sn0.dat"))
                                         .replace("%4", path(parts.folder, "reports"))
                                         .replace("%5", path(parts.folder, "reports/default_project"))
                                         .replace("%6", path(parts.folder, "config/camconf.dat"))
                                         .replace("%7", path(parts.folder, "reports/default_project/chgroup.dat"));
            EXPECT_TRUE(fellBack[i].startsWith(expected)) << fellBack[i].toStdString();
        }
        // The last line names each step that fell back, and to what.
        QStringList named;
        // Builds each entry of the summary from the expected line. For "read the temperature
        // calibration fell back to the default factors: ...", to is where " fell back to " starts,
        // to + 14 skips its 14 characters, and the text up to the next ": " gives "read the
        // temperature calibration (the default factors)".
        for (const QString& line : c.fellBack) {
            const qsizetype to = line.indexOf(" fell back to ");
            const qsizetype why = line.indexOf(": ", to);
            named << line.left(to) + " (" + line.mid(to + 14, why - to - 14) + ")";
        }
        const QString last = trace.lines().last();
        if (c.fellBack.isEmpty())
            EXPECT_EQ(last, "veldo.acquisition: start-up: every step ran");
        else
            EXPECT_EQ(last, QStringLiteral("veldo.acquisition: start-up: every step ran, %1 of them on a fallback: %2")
                                .arg(c.fellBack.size())
                                .arg(named.join("; ")));
        // Each expected message must be among those shown; other messages may appear as well,
        // since the prompts are not strict.
        for (QString told : c.told) {
            told.replace("%2", path(parts.folder, "config/tempfactor.dat"))
                .replace("%4", path(parts.folder, "reports"))
                .replace("%6", path(parts.folder, "config/camconf.dat"));
            EXPECT_TRUE(parts.prompts.messages.list().contains(told)) << told.toStdString();
        }
        parts.prompts.messages.clear();
    }
}

} // namespace
