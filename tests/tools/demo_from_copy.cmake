# Copies velto-host's programs into a folder whose name an attacker chose and runs
# `velto-host demo` from there, in a working folder that holds a planted session program.
# Passes when the demo succeeds, no command hidden in the name ran (it would leave a marker
# file) and the planted program did not run.
#   cmake -DROOT=<folder> -DFILES=<files> -DPROGRAM=<velto-host's file name>
#         -DPLANTED=<program> -DNAME=shell|windows|long [-DEMULATOR=<runner>]
#         -P demo_from_copy.cmake

cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/VeltoScript.cmake)
velto_require_arguments(ROOT FILES PROGRAM PLANTED NAME)

if(NAME STREQUAL "shell")
    # What a POSIX shell runs inside double quotes, and a quote that ends them.
    set(folder "velto $(touch marker-dollar) `touch marker-backtick` \"; touch marker-quote; \" ü")
elseif(NAME STREQUAL "windows")
    # What the command interpreter runs or expands (Windows forbids the double quote), and
    # letters that the ANSI code page lacks or spells otherwise.
    set(folder "velto & mkdir marker-ampersand & ^ %PATH% ü λ")
elseif(NAME STREQUAL "long")
    # An install path of 265 characters as Windows spells it (Z: and the folder), longer
    # than MAX_PATH.
    string(LENGTH "Z:${ROOT}/" used)
    math(EXPR remaining "265 - ${used}")
    set(folder "")
    while(remaining GREATER 0)
        if(remaining GREATER 100)
            set(length 99)
        else()
            set(length ${remaining})
        endif()
        string(REPEAT "l" ${length} segment)
        string(APPEND folder "${segment}")
        math(EXPR remaining "${remaining} - ${length}")
        if(remaining GREATER 0)
            string(APPEND folder "/")
            math(EXPR remaining "${remaining} - 1")
        endif()
    endwhile()
else()
    message(FATAL_ERROR "unknown NAME '${NAME}'")
endif()

file(REMOVE_RECURSE "${ROOT}")
set(install "${ROOT}/${folder}")
set(work "${ROOT}/work")
file(MAKE_DIRECTORY "${install}" "${work}")
file(COPY ${FILES} DESTINATION "${install}")
get_filename_component(extension "${PROGRAM}" LAST_EXT)
get_filename_component(planted "${PLANTED}" NAME)
file(COPY "${PLANTED}" DESTINATION "${work}")
file(RENAME "${work}/${planted}" "${work}/velto-host-session${extension}")
# A bare program name would be looked for in the working folder first.
set(ENV{PATH} "${work}:$ENV{PATH}")

execute_process(COMMAND ${EMULATOR} "${install}/${PROGRAM}" demo WORKING_DIRECTORY "${work}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
# A command in the name runs in the working folder of the demo.
file(GLOB markers LIST_DIRECTORIES true "${work}/marker-*" "${work}/planted-session-ran")
if(markers)
    message(FATAL_ERROR "the demo ran what it must not: ${markers}\n${output}")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the demo from '${install}' failed (${status}): ${errors}\n${output}")
endif()
