cmake_minimum_required(VERSION 3.25)
# The stage's drive level, its fan level and its blue light go to the
# instrument only through the stage's one owner (link/commands/StageOwner),
# which knows who holds them and leaves them off at every ending. Its senders
# live in its own file with internal linkage, the "T" frame builder
# (link/commands/TemperatureFrame.h) is link/commands' own, and the generic
# builders refuse the letter "T" at compile time (link/protocol/CommandFrame.h:
# only the "T" builder can make the key to a stage frame). What the compiler
# cannot hold is held here, in every kind of C++ source and header, and every
# line against it is named by file and line:
# - the owner's senders named anywhere else (a declaration of one of them
#   would link against nothing but the owner's own);
# - the "T" frame builder or its letter used, or its header included, outside
#   link/commands;
# - the stage frame's key or its maker named anywhere but where the frame and
#   the "T" builder are defined;
# - inside link/commands, a "T" sub-command other than the temperature target
#   and the second sensor's query (which nobody owns) named anywhere but the
#   owner's file, in whatever form: a cast, a variable, `using enum`;
# - a frame built from a letter that is no plain letter or name ('T', 84,
#   0x54, an escape, a sum), or a frame's bytes set by hand;
# - outside the link, its raw writes' holder or the definition that lets a
#   source reach it (the compiler refuses its header without it, and the
#   port module's raw writes are private to that holder).
# A page names a drive, fan or light sub-command only to the owner, which
# refuses it unless the page holds that part.
include(${CMAKE_CURRENT_LIST_DIR}/ForbiddenInSources.cmake)

set(owner "link/commands/StageOwner.cpp")
set(builder "link/commands/TemperatureFrame.h")
set(frameDefinitions "link/protocol/CommandFrame.h" "link/protocol/CommandFrame.cpp")
set(b "[^A-Za-z0-9_]") # what bounds a name

# Each check: the lines of `text` it names, in `out`.
function(owner_senders text out)
  veldo_match_lines("${text}" "${b}(SendPeltierHeat|SendPeltierCool|SendPeltierOff|SendFanLevel|SendLightPulse)${b}" lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(stage_key_used text out)
  veldo_match_lines("${text}" "${b}(StageFrameKey|makeStageFrame)${b}" lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(builder_used text inCommands out)
  set(pattern "${b}kTemperatureLetter${b}")
  if(NOT inCommands)
    string(APPEND pattern "|${b}makeTemperatureCommand${b}|TemperatureFrame[.]h")
  endif()
  veldo_match_lines("${text}" "${pattern}" lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Inside link/commands: the sub-commands nobody owns, and the enumeration's own
# declaration, are set aside first; any other naming of the enumeration, and a
# builder given anything but a sub-command set aside, remain.
function(owned_sub_commands text out)
  set(s "[ \t\r\n]*") # blanks, kept where they stand so that lines keep their numbers
  string(REGEX REPLACE "TemperatureSubCommand(${s})::(${s})(TemperatureTarget|Sensor2Query)(${b})" "UnownedSub\\1\\2\\4" text "${text}")
  string(REGEX REPLACE "enum([ \t]+)class([ \t]+)TemperatureSubCommand(${b})" "enum\\1class\\2Declared\\3" text "${text}")
  string(REGEX REPLACE "makeTemperatureCommand(${s})[(](${s})UnownedSub" "unownedFrame\\1(\\2" text "${text}")
  veldo_match_lines("${text}" "${b}(TemperatureSubCommand|makeTemperatureCommand)${b}" lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The generic frame builders take their letter as a character of its own
# ('C') or a name (letter, kSensorLetter, bank.letter); 'T' and every other
# form remain. A frame's bytes are never set by hand.
function(frame_letters text out)
  set(name "[A-Za-z_][A-Za-z0-9_]*(([.]|->|::)[A-Za-z_][A-Za-z0-9_]*)*")
  set(s "[ \t\r\n]*")
  string(REGEX REPLACE "(makeCommandFrame|makeWordFrame)(${s})[(](${s})('[^T' ]'|${name})(${s}),"
         "plainLetterFrame\\2(\\3\\4\\7," text "${text}")
  veldo_match_lines("${text}" "${b}(makeCommandFrame|makeWordFrame)${b}|${b}CommandFrame(${s}|[ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*${s})[{]" lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(raw_writes_named text out)
  veldo_match_lines("${text}" "${b}(RawPortWrites|VELDO_LINK_OWN_SOURCE)${b}" lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

veldo_sources(sources)
set(found)
foreach(path ${sources})
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${path}")
  if(rel STREQUAL owner OR rel STREQUAL builder)
    continue()
  endif()
  veldo_source_text("${path}" text)
  set(inCommands FALSE)
  # The owner's header is read by everyone: it is held as a file outside is.
  if(rel MATCHES "^link/commands/" AND NOT rel STREQUAL "link/commands/StageOwner.h")
    set(inCommands TRUE)
  endif()
  owner_senders("${text}" lines)
  # The key names the "T" builder as its one friend.
  if(rel IN_LIST frameDefinitions)
    string(REGEX REPLACE "friend([ \t\r\n]+inline)?[ \t\r\n]+std::optional<CommandFrame>[ \t\r\n]+makeTemperatureCommand[ \t\r\n]*[(]"
           "friend builderOfTheKey(" text "${text}")
  endif()
  builder_used("${text}" ${inCommands} more)
  list(APPEND lines ${more})
  if(inCommands)
    owned_sub_commands("${text}" more)
    list(APPEND lines ${more})
  endif()
  if(NOT rel IN_LIST frameDefinitions)
    frame_letters("${text}" more)
    list(APPEND lines ${more})
    stage_key_used("${text}" more)
    list(APPEND lines ${more})
  endif()
  if(NOT rel MATCHES "^link/")
    raw_writes_named("${text}" more)
    list(APPEND lines ${more})
  endif()
  if(lines)
    list(REMOVE_DUPLICATES lines)
    list(SORT lines COMPARE NATURAL)
    veldo_source_name("${path}" name)
    veldo_named_lines("${name}" "${text}" "${lines}" named)
    list(APPEND found ${named})
  endif()
endforeach()

if(found)
  veldo_report("${found}" report)
  message(FATAL_ERROR "drive, fan or light commands built or sent around the stage's owner; "
                      "send them through StageOwner:\n${report}")
endif()
list(LENGTH sources count)
message(STATUS "${count} source files send the stage's drive, fan and light through its owner")
