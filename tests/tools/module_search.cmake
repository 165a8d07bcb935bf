# Lays out a host session with velto15 and its modules in one folder, plants a file that is
# not one of the library's modules under the name of the locale's module, and runs
# velto-host-session --search in that locale: the planted module is refused and the fallback
# loaded, and the search says so in that order.
#   cmake -DROOT=<folder> -DFILES=<files> -DPLANT=<file> -DPLANTED=<module name>
#         -DLOCALE=<LCID> [-DEMULATOR=<runner>] -P module_search.cmake

cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/VeltoScript.cmake)
velto_require_arguments(ROOT FILES PLANT PLANTED LOCALE)

file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT})
# cmake -E copy follows links: a library's soname link arrives as a file of that name.
foreach(file IN LISTS FILES)
    execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${file} ${ROOT}/ RESULT_VARIABLE copied)
    if(NOT copied EQUAL 0)
        message(FATAL_ERROR "cannot copy ${file}")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${PLANT} ${ROOT}/${PLANTED})

# The plug-in's run path names the build folder: the layout's folder comes first.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${ROOT}
                        ${EMULATOR} ${ROOT}/velto-host-session${SUFFIX} --search ${LOCALE}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE result OUTPUT_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the session failed (${result})")
endif()
string(FIND "${output}" "${PLANTED}: refused: not one of the library's" refused)
string(FIND "${output}" "VELTOENU.DLL: loaded" fallback)
if(refused EQUAL -1 OR fallback EQUAL -1 OR fallback LESS refused)
    message(FATAL_ERROR "the search does not show ${PLANTED} refused, then VELTOENU.DLL loaded")
endif()
