#pragma once

#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>

#include <functional>
#include <map>
#include <stdexcept>
#include <set>
#include <vector>

// The program's rig for whoever drives the stage: the main window's
// "Temperature" regulation and hand pulse, the service page's stage and light
// controls, and the program's timers fired on virtual time as its event loop
// fires them.
class ProgramStageRig : public ProgramRunRig {
protected:
    QCheckBox& tempBox() { return control<QCheckBox>(window(), "chk_temp"); }

    // The plate below 22 degrees, so every regulation step heats; unit 12's
    // analog controller heats with its direction, then its level.
    void coolStage(bool digital = false)
    {
        sim.updateState([digital](InstrumentState& s) {
            s.stage.ambient = 19;
            s.stage.temperature = 19;
            if (digital)
                s.stage.controller = StageController::Digital;
        });
    }

    // "Temperature" ticked at 22 and the pre-heat confirmed: Timer3 heats.
    void regulateTo22()
    {
        control<QComboBox>(window(), "txttemp").setEditText(QStringLiteral("22"));
        prompts.answers.push_back(PromptAnswer::Yes);
        tempBox().click();
        ASSERT_EQ(prompts.questions.takeLast(), "pre-heat/pre-cool to 22?");
    }

    // The service page, opened by its menu item the first time it is asked for.
    Frm_advance& servicePage()
    {
        if (!page) {
            program->pages().openAdvancedPage();
            page = program->pages().advancedPage();
        }
        if (!page)
            throw std::runtime_error("no advanced page");
        return *page;
    }

    void pageButton(const char* name) { control<QPushButton>(servicePage(), name).click(); }

    // BLUELIGHT(0-7) at `level`.
    void pageLight(int level)
    {
        control<QLineEdit>(servicePage(), "txt_blue").setText(QString::number(level));
        pageButton("Cmd_bluelight");
    }

    // Whether the instrument heard such a command from `from` on.
    bool heard(const std::function<bool(const SimCommand&)>& what, size_t from = 0)
    {
        const std::vector<SimCommand> all = sim.receivedCommands();
        for (size_t i = from; i < all.size(); ++i)
            if (what(all[i]))
                return true;
        return false;
    }

    // The stage's commands the instrument heard from `first` on, readings left out.
    std::vector<ProgramSentCommand> stageCommandsSince(size_t first)
    {
        std::vector<ProgramSentCommand> out;
        const std::vector<SimCommand> all = sim.receivedCommands();
        for (size_t i = first; i < all.size(); ++i)
            if (all[i].letter == 'T' && all[i].a != 255)
                out.push_back({'T', all[i].a, all[i].b});
        return out;
    }

    // The set-points the stage received with its reads from `from` on.
    std::set<int> readTargetsSince(size_t from)
    {
        std::set<int> targets;
        const std::vector<SimCommand> all = sim.receivedCommands();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].letter == 'T' && all[i].a == 255)
                targets.insert(all[i].b);
        return targets;
    }

    // The program's timers as its event loop fires them, on virtual time:
    // the run's Timer2, Timer3 and the page's Timer_peltier, each due one
    // interval after it was armed or last fired.
    void runTimers(qint64 ms)
    {
        const qint64 end = clock.elapsedMs() + ms;
        while (clock.elapsedMs() < end) {
            clock.advance(kTimerStepMs);
            std::vector<QTimer*> timers{&control<QTimer>(window(), "Timer2"), &control<QTimer>(window(), "Timer3")};
            if (page)
                timers.push_back(&control<QTimer>(*page, "Timer_peltier"));
            for (QTimer* timer : timers) {
                qint64& due = dues_[timer->objectName()];
                if (!timer->isActive()) {
                    due = -1;
                    continue;
                }
                if (due < 0)
                    due = clock.elapsedMs() - kTimerStepMs + timer->interval();
                if (clock.elapsedMs() < due)
                    continue;
                due = timer->isSingleShot() ? -1 : due + timer->interval();
                QTimerEvent tick(timer->timerId());
                QCoreApplication::sendEvent(timer, &tick);
            }
            drainEvents();
        }
    }

    // What waited for a loop's or an exchange's end, a close, a deletion.
    void drainEvents()
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The instrument has taken in all that was sent (the closing's last
    // commands wait for no reply).
    void settle()
    {
        QElapsedTimer quiet;
        quiet.start();
        int count = sim.totalCommandCount();
        while (quiet.elapsed() < 100) {
            QThread::msleep(10);
            if (const int now = sim.totalCommandCount(); now != count) {
                count = now;
                quiet.restart();
            }
        }
    }

    static constexpr qint64 kTimerStepMs = 100;
    QPointer<Frm_advance> page;
    std::map<QString, qint64> dues_;
};
