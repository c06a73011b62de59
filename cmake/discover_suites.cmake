# Run after a test program is linked: lists its tests and writes a CTest file
# with one test per suite (one process runs the whole suite), and one test per
# case for the suites named in FRESH, which need a process of their own.
# The suites named in SPLIT run as kShares tests, each a share of the suite's
# cases (GoogleTest's sharding), so that a long suite does not hold the run back
# while the suite's own set-up is still paid once per share, not per case.
# Inputs: EXE, OUT, PREFIX, LABEL, WORKDIR, FRESH and SPLIT (suite names split
# by commas).
string(REPLACE "," ";" FRESH "${FRESH}")
string(REPLACE "," ";" SPLIT "${SPLIT}")
set(kShares 4)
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

function(_add_shares suite)
  math(EXPR _last "${kShares} - 1")
  foreach(_i RANGE ${_last})
    set(_name "${PREFIX}.${suite}.share${_i}of${kShares}")
    string(APPEND _out "add_test([==[${_name}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n")
    string(APPEND _out "set_tests_properties([==[${_name}]==] PROPERTIES LABELS [==[${LABEL}]==] WORKING_DIRECTORY [==[${WORKDIR}]==] ENVIRONMENT [==[GTEST_TOTAL_SHARDS=${kShares};GTEST_SHARD_INDEX=${_i}]==])\n")
  endforeach()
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
    list(FIND SPLIT "${_base}" _split)
    set(_fresh FALSE)
    if(_at GREATER -1)
      set(_fresh TRUE)
    elseif(_split GREATER -1)
      _add_shares("${_suite}")
    else()
      _add_test("${_suite}" "${_suite}.*")
    endif()
  elseif(_fresh AND NOT _suite STREQUAL "")
    _add_test("${_suite}.${_name}" "${_suite}.${_name}")
  endif()
endforeach()

file(WRITE "${OUT}" "${_out}")
