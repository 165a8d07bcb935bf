# How the tests start a program of the build. A cross build's programs run under its emulator
# (CMAKE_CROSSCOMPILING_EMULATOR: qemu-user, or the Wine wrapper), a native build's directly.
#
# VELTO_TEST_EMULATOR: the emulator's command line as one argument of add_test (its items
# joined by $<SEMICOLON>), empty in a native build; a test script runs ${EMULATOR} <program>.
# velto_test_command(<variable> <target>): the command line that starts target, the same way.
#
# Inside a test program, programs that it starts go through emulator.h, which the build feeds
# with VELTO_TEST_PROGRAM_EMULATOR: the emulator where the build's programs cannot start one
# another by themselves. Under qemu-user a program's exec goes to this system's kernel, which
# does not run the other processor's programs; Wine starts Windows programs itself.
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(_velto_emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
else()
    set(_velto_emulator "")
endif()
string(REPLACE ";" "$<SEMICOLON>" VELTO_TEST_EMULATOR "${_velto_emulator}")

if(CMAKE_SYSTEM_NAME STREQUAL CMAKE_HOST_SYSTEM_NAME)
    set(VELTO_TEST_PROGRAM_EMULATOR ${_velto_emulator})
else()
    set(VELTO_TEST_PROGRAM_EMULATOR "")
endif()

function(velto_test_command variable target)
    if(VELTO_TEST_EMULATOR)
        set(${variable} "${VELTO_TEST_EMULATOR}$<SEMICOLON>$<TARGET_FILE:${target}>" PARENT_SCOPE)
    else()
        set(${variable} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    endif()
endfunction()
