# Lays out a host with its plug-ins in a folder of their own and runs the host:
# <root>/host holds the host program and the host's own libraries, <root>/plugins velto15,
# its resource modules and a plug-in. The host runs in its own folder.
#   cmake -DROOT=<folder> -DHOST=<program> -DHOST_FILES=<files> -DPLUGIN_FILES=<files>
#         -DLANGUAGE=english|german [-DEMULATOR=<runner>] -P plugin_folder.cmake

cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/VeltoScript.cmake)
velto_require_arguments(ROOT HOST HOST_FILES PLUGIN_FILES LANGUAGE)

file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT}/host ${ROOT}/plugins)
file(COPY ${HOST} ${HOST_FILES} DESTINATION ${ROOT}/host)
file(COPY ${PLUGIN_FILES} DESTINATION ${ROOT}/plugins)

get_filename_component(program ${HOST} NAME)
execute_process(COMMAND ${EMULATOR} ${ROOT}/host/${program} ${LANGUAGE}
                WORKING_DIRECTORY ${ROOT}/host RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the host failed (${result})")
endif()
