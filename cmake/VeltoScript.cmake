# Helpers of the scripts that the build and the tests run with cmake -P.

# velto_require_arguments(<variable>...): stops the script, naming it, unless each variable
# was given with -D<variable>=....
function(velto_require_arguments)
    get_filename_component(script "${CMAKE_SCRIPT_MODE_FILE}" NAME)
    foreach(variable IN LISTS ARGN)
        if(NOT DEFINED ${variable})
            message(FATAL_ERROR "${script} needs -D${variable}=...")
        endif()
    endforeach()
endfunction()

# velto_run(<output variable> [INPUT <file>] COMMAND <command...>): the command's output;
# stops the script unless the command succeeds.
function(velto_run out)
    cmake_parse_arguments(ARG "" "INPUT" "COMMAND" ${ARGN})
    if(ARG_INPUT)
        set(input INPUT_FILE ${ARG_INPUT})
    endif()
    execute_process(COMMAND ${ARG_COMMAND} ${input} OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARG_COMMAND} failed (${result}):\n${errors}")
    endif()
    set(${out} "${output}" PARENT_SCOPE)
endfunction()
