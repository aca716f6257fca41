// An unframed stage command made from three bytes by their bits: must not compile.
#include "link/commands/UnframedCommands.h"

#include <array>
#include <bit>

void bitCastUnframedProbe()
{
    const std::array<quint8, 3> fan{'T', 2, 255};
    (void)std::bit_cast<UnframedCommand>(fan);
}
