#pragma once

// Only the link's own sources are built with VELDO_LINK_OWN_SOURCE (and the
// link's tests, which try the port module itself): a library above the link
// sends through the link's senders, whose builders refuse the stage's letter.
#ifndef VELDO_LINK_OWN_SOURCE
#error "raw port writes are the link's own: send through a sender of link/protocol or link/commands"
#endif

#include "link/port/ModCOMM.h"

#include <QByteArray>

#include <span>

// The port module's raw writes, for the link's own senders: the count
// written, -1 when the write fails.
class RawPortWrites {
public:
    static qint32 CommWrite(ModCOMM& comm, int port, const QByteArray& data) { return comm.CommWrite(port, data); }
    static qint32 CommWriteBytes(ModCOMM& comm, int port, std::span<const quint8> bytes)
    {
        return comm.CommWriteBytes(port, bytes);
    }
};
