cmake_minimum_required(VERSION 3.25)
# Every event pump and every sleep of the program goes through Clock, so that a
# test's clock can run minutes of instrument time at once and no window event
# slips past a fake. Only the real clock may call Qt's pump and sleeps; any
# other call in the sources fails here, named by file and line.
# The real serial device is the one other: it blocks on its port, as Qt's own
# waitForReadyRead does, for no longer than the slice its caller passes, so
# that a frame's rest comes in one wake-up; a fake device never sleeps.
include(${CMAKE_CURRENT_LIST_DIR}/ForbiddenInSources.cmake)
fail_on_forbidden_lines(
  "(QCoreApplication|QGuiApplication|QApplication)::processEvents|qApp->processEvents|QThread::(msleep|usleep|sleep)|std::this_thread::sleep_(for|until)"
  "${SOURCE_DIR}/core/Clock.cpp;${SOURCE_DIR}/link/port/QtSerialDevice.cpp"
  "event pumps or sleeps outside core/Clock.cpp; call the context's Clock instead"
  "wait only through Clock")
