# The parts of the core include only the parts below them. Each rule names a
# folder of src/core and the folders its files may include from; an include
# of any other folder of the core fails the test and is listed.
#   cmake -DCORE_DIR=<src/core> -P check_core_layering.cmake
cmake_minimum_required(VERSION 3.25)

set(rules
  "plot: platform units plot")

set(found "")
foreach(rule IN LISTS rules)
  string(REGEX MATCH "^([a-z]+): (.*)$" _ "${rule}")
  set(part "${CMAKE_MATCH_1}")
  string(REPLACE " " ";" allowed "${CMAKE_MATCH_2}")
  file(GLOB_RECURSE sources "${CORE_DIR}/${part}/*.h" "${CORE_DIR}/${part}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "^#include \"([a-z]+)/" _ "${line}")
      if(NOT CMAKE_MATCH_1 IN_LIST allowed)
        file(RELATIVE_PATH where "${CORE_DIR}" "${source}")
        string(APPEND found "\n  ${where}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes from a part above:${found}")
endif()
message(STATUS "every part of the core includes only from below")
