# Cross-builds for 64-bit ARM Linux with Debian's aarch64-linux-gnu compilers; the programs of
# the build run on this system under qemu-user, with the cross libraries' folder as their root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(VELTO_AARCH64_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${VELTO_AARCH64_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VELTO_AARCH64_TRIPLET}-g++)

# Libraries, headers and packages come from the cross root only, never from this system;
# programs (the build tools, qemu) come from this system.
set(VELTO_AARCH64_ROOT /usr/${VELTO_AARCH64_TRIPLET})
set(CMAKE_FIND_ROOT_PATH ${VELTO_AARCH64_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program of the build, the tests among them, runs under qemu-user, whose loader and
# libraries come from the cross root.
find_program(VELTO_QEMU_AARCH64 qemu-aarch64 DOC "qemu-user's emulator of aarch64 programs")
if(NOT VELTO_QEMU_AARCH64)
    message(FATAL_ERROR "qemu-aarch64 was not found: install it (apt-get install qemu-user)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTO_QEMU_AARCH64} -L ${VELTO_AARCH64_ROOT})
