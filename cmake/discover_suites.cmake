# Run after a test program is linked: lists its tests and writes a CTest file
# that runs the program's cases in a few processes ("shares", GoogleTest's
# sharding), since a sanitized process costs far more to start and to end than
# most cases cost to run. A share holds about kShareCost of work (a case
# weighs CASE_COST), so that the long programs spread over the cores; a failing
# case is named in the share's output by GoogleTest. The suites named in FRESH
# need a process per case and keep one.
# Every test's COST is its number of cases times CASE_COST, so that on a run
# without cost data the long shares start first.
# Inputs: EXE, OUT, PREFIX, LABEL, WORKDIR, FRESH (suite names split by
# commas), CASE_COST, FIXTURES (fixtures every test needs, split by commas)
# and ENV (VAR=value pairs split by commas).
cmake_policy(VERSION 3.25)
string(REPLACE "," ";" FRESH "${FRESH}")
string(REPLACE "," ";" ENV "${ENV}")
if(NOT CASE_COST)
  set(CASE_COST 1)
endif()
set(kShareCost 120)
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
  string(APPEND _out "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n")
  string(APPEND _out "set_tests_properties([==[${name}]==] PROPERTIES ${_props})\n")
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

# The FRESH suites' cases each in a process of their own; the rest in shares.
set(_shared 0)
set(_excluded "")
foreach(_suite IN LISTS _suites)
  # A suite of parameterised tests is listed as "Instance/Suite".
  string(REGEX REPLACE "^.*/" "" _base "${_suite}")
  list(LENGTH _cases_${_suite} _count)
  if("${_base}" IN_LIST FRESH)
    list(APPEND _excluded "${_suite}.*")
    foreach(_case IN LISTS _cases_${_suite})
      _add_test("${PREFIX}.${_suite}.${_case}" "${_suite}.${_case}" 1 "")
    endforeach()
  else()
    math(EXPR _shared "${_shared} + ${_count}")
  endif()
endforeach()

if(_shared GREATER 0)
  set(_filter "*")
  if(_excluded)
    list(JOIN _excluded ":" _filter)
    set(_filter "-${_filter}")
  endif()
  math(EXPR _shares "(${_shared} * ${CASE_COST} + ${kShareCost} - 1) / ${kShareCost}")
  if(_shares GREATER _shared)
    set(_shares ${_shared})
  endif()
  if(_shares EQUAL 1)
    _add_test("${PREFIX}" "${_filter}" ${_shared} "")
  else()
    math(EXPR _last "${_shares} - 1")
    math(EXPR _share_cases "(${_shared} + ${_shares} - 1) / ${_shares}")
    foreach(_i RANGE ${_last})
      _add_test("${PREFIX}.share${_i}of${_shares}" "${_filter}" ${_share_cases}
                "GTEST_TOTAL_SHARDS=${_shares};GTEST_SHARD_INDEX=${_i}")
    endforeach()
  endif()
endif()

file(WRITE "${OUT}" "${_out}")
