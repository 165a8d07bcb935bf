# Runs a program and passes when it exits with EXPECTED_EXIT and its standard error matches
# EXPECTED_ERROR. Arguments: PROGRAM, ARGS (a ;-list), EXPECTED_EXIT, EXPECTED_ERROR.
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE exit_status ERROR_VARIABLE error_text)
if(NOT exit_status STREQUAL EXPECTED_EXIT)
    message(FATAL_ERROR "exit status ${exit_status}, expected ${EXPECTED_EXIT}: ${error_text}")
endif()
if(NOT error_text MATCHES "${EXPECTED_ERROR}")
    message(FATAL_ERROR "standard error does not match '${EXPECTED_ERROR}': ${error_text}")
endif()
