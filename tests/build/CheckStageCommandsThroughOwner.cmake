cmake_minimum_required(VERSION 3.25)
# The stage's drive level, its fan level and its blue light go to the
# instrument only through the stage's one owner (link/commands/StageOwner),
# which knows who holds them and leaves them off at every ending. Any other
# file under SOURCE_DIR that calls one of their senders, or builds a "T" frame
# of the drive, the fan or the light (a reading's target or the second
# sensor's query, which nobody owns, may be built anywhere), is named here by
# file and line.
include(${CMAKE_CURRENT_LIST_DIR}/ForbiddenInSources.cmake)
# The owner, the senders it alone calls, and the frame's own definition.
set(allowed
  "${SOURCE_DIR}/link/commands/StageOwner.cpp"
  "${SOURCE_DIR}/link/commands/TemperatureSenders.h"
  "${SOURCE_DIR}/link/commands/TemperatureSenders.cpp"
  "${SOURCE_DIR}/link/commands/LightPulse.h"
  "${SOURCE_DIR}/link/commands/LightPulse.cpp"
  "${SOURCE_DIR}/link/commands/TemperatureCommand.h"
)
set(senders "(^|[^A-Za-z0-9_])(SendPeltierHeat|SendPeltierCool|SendPeltierOff|SendFanLevel|SendLightPulse)([^A-Za-z0-9_]|$)")
set(stageParts "PeltierDirection|PeltierDrive|FanLevel|HeatPower|CoolPower|BlueLightLevel")
# A stage sub-command named, or one held in a variable.
set(frames "makeTemperatureCommand[(] *(TemperatureSubCommand::(${stageParts})|[a-z])|makeCommandFrame[(] *(kTemperatureLetter|'T')")
fail_on_forbidden_lines(
  "${senders}|${frames}"
  "${allowed}"
  "drive, fan or light commands sent around the stage's owner; send them through StageOwner"
  "send the stage's drive, fan and light through its owner")
