// An unframed command made without its builder: must not compile.
#include "link/commands/UnframedCommands.h"

void unframedByHandProbe() { (void)UnframedCommand(quint8('T'), 2, 255); }
