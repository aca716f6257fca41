#pragma once

#include "core/DesktopOpener.h"

#include <QStringList>

class FakeDesktopOpener final : public DesktopOpener {
public:
    bool open(const QString& path) override
    {
        opened << path;
        return opens;
    }
    QStringList opened;
    bool opens = true; // false: the desktop has no program for what is opened
};
