cmake_minimum_required(VERSION 3.25)
# Every file the program writes goes through core/TextFile.cpp, which writes
# it whole beside and renames it, or appends whole lines, and says what became
# of it. Any other place that opens a file for writing fails here, named by
# file and line.
set(forbidden "QSaveFile|QTemporaryFile|QImageWriter|(QIODevice|QIODeviceBase|QFileDevice|QFile)::(WriteOnly|ReadWrite|Append|Truncate|NewOnly)|QFile::(copy|link)|fstream|fopen|fwrite|O_WRONLY|O_RDWR|O_CREAT|[.]save[(]")
# Places that open something for writing that is no file of the program.
set(allowed
  "${SOURCE_DIR}/core/TextFile.cpp"             # the checked writer itself
  "${SOURCE_DIR}/link/port/QtSerialDevice.cpp"  # the serial port, opened to read and write
  "${SOURCE_DIR}/picture/PictureCanvas.cpp"     # a picture made into BMP bytes in memory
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
  if(NOT text MATCHES "${forbidden}")
    continue()
  endif()
  # Brackets and semicolons would bend CMake's list splitting; neither is part
  # of a forbidden name.
  string(REPLACE ";" " " text "${text}")
  string(REPLACE "[" " " text "${text}")
  string(REPLACE "]" " " text "${text}")
  string(REPLACE "\\" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  file(RELATIVE_PATH name "${SOURCE_DIR}" "${path}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "${forbidden}")
      string(STRIP "${line}" line)
      list(APPEND found "src/${name}:${number}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" report)
  message(FATAL_ERROR "files opened for writing outside core/TextFile.cpp; use writeTextFile, writeFileBytes or appendTextFile instead:\n${report}")
endif()
list(LENGTH sources count)
message(STATUS "${count} source files write files only through core/TextFile.cpp")
