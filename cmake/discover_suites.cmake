# Run after a test program is linked: lists its tests and writes a CTest file
# with one test per suite (one process runs the whole suite), and one test per
# case for the suites named in FRESH, which need a process of their own.
# The suites named in SPLIT run as kShares tests, each a share of the suite's
# cases (GoogleTest's sharding), so that a long suite does not hold the run back
# while the suite's own set-up is still paid once per share, not per case.
# Every test's COST is its number of cases times CASE_COST, so that on a run
# without cost data the long suites start first.
# Inputs: EXE, OUT, PREFIX, LABEL, WORKDIR, FRESH and SPLIT (suite names split
# by commas), CASE_COST, FIXTURES (fixtures every test needs, split by commas)
# and ENV (VAR=value pairs split by commas).
cmake_policy(VERSION 3.25)
string(REPLACE "," ";" FRESH "${FRESH}")
string(REPLACE "," ";" SPLIT "${SPLIT}")
string(REPLACE "," ";" ENV "${ENV}")
if(NOT CASE_COST)
  set(CASE_COST 1)
endif()
set(kShares 4)
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE _listing RESULT_VARIABLE _rc TIMEOUT 60)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${_rc})")
endif()

string(REPLACE "\n" ";" _lines "${_listing}")
set(_out "")
set(_suites "")

# Bracket arguments keep every character of a test name literal.
function(_add_test name filter cases env)
  math(EXPR _cost "${cases} * ${CASE_COST}")
  set(_props "LABELS [==[${LABEL}]==] WORKING_DIRECTORY [==[${WORKDIR}]==] COST ${_cost}")
  if(FIXTURES)
    string(REPLACE "," ";" _fixtures "${FIXTURES}")
    string(APPEND _props " FIXTURES_REQUIRED [==[${_fixtures}]==]")
  endif()
  set(_env ${ENV} ${env})
  if(_env)
    string(APPEND _props " ENVIRONMENT [==[${_env}]==]")
  endif()
  string(APPEND _out "add_test([==[${PREFIX}.${name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n")
  string(APPEND _out "set_tests_properties([==[${PREFIX}.${name}]==] PROPERTIES ${_props})\n")
  set(_out "${_out}" PARENT_SCOPE)
endfunction()

# First the suites and their cases, in the listing's order.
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
    list(APPEND _suites "${_suite}")
    set(_cases_${_suite} "")
  elseif(NOT _suite STREQUAL "")
    list(APPEND _cases_${_suite} "${_name}")
  endif()
endforeach()

foreach(_suite IN LISTS _suites)
  # A suite of parameterised tests is listed as "Instance/Suite".
  string(REGEX REPLACE "^.*/" "" _base "${_suite}")
  list(LENGTH _cases_${_suite} _count)
  if("${_base}" IN_LIST FRESH)
    foreach(_case IN LISTS _cases_${_suite})
      _add_test("${_suite}.${_case}" "${_suite}.${_case}" 1 "")
    endforeach()
  elseif("${_base}" IN_LIST SPLIT)
    math(EXPR _last "${kShares} - 1")
    math(EXPR _share_cases "(${_count} + ${kShares} - 1) / ${kShares}")
    foreach(_i RANGE ${_last})
      _add_test("${_suite}.share${_i}of${kShares}" "${_suite}.*" ${_share_cases}
                "GTEST_TOTAL_SHARDS=${kShares};GTEST_SHARD_INDEX=${_i}")
    endforeach()
  else()
    _add_test("${_suite}" "${_suite}.*" ${_count} "")
  endif()
endforeach()

file(WRITE "${OUT}" "${_out}")
