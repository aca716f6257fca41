cmake_minimum_required(VERSION 3.25)
# Every file the program writes goes through core/TextFile.cpp, which writes
# it whole beside and renames it, or appends whole lines, and says what became
# of it. Any other place that opens a file for writing fails here, named by
# file and line.
include(${CMAKE_CURRENT_LIST_DIR}/ForbiddenInSources.cmake)
# Places that open something for writing that is no file of the program.
set(allowed
  "${SOURCE_DIR}/core/TextFile.cpp"             # the checked writer itself
  "${SOURCE_DIR}/link/port/QtSerialDevice.cpp"  # the serial port, opened to read and write
  "${SOURCE_DIR}/picture/PictureCanvas.cpp"     # a picture made into BMP bytes in memory
)
fail_on_forbidden_lines(
  "QSaveFile|QTemporaryFile|QImageWriter|(QIODevice|QIODeviceBase|QFileDevice|QFile)::(WriteOnly|ReadWrite|Append|Truncate|NewOnly)|QFile::(copy|link)|fstream|fopen|fwrite|O_WRONLY|O_RDWR|O_CREAT|[.]save[(]"
  "${allowed}"
  "files opened for writing outside core/TextFile.cpp; use writeTextFile, writeFileBytes, appendTextFile or WholeFileStream instead"
  "write files only through core/TextFile.cpp")
