file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${MKDATA} ${WORK}/data RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "mkdata failed: ${made}")
endif()
execute_process(COMMAND ${CLIENT} --data ${WORK}/data --user ${WORK}/user --headless --frames 5
                        --screenshot ${WORK}/frame.png
                RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the client stopped with ${ran}")
endif()
if(NOT EXISTS ${WORK}/frame.png OR NOT EXISTS ${WORK}/user/game-client.log)
  message(FATAL_ERROR "the client wrote no frame or no log")
endif()
