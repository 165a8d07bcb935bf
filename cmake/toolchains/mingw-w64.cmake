# Cross-builds for 64-bit Windows with the MinGW-w64 compilers of the posix thread model
# (std::thread and std::mutex need it) and windres for resource scripts.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELTO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELTO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELTO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELTO_MINGW_TRIPLET}-windres)

# Libraries, headers and packages come from the MinGW sysroot only, never from this system;
# programs (the build tools, Wine) come from this system.
set(CMAKE_FIND_ROOT_PATH /usr/${VELTO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The prefixes a project names in CMAKE_PREFIX_PATH (such as an unpacked velto15 ZIP) count as
# roots too, so that find_package finds what they hold.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
