# Dumps the binary interface of a shared library with abidw and compares it with a checked-in
# baseline with abidiff, or rewrites the baseline with UPDATE=ON.
#   cmake -DLIBRARY=<file> -DABIDW=<abidw> -DABIDIFF=<abidiff> -DHEADERS=<dir>[,<dir>...]
#         -DSOURCE_DIR=<dir> -DBASELINE=<file> -DDUMP=<file> [-DUPDATE=ON] -P VeltoAbi.cmake
# Only the types declared under HEADERS count. The dump leaves out what differs between
# checkouts and machines (paths, source lines, needed libraries), so that a rebuild of the
# same sources with the same compiler compares equal.

cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/VeltoScript.cmake)
velto_require_arguments(LIBRARY ABIDW ABIDIFF HEADERS SOURCE_DIR BASELINE DUMP)

set(headers_options "")
string(REPLACE "," ";" header_dirs "${HEADERS}")
foreach(dir IN LISTS header_dirs)
    list(APPEND headers_options --headers-dir ${dir})
endforeach()
execute_process(COMMAND ${ABIDW} --no-corpus-path --no-comp-dir-path --no-show-locs
                        --no-elf-needed --drop-private-types --type-id-style hash
                        ${headers_options} --out-file ${DUMP} ${LIBRARY}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "abidw failed on ${LIBRARY} (${result}):\n${errors}")
endif()
# Translation units are named by their source paths: keep them relative to the sources.
file(READ ${DUMP} dump)
string(REPLACE "'${SOURCE_DIR}/" "'" dump "${dump}")
file(WRITE ${DUMP} "${dump}")

if(EXISTS ${BASELINE})
    execute_process(COMMAND ${ABIDIFF} --no-show-locs ${BASELINE} ${DUMP}
                    RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE errors)
elseif(NOT UPDATE)
    message(FATAL_ERROR "${BASELINE} is missing: create it with the target update_abi")
endif()

if(UPDATE)
    # The order of declarations in a dump follows the build folder's paths: a baseline that
    # abidiff finds equal stays as it is, so that it changes only with the interface.
    if(EXISTS ${BASELINE} AND result EQUAL 0)
        message(STATUS "The binary interface of ${LIBRARY} has not changed: ${BASELINE} kept")
    else()
        file(WRITE ${BASELINE} "${dump}")
        message(STATUS "Wrote the binary interface of ${LIBRARY} to ${BASELINE}")
    endif()
    return()
endif()

if(NOT result EQUAL 0)
    message(FATAL_ERROR "The binary interface of ${LIBRARY} differs from ${BASELINE} "
                        "(abidiff status ${result}):\n${report}${errors}"
                        "After an intended change, rewrite the baseline with the target "
                        "update_abi and commit it.")
endif()
message(STATUS "The binary interface of ${LIBRARY} matches ${BASELINE}")
