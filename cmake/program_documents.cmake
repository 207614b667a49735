# Runs PROGRAM with ARGUMENT and writes what it prints to OUTPUT; fails
# when the program does (the build of the manual page and completions).
execute_process(COMMAND ${PROGRAM} ${ARGUMENT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENT} failed: ${status}")
endif()
