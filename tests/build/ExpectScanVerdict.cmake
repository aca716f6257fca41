cmake_minimum_required(VERSION 3.25)
# The proof of a source scan: runs SCAN on the fixture tree DIR (given to it as
# SOURCE_DIR and SRC_DIR, with SCAN_ARGS besides) and checks its verdict.
# VERDICT=accept: the scan passes. VERDICT=reject: the scan fails and names
# exactly the fixture's lines that hold the mark "/* named */" (by file, below
# DIR's parent, and line), no other and none fewer; a line that is named
# with a wrong number counts as both.
foreach(var SCAN DIR VERDICT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ExpectScanVerdict needs ${var}")
  endif()
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${DIR} -DSRC_DIR=${DIR} ${SCAN_ARGS} -P ${SCAN}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

if(VERDICT STREQUAL "accept")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the scan refused a fixture tree it must accept (${DIR}):\n${output}")
  endif()
  message(STATUS "the scan accepts ${DIR}")
  return()
endif()

if(result EQUAL 0)
  message(FATAL_ERROR "the scan accepted a fixture tree it must refuse (${DIR}):\n${output}")
endif()

# What the fixture marks, in every kind of source the scans read, each line
# counted as the editor counts it.
include(${CMAKE_CURRENT_LIST_DIR}/ForbiddenInSources.cmake)
get_filename_component(parent "${DIR}/.." ABSOLUTE)
veldo_cxx_files("${DIR}" sources)
set(marked)
foreach(path ${sources})
  file(RELATIVE_PATH name "${parent}" "${path}")
  file(READ "${path}" text)
  string(REPLACE ";" " " text "${text}")
  string(REPLACE "[" " " text "${text}")
  string(REPLACE "]" " " text "${text}")
  string(REPLACE "\\" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(FIND "${line}" "/* named */" at)
    if(NOT at EQUAL -1)
      list(APPEND marked "${name}:${number}")
    endif()
  endforeach()
endforeach()
if(NOT marked)
  message(FATAL_ERROR "a fixture tree to refuse marks no line (${DIR})")
endif()

# What the scan named: "<file>:<line>:" at a line's start (its report may
# indent it).
string(REGEX MATCHALL "(^|\n)[ \t]*[A-Za-z0-9_./-]+:[0-9]+:" named "${output}")
set(said)
foreach(entry IN LISTS named)
  string(STRIP "${entry}" entry)
  string(REGEX REPLACE ":$" "" entry "${entry}")
  list(APPEND said "${entry}")
endforeach()
list(REMOVE_DUPLICATES said)

set(missing ${marked})
if(said)
  list(REMOVE_ITEM missing ${said})
endif()
set(extra ${said})
list(REMOVE_ITEM extra ${marked})
if(missing OR extra)
  list(JOIN missing "\n  " missing)
  list(JOIN extra "\n  " extra)
  message(FATAL_ERROR "the scan refused ${DIR}, but not line by line as marked.\n"
                      "Marked and not named:\n  ${missing}\nNamed and not marked:\n  ${extra}\n"
                      "The scan said:\n${output}")
endif()
list(LENGTH marked count)
message(STATUS "the scan refuses ${DIR} and names its ${count} marked lines")
