// The stage's letter through the unframed builder: must not compile.
#include "link/commands/UnframedCommands.h"

void unframedLetterProbe() { (void)makeUnframedCommand('T', 2, 255); }
