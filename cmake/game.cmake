# One static library per source folder; every source file in the folder belongs to it.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_src)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()  # a folder whose sources are headers only
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test program per tests/<folder>, labelled with the folder's name so that
# `ctest -L <folder>` runs one subsystem's tests.
# NAME names the program when a folder has several (tests/media/pictures).
function(game_tests label)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  set(_exe tests_${label})
  if(ARG_NAME)
    set(_exe tests_${ARG_NAME})
  endif()
  add_executable(${_exe} ${_src})
  target_link_libraries(${_exe} PRIVATE ${ARG_DEPS} testkit GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${_exe}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
