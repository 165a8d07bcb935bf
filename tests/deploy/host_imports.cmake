# Compares the host symbols that the library imports (those it leaves undefined and the host
# library defines) with the list in DOC, between the lines "<!-- host imports: begin -->"
# and "<!-- host imports: end -->", or rewrites that list with UPDATE=ON. Names are demangled,
# sorted and unique, one a line in a code block.
#   cmake -DLIBRARY=<libvelto15.so> -DHOST=<libkyhost.so> -DNM=<nm> -DDEMANGLER=<c++filt>
#         -DDOC=<docs/host-interface.md> [-DUPDATE=ON] -P host_imports.cmake

cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/VeltoScript.cmake)
velto_require_arguments(LIBRARY HOST NM DEMANGLER DOC)

# The dynamic symbols of file that nm lists with option, without their versions.
function(dynamic_symbols out file option)
    execute_process(COMMAND ${NM} -D ${option} ${file} OUTPUT_VARIABLE table
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${NM} -D ${option} ${file} failed: ${errors}")
    endif()
    string(REGEX MATCHALL "[^\n]+" lines "${table}")
    set(names "")
    foreach(line IN LISTS lines)
        if(line MATCHES " [A-Za-z] ([^@ ]+)")
            list(APPEND names "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

dynamic_symbols(undefined ${LIBRARY} --undefined-only)
dynamic_symbols(defined ${HOST} --defined-only)
set(mangled "")
foreach(name IN LISTS undefined)
    if(name IN_LIST defined)
        string(APPEND mangled "${name}\n")
    endif()
endforeach()
if(mangled STREQUAL "")
    message(FATAL_ERROR "${LIBRARY} imports nothing from ${HOST}")
endif()
set(scratch ${CMAKE_CURRENT_BINARY_DIR}/host_imports_mangled.txt)
file(WRITE ${scratch} "${mangled}")
# Sorted bytewise, whatever the locale.
execute_process(COMMAND ${DEMANGLER} INPUT_FILE ${scratch}
                COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C sort -u
                OUTPUT_VARIABLE names RESULT_VARIABLE result)
file(REMOVE ${scratch})
if(NOT result EQUAL 0)
    message(FATAL_ERROR "demangling with ${DEMANGLER} failed")
endif()
set(list "```\n${names}```\n")

set(begin "<!-- host imports: begin -->\n")
set(end "<!-- host imports: end -->")
file(READ ${DOC} doc)
string(FIND "${doc}" "${begin}" first)
string(FIND "${doc}" "${end}" last)
if(first EQUAL -1 OR last LESS first)
    message(FATAL_ERROR "${DOC} lacks the lines ${begin}and ${end}")
endif()
string(LENGTH "${begin}" length)
math(EXPR first "${first} + ${length}")
math(EXPR length "${last} - ${first}")
string(SUBSTRING "${doc}" ${first} ${length} documented)
if(UPDATE)
    string(SUBSTRING "${doc}" 0 ${first} head)
    string(SUBSTRING "${doc}" ${last} -1 tail)
    file(WRITE ${DOC} "${head}${list}${tail}")
    message(STATUS "wrote the host imports of ${LIBRARY} into ${DOC}")
elseif(NOT documented STREQUAL list)
    message(FATAL_ERROR "the host symbols that ${LIBRARY} imports differ from the list in "
                        "${DOC}:\n${names}\nAfter an intended change: cmake --build <build folder> "
                        "--target update_host_imports")
endif()
