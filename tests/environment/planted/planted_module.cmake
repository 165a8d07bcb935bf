# Lays out a host, the library with its resource modules, and a working folder into which an
# attacker has planted modules, runs the host and fails when it got the wrong string or when
# a planted module's code ran (it leaves the file velto-planted-module-ran where it runs):
#   <root>/host      the host program and the host's own libraries
#   <root>/plugins   velto15 and its resource modules
#   <root>/drawings  the planted files, each under its name (a path below drawings/)
#   cmake -DROOT=<folder> -DHOST=<program> -DHOST_FILES=<files> -DLIBRARY=<file>
#         -DMODULES=<files> -DPLANTED=<file>=<name>;... -DLOCALE=0x040c
#         -DEXPECT=english|german [-DSTART=<folder below root>] [-DLIBRARY_PATH=<path>]
#         [-DHOST_OPTIONS=<options, space-separated>] [-DLD_LIBRARY_PATH=<value>]
#         [-DEMULATOR=<runner>]
#         -P planted_module.cmake
# The host starts in <root>/drawings unless START names another folder, and loads the library
# by LIBRARY_PATH, relative to the folder it starts in (by default ../plugins/<library>).

cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/VeltoScript.cmake)
velto_require_arguments(ROOT HOST HOST_FILES LIBRARY MODULES PLANTED LOCALE EXPECT)

file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT}/host ${ROOT}/plugins ${ROOT}/drawings)
file(COPY ${HOST} ${HOST_FILES} DESTINATION ${ROOT}/host)
file(COPY ${LIBRARY} ${MODULES} DESTINATION ${ROOT}/plugins)
foreach(entry ${PLANTED})
    string(REGEX MATCH "^(.*)=(.*)$" pair "${entry}")
    get_filename_component(folder ${ROOT}/drawings/${CMAKE_MATCH_2} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    configure_file(${CMAKE_MATCH_1} ${ROOT}/drawings/${CMAKE_MATCH_2} COPYONLY)
endforeach()

if(NOT DEFINED START)
    set(START drawings)
endif()
get_filename_component(library_name ${LIBRARY} NAME)
if(NOT DEFINED LIBRARY_PATH)
    set(LIBRARY_PATH ../plugins/${library_name})
endif()
set(environment)
if(DEFINED LD_LIBRARY_PATH)
    set(environment ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${LD_LIBRARY_PATH})
endif()

separate_arguments(host_options UNIX_COMMAND "${HOST_OPTIONS}")

get_filename_component(program ${HOST} NAME)
execute_process(COMMAND ${environment} ${EMULATOR} ${ROOT}/host/${program} ${LOCALE}
                        ${LIBRARY_PATH} ${EXPECT} ${host_options}
                WORKING_DIRECTORY ${ROOT}/${START} RESULT_VARIABLE result)
file(GLOB_RECURSE markers ${ROOT}/*velto-planted-module-ran)
if(markers)
    message(FATAL_ERROR "a planted module's code ran in the host: ${markers}")
endif()
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the host failed (${result})")
endif()
