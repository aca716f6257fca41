/*
 * Gives the saved-data page tests a host: a Page owns a temporary program folder, a fake clock,
 * scripted prompts, a fake opener, a recording map plot and a shown main window, and open() builds
 * a Frrm_offline over them with the Page itself as its SavedDataPageHost. doubleClick and lines
 * reach through page, so open() must come first.
 */
#pragma once

#include "analysis/panels/Frrm_offline.h"
#include "support/FakeClock.h"
#include "support/Controls.h"
#include "support/FakeDesktopOpener.h"
#include "support/RecordingMapPlot.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QListWidget>
#include <QWidget>

#include <memory>

// A page over its own program folder, with a main window to hide and show.
struct Page final : SavedDataPageHost {
    TempProgramFolder tmp;
    Globals globals;
    FakeClock clock;
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;
    QWidget mainWindow;
    bool running = false; // the main window's run records
    RecordingMapPlot mapPlot;
    const FreeSpace* freeSpace = nullptr; // none: the system's
    // Declared last, so it is destroyed before every member its context was built from.
    std::unique_ptr<Frrm_offline> page;

    Page()
    {
        mainWindow.resize(1280, 800);
        mainWindow.show();
    }
    Frrm_offline& open()
    {
        page = std::make_unique<Frrm_offline>(
            OfflineContext{globals, tmp.folder(), clock, prompts, opener, *this, mapPlot, freeSpace});
        page->showPage();
        return *page;
    }
    QWidget& window() override { return mainWindow; }
    bool runRecording() const override { return running; }

    // Selects the row, then calls the handler directly, with no mouse event.
    void doubleClick(int row)
    {
        control<QListWidget>(*page, "Listpj")->setCurrentRow(row);
        page->Listpj_DblClick();
    }
    QStringList lines() const
    {
        QStringList out;
        const QListWidget* list = control<QListWidget>(*page, "Listpj");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};
