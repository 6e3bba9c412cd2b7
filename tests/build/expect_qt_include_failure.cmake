# Builds the probe and passes only when the build fails on the Qt header.
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target qt_include_probe
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "a Qt header compiled with the core's flags")
endif()
if(NOT "${out}${err}" MATCHES "QString")
  message(FATAL_ERROR "the probe failed for another reason:\n${out}${err}")
endif()
message(STATUS "Qt header rejected in the core, as required")
