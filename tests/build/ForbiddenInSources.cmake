# Scans of the sources under SOURCE_DIR that name what they find by file and
# line. A source is matched whole, so that a call split over lines, or with
# blanks before its "(", is found as it would be on one line; a match is named
# at the line where its first character that is no blank stands.

# A source as the scans read it: brackets, semicolons and backslashes would
# bend CMake's list splitting and its regular expressions; none is part of a
# name a scan looks for. A line break opens the text, so that a match needs no
# start anchor.
function(veldo_source_text path out)
  file(READ "${path}" text)
  string(REPLACE ";" " " text "${text}")
  string(REPLACE "[" " " text "${text}")
  string(REPLACE "]" " " text "${text}")
  string(REPLACE "\\" " " text "${text}")
  set(${out} "\n${text}" PARENT_SCOPE)
endfunction()

# The lines of `text` (as veldo_source_text made it) where a match of
# `pattern` begins, each once, in order.
function(veldo_match_lines text pattern out)
  set(found)
  set(line 0) # the text's opening line break is no line of the source
  set(rest "${text}")
  while(TRUE)
    string(REGEX MATCH "${pattern}" match "${rest}")
    if(match STREQUAL "")
      break()
    endif()
    string(FIND "${rest}" "${match}" at)
    # A match that opens with blanks or a line break starts after them.
    string(REGEX MATCH "^[ \t\r\n]+" lead "${match}")
    string(LENGTH "${lead}" skip)
    math(EXPR start "${at} + ${skip}")
    string(SUBSTRING "${rest}" 0 ${start} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks count)
    math(EXPR line "${line} + ${count}")
    list(APPEND found ${line})
    math(EXPR next "${start} + 1")
    string(SUBSTRING "${rest}" ${next} -1 rest)
  endwhile()
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# "<file>|<line number>|<line>" for each line of `lines` (the text split at its
# breaks, opening break included) named in `numbers`.
function(veldo_named_lines name text numbers out)
  string(REPLACE "\n" ";" lines "${text}")
  set(found)
  foreach(number IN LISTS numbers)
    list(GET lines ${number} line)
    string(STRIP "${line}" line)
    list(APPEND found "${name}|${number}|${line}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# A source's name as the scans print it: below SOURCE_DIR's parent, so that
# the program's own read "src/...".
function(veldo_source_name path out)
  get_filename_component(parent "${SOURCE_DIR}/.." ABSOLUTE)
  file(RELATIVE_PATH name "${parent}" "${path}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The C++ sources and headers under `dir`, sorted: every kind a compiler
# takes or an include reaches, in any case (.cpp, .cc, .cxx, .h, .hpp, .hh,
# .inc, .ipp, .tpp, a module's .cppm, ...), and a header without a suffix.
function(veldo_cxx_files dir out)
  file(GLOB_RECURSE all LIST_DIRECTORIES false "${dir}/*")
  set(kinds "c|cc|cp|cpp|cxx|c[+][+]|h|hh|hp|hpp|hxx|h[+][+]|inc|inl|ipp|tpp|tcc|txx|ixx|cppm|ccm|cxxm|c[+][+]m|mpp")
  set(files)
  foreach(path IN LISTS all)
    get_filename_component(name "${path}" NAME)
    string(TOLOWER "${name}" name)
    if(name MATCHES "[.](${kinds})$" OR NOT name MATCHES "[.]")
      list(APPEND files "${path}")
    endif()
  endforeach()
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# The sources under SOURCE_DIR, sorted; fails when there are none.
function(veldo_sources out)
  veldo_cxx_files("${SOURCE_DIR}" sources)
  if(NOT sources)
    message(FATAL_ERROR "no sources under ${SOURCE_DIR}")
  endif()
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

# The lines of the sources under SOURCE_DIR where `forbidden` matches, outside
# the files listed in `allowed`, each as "<file>|<line number>|<line>" in `out`
# (the file as veldo_source_name prints it); `count` is how many source files
# there are.
function(find_forbidden_lines forbidden allowed out count)
  veldo_sources(sources)
  set(found)
  foreach(path ${sources})
    if(path IN_LIST allowed)
      continue()
    endif()
    veldo_source_text("${path}" text)
    if(NOT text MATCHES "${forbidden}")
      continue()
    endif()
    veldo_match_lines("${text}" "${forbidden}" numbers)
    veldo_source_name("${path}" name)
    veldo_named_lines("${name}" "${text}" "${numbers}" named)
    list(APPEND found ${named})
  endforeach()
  list(LENGTH sources files)
  set(${out} "${found}" PARENT_SCOPE)
  set(${count} ${files} PARENT_SCOPE)
endfunction()

# "<file>:<line>: <text>" for each "<file>|<line number>|<line>" of `entries`,
# one a line.
function(veldo_report entries out)
  set(report)
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^([^|]*)\\|([^|]*)\\|(.*)$" "\\1:\\2: \\3" entry "${entry}")
    list(APPEND report "${entry}")
  endforeach()
  list(JOIN report "\n" report)
  set(${out} "${report}" PARENT_SCOPE)
endfunction()

# Names every line of the sources under SOURCE_DIR that matches `forbidden`,
# outside the files listed in `allowed`, and fails with `advice` and those
# lines; else says how many files it read and that they `keep`.
function(fail_on_forbidden_lines forbidden allowed advice keep)
  find_forbidden_lines("${forbidden}" "${allowed}" found count)
  if(found)
    veldo_report("${found}" report)
    message(FATAL_ERROR "${advice}:\n${report}")
  endif()
  message(STATUS "${count} source files ${keep}")
endfunction()
