# Fails when a file of the platform layer includes a header of another folder of src/: the
# platform layer wraps the operating system and calls nothing of the library above it.
#   cmake -DSOURCE=<src folder> [-DPLATFORM=<folder of the files to check>]
#         -P platform_includes.cmake
# PLATFORM defaults to SOURCE/platform.

cmake_minimum_required(VERSION 3.20)

if(NOT DEFINED SOURCE)
    message(FATAL_ERROR "platform_includes.cmake needs -DSOURCE=...")
endif()
if(NOT DEFINED PLATFORM)
    set(PLATFORM ${SOURCE}/platform)
endif()

# The folders of the library's other subsystems.
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/*)
set(others)
foreach(entry ${entries})
    if(IS_DIRECTORY ${SOURCE}/${entry} AND NOT entry STREQUAL "platform")
        list(APPEND others ${entry})
    endif()
endforeach()

file(GLOB files ${PLATFORM}/*)
set(found)
foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${includes})
        string(REGEX MATCH "[\"<]([^\">]*)[\">]" header "${line}")
        set(header ${CMAKE_MATCH_1})
        string(REGEX MATCH "^[^/]*" folder "${header}")
        if(folder IN_LIST others OR header MATCHES "(^|/)\\.\\./")
            get_filename_component(name ${file} NAME)
            list(APPEND found "${name} includes ${header}")
        endif()
    endforeach()
endforeach()

if(found)
    list(JOIN found "\n  " report)
    message(FATAL_ERROR "the platform layer includes headers of the library's subsystems:\n"
                        "  ${report}")
endif()
