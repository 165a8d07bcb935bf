# Runs the programs of a Windows cross build under Wine: a generated wrapper with a prefix
# of this build folder's own, a target that creates the prefix before any program runs,
# and a test fixture that starts the prefix's server before the tests and stops it after.

find_program(VELTO_WINE NAMES wine64 wine HINTS /usr/lib/wine DOC "Wine's program loader")
find_program(VELTO_WINESERVER NAMES wineserver64 wineserver HINTS /usr/lib/wine
             DOC "Wine's server")
if(NOT VELTO_WINE OR NOT VELTO_WINESERVER)
    if(VELTO_BUILD_TESTS)
        message(FATAL_ERROR "The tests of a Windows cross build run under Wine, which was not "
                            "found: install it (apt-get install wine wine64) or configure with "
                            "-DVELTO_BUILD_TESTS=OFF")
    endif()
    return()
endif()

set(VELTO_WINE_DIR ${PROJECT_BINARY_DIR}/wine)
set(VELTO_WINE_WRAPPER ${VELTO_WINE_DIR}/velto-wine)
# The bare 64-bit loader must be told to start Wine's own processes with itself.
get_filename_component(_velto_wine_name ${VELTO_WINE} NAME)
if(_velto_wine_name MATCHES "^wine64")
    set(VELTO_WINE_LOADER ${VELTO_WINE})
else()
    set(VELTO_WINE_LOADER "")
endif()
# Wine's processes need a fixed address layout (see velto-wine.in); setarch -R gives it where
# the system lets a process turn address space randomization off.
find_program(VELTO_SETARCH NAMES setarch DOC "util-linux setarch, to run Wine without ASLR")
set(VELTO_WINE_SETARCH "")
if(VELTO_SETARCH)
    execute_process(COMMAND ${VELTO_SETARCH} -R true RESULT_VARIABLE _velto_setarch_status
                    OUTPUT_QUIET ERROR_QUIET)
    if(_velto_setarch_status EQUAL 0)
        set(VELTO_WINE_SETARCH ${VELTO_SETARCH})
    endif()
endif()
if(NOT VELTO_WINE_SETARCH)
    message(WARNING "setarch -R does not run here: Wine's programs keep address space "
                    "randomization, and now and then one ends before it starts")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/velto-wine.in ${VELTO_WINE_WRAPPER} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTO_WINE_WRAPPER})
endif()

# The prefix, made once: the first program run (test discovery during the build) finds it.
set(_velto_wine_stamp ${VELTO_WINE_DIR}/prefix/velto-prefix.stamp)
add_custom_command(OUTPUT ${_velto_wine_stamp}
                   COMMAND ${VELTO_WINE_WRAPPER} --start
                   COMMAND ${CMAKE_COMMAND} -E touch ${_velto_wine_stamp}
                   DEPENDS ${VELTO_WINE_WRAPPER}
                   COMMENT "Creating the Wine prefix of this build"
                   VERBATIM)
add_custom_target(velto_wine_prefix DEPENDS ${_velto_wine_stamp})

# The fixture velto_wine for the tests that run under Wine. Call where tests are enabled.
function(velto_add_wine_fixture)
    add_test(NAME wine_server_start COMMAND ${VELTO_WINE_WRAPPER} --start)
    add_test(NAME wine_server_stop COMMAND ${VELTO_WINE_WRAPPER} --stop)
    set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP velto_wine)
    set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP velto_wine)
endfunction()
