# One static library per source folder; every source file in the folder belongs to it.
# RECURSE takes the sub-folders' files too, for a subsystem laid out in sub-folders
# that call each other freely.
function(game_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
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

# A test program's own code is compiled without optimisation: it is most of a
# build's compile time and little of its run time, and the code it tests keeps
# the build's optimisation (the sanitizers check unoptimised code alike).
function(game_unoptimised target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# One test program per tests/<folder>, labelled with the folder's name so that
# `ctest -L <folder>` runs one subsystem's tests.
# NAME names the program when a folder has several (tests/media/pictures).
# RECURSE takes the cases of the sub-folders too, which mirror a RECURSE library's.
# The program's cases run in a few CTest tests, each a process running a share
# of them (cmake/discover_suites.cmake); the suites listed in FRESH need a
# process per test and keep one. CASE_COST weighs one case against another
# program's (a whole program run is dearer than a unit test): a dear program
# runs in more shares, and a run without cost data starts the long ones first.
# FIXTURES and ENV go to every test of the program.
set(GAME_DISCOVER_SUITES ${CMAKE_CURRENT_LIST_DIR}/discover_suites.cmake)
function(game_tests label)
  cmake_parse_arguments(ARG "RECURSE" "NAME;CASE_COST" "DEPS;FRESH;FIXTURES;ENV" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT _src)
    return()
  endif()
  set(_exe tests_${label})
  if(ARG_NAME)
    set(_exe tests_${ARG_NAME})
  endif()
  add_executable(${_exe} ${_src})
  target_link_libraries(${_exe} PRIVATE ${ARG_DEPS} testkit GTest::gtest GTest::gtest_main GTest::gmock)
  game_unoptimised(${_exe})
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/${_exe}_suites.cmake)
  string(REPLACE ";" "," _fresh "${ARG_FRESH}")
  string(REPLACE ";" "," _fixtures "${ARG_FIXTURES}")
  string(REPLACE ";" "," _env "${ARG_ENV}")
  add_custom_command(TARGET ${_exe} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${_exe}> -DOUT=${_list} -DPREFIX=${_exe}
            -DLABEL=${label} -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR} "-DFRESH=${_fresh}"
            "-DCASE_COST=${ARG_CASE_COST}" "-DFIXTURES=${_fixtures}" "-DENV=${_env}"
            -P ${GAME_DISCOVER_SUITES}
    VERBATIM)
  # A change to the listing script relinks, so the list is written again.
  set_property(TARGET ${_exe} APPEND PROPERTY LINK_DEPENDS ${GAME_DISCOVER_SUITES})
  set(_include ${CMAKE_CURRENT_BINARY_DIR}/${_exe}_include.cmake)
  file(WRITE ${_include} "if(EXISTS [==[${_list}]==])\n  include([==[${_list}]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()
