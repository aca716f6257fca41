# Builds each probe of REFUSED ("<target>|<what its refusal says>", a regular
# expression) alone: each must fail to compile, for its own reason, not for
# another (a name it misses). Every probe of PASSING must build.
foreach(entry IN LISTS REFUSED)
  string(REGEX REPLACE "^([^|]*)\\|(.*)$" "\\1" target "${entry}")
  string(REGEX REPLACE "^([^|]*)\\|(.*)$" "\\2" reason "${entry}")
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${target} compiled: ${WHAT}")
  endif()
  if(NOT "${out}${err}" MATCHES "${reason}")
    message(FATAL_ERROR "${target} failed, but not with \"${reason}\":\n${out}${err}")
  endif()
  message(STATUS "${target} refused: ${reason}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PASSING}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a probe that must compile did not:\n${out}${err}")
endif()
message(STATUS "${PASSING} built")
