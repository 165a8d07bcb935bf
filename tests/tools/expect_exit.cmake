# Runs a program and passes when it exits with EXPECTED_EXIT, its standard error matches
# EXPECTED_ERROR and its standard output matches EXPECTED_OUTPUT (each unchecked when not
# given). Arguments: PROGRAM, ARGS (a ;-list), EXPECTED_EXIT, EXPECTED_ERROR, EXPECTED_OUTPUT.
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE exit_status
                OUTPUT_VARIABLE output_text ERROR_VARIABLE error_text)
if(NOT exit_status STREQUAL EXPECTED_EXIT)
    message(FATAL_ERROR "exit status ${exit_status}, expected ${EXPECTED_EXIT}: ${error_text}")
endif()
if(DEFINED EXPECTED_ERROR AND NOT error_text MATCHES "${EXPECTED_ERROR}")
    message(FATAL_ERROR "standard error does not match '${EXPECTED_ERROR}': ${error_text}")
endif()
if(DEFINED EXPECTED_OUTPUT AND NOT output_text MATCHES "${EXPECTED_OUTPUT}")
    message(FATAL_ERROR "standard output does not match '${EXPECTED_OUTPUT}': ${output_text}")
endif()
