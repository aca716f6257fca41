#pragma once

#include "advanced/AdvancedPageHost.h"

#include <QList>
#include <QString>

// The main window as the advanced page's tests stand it in: a plate format
// to read, and what the page asked of it.
struct RecordingPageHost final : AdvancedPageHost {
    explicit RecordingPageHost(QString plateFormat = QStringLiteral("w96f")) : format(std::move(plateFormat)) {}
    QString plateFormat() const override { return format; }
    void showMainWindow() override { ++mainShown; }
    void showInternalReferenceEnabled(bool enabled) override { reference << enabled; }

    QString format;
    int mainShown = 0;
    QList<bool> reference; // what the main window was told of the reference item
};
