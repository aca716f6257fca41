#pragma once

#include "analysis/panels/Frrm_offline.h"
#include "core/Clock.h"
#include "support/FakeDesktopOpener.h"
#include "support/RecordingMapPlot.h"

#include <QApplication>
#include <QListWidget>

#include "SilentSeams.h"

#include <benchmark/benchmark.h>

// The saved-data page on the system clock as a user meets it, over the
// program folder `root`; the main window it takes the place of is idle.
struct SavedDataPageRig {
    struct IdleMainWindow final : SavedDataPageHost {
        IdleMainWindow() { main.resize(1280, 800); }
        QWidget& window() override { return main; }
        bool runRecording() const override { return false; }
        QWidget main;
    };

    explicit SavedDataPageRig(const QString& root)
        : page(OfflineContext{globals, ProgramFolder(root), clock, prompts, opener, mainWindow, mapPlot})
    {
        page.showPage();
        list = page.findChild<QListWidget*>(QStringLiteral("Listpj"));
    }

    // The first list line of that kind; -1 when there is none.
    int rowOf(RunListLine::Kind kind) const
    {
        for (std::size_t i = 0; i < page.listLines().size(); ++i)
            if (page.listLines()[i].kind == kind)
                return int(i);
        return -1;
    }
    // Double-clicks the first line of that kind: a project unfolds, a run opens. False when there is none.
    bool doubleClick(RunListLine::Kind kind)
    {
        const int row = rowOf(kind);
        if (row < 0)
            return false;
        list->setCurrentRow(row);
        page.Listpj_DblClick();
        return true;
    }

    Globals globals;
    SystemClock clock;
    NoPrompts prompts;
    FakeDesktopOpener opener;
    IdleMainWindow mainWindow;
    RecordingMapPlot mapPlot;
    Frrm_offline page;
    QListWidget* list = nullptr;
};
