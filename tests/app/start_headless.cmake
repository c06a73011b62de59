# DATA is the run's sample data, only read.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CLIENT} --data ${DATA} --user ${WORK}/user --headless --frames 5
                        --screenshot ${WORK}/frame.png
                RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the client stopped with ${ran}")
endif()
if(NOT EXISTS ${WORK}/frame.png OR NOT EXISTS ${WORK}/user/game-client.log)
  message(FATAL_ERROR "the client wrote no frame or no log")
endif()
# Every seam of a built owner is installed: the program names each one that is not.
file(STRINGS ${WORK}/user/game-client.log missing REGEX "seam not installed")
if(missing)
  string(REPLACE ";" "\n" missing "${missing}")
  message(FATAL_ERROR "seams not installed:\n${missing}")
endif()
# The sample skin list names the white skin that start-up selects.
file(READ ${WORK}/user/game-client.log log)
if(log MATCHES "skin list:")
  message(FATAL_ERROR "start-up did not find the white skin in the sample skin list")
endif()
