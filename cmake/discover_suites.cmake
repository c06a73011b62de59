# Run after a test program is linked: lists its tests and writes a CTest file
# with one test per suite (one process runs the whole suite), and one test per
# case for the suites named in FRESH, which need a process of their own.
# Inputs: EXE, OUT, PREFIX, LABEL, WORKDIR, FRESH (suite names split by commas).
string(REPLACE "," ";" FRESH "${FRESH}")
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE _listing RESULT_VARIABLE _rc TIMEOUT 60)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${_rc})")
endif()

string(REPLACE "\n" ";" _lines "${_listing}")
set(_out "")
set(_suite "")
set(_fresh FALSE)

# Bracket arguments keep every character of a test name literal.
function(_add_test name filter)
  string(APPEND _out "add_test([==[${PREFIX}.${name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n")
  string(APPEND _out "set_tests_properties([==[${PREFIX}.${name}]==] PROPERTIES LABELS [==[${LABEL}]==] WORKING_DIRECTORY [==[${WORKDIR}]==])\n")
  set(_out "${_out}" PARENT_SCOPE)
endfunction()

foreach(_line IN LISTS _lines)
  string(REGEX REPLACE "#.*" "" _line "${_line}")   # "# GetParam() = ..." notes
  string(STRIP "${_line}" _name)
  if(_name STREQUAL "")
    continue()
  endif()
  if(_line MATCHES "^[^ ]")          # "Suite." starts a suite
    if(NOT _name MATCHES "^[A-Za-z0-9_/]+\\.$")
      set(_suite "")                   # a line of gtest_main's own
      continue()
    endif()
    string(REGEX REPLACE "\\.$" "" _suite "${_name}")
    # A suite of parameterised tests is listed as "Instance/Suite".
    string(REGEX REPLACE "^.*/" "" _base "${_suite}")
    list(FIND FRESH "${_base}" _at)
    set(_fresh FALSE)
    if(_at GREATER -1)
      set(_fresh TRUE)
    else()
      _add_test("${_suite}" "${_suite}.*")
    endif()
  elseif(_fresh AND NOT _suite STREQUAL "")
    _add_test("${_suite}.${_name}" "${_suite}.${_name}")
  endif()
endforeach()

file(WRITE "${OUT}" "${_out}")
