# Makes the sample data once for the run: the program tests read it (never
# write it) instead of each process making its own.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${MKDATA} ${WORK} RESULT_VARIABLE made ERROR_QUIET)
if(NOT made EQUAL 0)
  file(REMOVE_RECURSE ${WORK})
  message(FATAL_ERROR "mkdata failed: ${made}")
endif()
