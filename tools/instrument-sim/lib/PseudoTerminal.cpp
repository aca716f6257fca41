/*
 * Opens a pseudo-terminal pair, sets its device side to raw mode and keeps a descriptor to that
 * side open until closeAll; plugIn replaces the pair, linkAs points a path at the device side, and
 * hangUp closes only the controller side.
 */
#include "lib/PseudoTerminal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal() { open(); }

void PseudoTerminal::open()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        return;
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    slavePath_ = QString::fromLocal8Bit(ptsname(master_));
    // Raw mode on the device side: no echo, no line editing, no translation.
    slaveKeeper_ = ::open(slavePath_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    // If the device side cannot be opened, the pair stays open but unconfigured.
    if (slaveKeeper_ >= 0) {
        termios tio{};
        tcgetattr(slaveKeeper_, &tio);
        cfmakeraw(&tio);
        tcsetattr(slaveKeeper_, TCSANOW, &tio);
    }
}

PseudoTerminal::~PseudoTerminal() { closeAll(); }

void PseudoTerminal::closeAll()
{
    if (slaveKeeper_ >= 0)
        ::close(slaveKeeper_);
    if (master_ >= 0)
        ::close(master_);
    slaveKeeper_ = -1;
    master_ = -1;
    slavePath_.clear();
}

bool PseudoTerminal::plugIn()
{
    // A fresh pair may get a different device path, so any earlier link would need to be made
    // again.
    closeAll();
    open();
    return isOpen();
}

bool PseudoTerminal::linkAs(const QString& linkPath) const
{
    if (!isOpen())
        return false;
    QDir().mkpath(QFileInfo(linkPath).absolutePath());
    // The old link is removed first because QFile::link does not overwrite an existing file.
    QFile::remove(linkPath);
    return QFile::link(slavePath_, linkPath);
}

void PseudoTerminal::hangUp()
{
    // The device descriptor and path stay until closeAll or plugIn.
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}
