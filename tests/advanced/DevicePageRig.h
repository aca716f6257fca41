/*
 * Opens the advanced page over a connected scripted link, with a test stage owner and a recording
 * host, and sets it to delete itself on close. deliverDeletes flushes pending deferred deletions.
 */
#pragma once

#include "support/StageHolders.h"
#include "link/Bytes.h"
#include "link/ScriptedLink.h"
#include "advanced/panels/Frm_advance.h"
#include "RecordingPageHost.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

// The advanced page over a scripted port, deleted on close as the application opens it.
struct DevicePageRig {
    DevicePageRig()
    {
        s.connect();
        page = new Frm_advance(
            AdvanceContext{s.globals, s.folder.folder(), s.clock, s.prompts, s.comm, stage.owner, host});
        page->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The QPointer is null once the page has deleted itself, and deleting null does nothing.
    ~DevicePageRig() { delete page.data(); }
    ScriptedLink s;
    TestStageOwner stage{s.ctx};
    RecordingPageHost host;
    QPointer<Frm_advance> page;
};

inline void deliverDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
