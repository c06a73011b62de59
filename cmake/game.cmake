# Most of a source's compile time goes to the headers it shares with its
# neighbours: a target's sources are compiled in batches, one translation unit
# per batch. A source's batch is fixed by a hash of its file name over a
# power-of-two count of batches (about GAME_UNITY_BATCH sources each), so a
# source added, removed or moved to a sub-folder changes no other source's
# batch, and a doubled count only splits batches: sources that compiled apart
# never meet. A batch names its sources by their path under the source root,
# so a clone in another folder writes the same batch and the compiler cache
# knows it. A source with compile options or definitions of its own is
# compiled alone. The file-local names of one batch must differ:
# scripts/unity checks them.
function(game_batches target)
  if(NOT GAME_UNITY)
    return()
  endif()
  # After the folder's own settings: a source given options of its own below
  # the target is compiled alone too.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_CURRENT_SOURCE_DIR}]] CALL _game_write_batches [[${target}]])")
endfunction()

function(_game_write_batches target)
  get_target_property(_sources ${target} SOURCES)
  set(_alone)
  set(_batched)
  foreach(_source IN LISTS _sources)
    get_filename_component(_path ${_source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_source_file_property(_definitions ${_path} COMPILE_DEFINITIONS)
    get_source_file_property(_options ${_path} COMPILE_OPTIONS)
    get_source_file_property(_skip ${_path} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT _path MATCHES "\\.cpp$" OR NOT _path MATCHES "^${PROJECT_SOURCE_DIR}/" OR _definitions OR _options
       OR _skip)
      list(APPEND _alone ${_source})
    else()
      list(APPEND _batched ${_path})
    endif()
  endforeach()
  list(LENGTH _batched _total)
  set(_count 1)
  while(_count LESS 1024)
    math(EXPR _room "${_count} * ${GAME_UNITY_BATCH}")
    if(_room GREATER_EQUAL _total)
      break()
    endif()
    math(EXPR _count "${_count} * 2")
  endwhile()
  # In the order of file names, the key of the hash: a move keeps a source's
  # place among its batch's too.
  set(_keyed)
  foreach(_path IN LISTS _batched)
    get_filename_component(_file ${_path} NAME)
    list(APPEND _keyed "${_file}|${_path}")
  endforeach()
  list(SORT _keyed)
  foreach(_entry IN LISTS _keyed)
    string(REPLACE "|" ";" _entry "${_entry}")
    list(GET _entry 0 _file)
    list(GET _entry 1 _path)
    string(MD5 _hash "${_file}")
    string(SUBSTRING "${_hash}" 0 7 _hash)
    math(EXPR _index "0x${_hash} % ${_count}")
    file(RELATIVE_PATH _name ${PROJECT_SOURCE_DIR} ${_path})
    string(APPEND _text_${_index} "#include \"${_name}\"\n")
  endforeach()
  set(_units)
  foreach(_index RANGE 0 ${_count})
    if(NOT DEFINED _text_${_index})
      continue()
    endif()
    set(_unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches/batch_${_index}.cpp)
    # Written only when it changes, so that a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${_unit} CONTENT "// The sources of one batch of ${target}.\n${_text_${_index}}" @ONLY)
    list(APPEND _units ${_unit})
  endforeach()
  # A batch the count no longer has is stale: a later scripts/unity would read it.
  file(GLOB _old ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches/batch_*.cpp)
  foreach(_file IN LISTS _old)
    if(NOT _file IN_LIST _units)
      file(REMOVE ${_file})
    endif()
  endforeach()
  if(_units)
    set_source_files_properties(${_units} PROPERTIES INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR})
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${_alone} ${_units})
endfunction()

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
    game_batches(${name})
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
  game_batches(${_exe})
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
