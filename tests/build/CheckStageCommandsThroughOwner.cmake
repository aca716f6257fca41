cmake_minimum_required(VERSION 3.25)
# The stage's drive level, its fan level and its blue light go to the
# instrument only through the stage's one owner (link/commands/StageOwner),
# which knows who holds them and leaves them off at every ending. Any other
# file under SOURCE_DIR that calls one of their senders, or builds a "T" frame
# other than a reading's (the target or the second sensor's query, which
# nobody owns), is named here by file and line.
set(senders "(^|[^A-Za-z0-9_])(SendPeltierHeat|SendPeltierCool|SendPeltierOff|SendFanLevel|SendLightPulse)([^A-Za-z0-9_]|$)")
set(frames "makeTemperatureCommand[(]|makeCommandFrame[(] *(kTemperatureLetter|'T')")
set(readings "TemperatureSubCommand::(TemperatureTarget|Sensor2Query)")
# The owner, the senders it alone calls, and the frame's own definition.
set(allowed
  "${SOURCE_DIR}/link/commands/StageOwner.cpp"
  "${SOURCE_DIR}/link/commands/TemperatureSenders.h"
  "${SOURCE_DIR}/link/commands/TemperatureSenders.cpp"
  "${SOURCE_DIR}/link/commands/LightPulse.h"
  "${SOURCE_DIR}/link/commands/LightPulse.cpp"
  "${SOURCE_DIR}/link/commands/TemperatureCommand.h"
)
file(GLOB_RECURSE sources LIST_DIRECTORIES false "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
list(SORT sources)
if(NOT sources)
  message(FATAL_ERROR "no sources under ${SOURCE_DIR}")
endif()
set(found)
foreach(path ${sources})
  if(path IN_LIST allowed)
    continue()
  endif()
  file(READ "${path}" text)
  if(NOT text MATCHES "${senders}|${frames}")
    continue()
  endif()
  # Semicolons and brackets would bend CMake's list splitting; none is part of what is looked for.
  string(REPLACE ";" " " text "${text}")
  string(REPLACE "[" " " text "${text}")
  string(REPLACE "]" " " text "${text}")
  string(REPLACE "\\" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "${senders}" OR (line MATCHES "${frames}" AND NOT line MATCHES "${readings}"))
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${path}")
      string(STRIP "${line}" line)
      list(APPEND found "src/${name}:${number}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" report)
  message(FATAL_ERROR "drive, fan or light commands sent around the stage's owner; send them through StageOwner:\n${report}")
endif()
list(LENGTH sources count)
message(STATUS "${count} source files send the stage's drive, fan and light through its owner")
