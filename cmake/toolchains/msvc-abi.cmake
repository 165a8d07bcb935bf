# Cross-builds for 64-bit Windows in the Microsoft C++ ABI with this system's packages: clang-cl
# (clang 14) compiles, lld-link links, llvm-lib archives and llvm-rc compiles resource scripts.
# The C runtime's headers and the import libraries of the system DLLs come from Wine's
# development files, the C++ standard library is libc++ 14, and what Microsoft's static
# start-up library gives every /MD module comes from cmake/msabi (see its README). That
# start-up library and libc++'s compiled part are built once per build folder, while the first
# configure runs, into VELTO_MSABI_RUNTIME_DIR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

get_filename_component(_velto_msabi ${CMAKE_CURRENT_LIST_DIR}/../msabi ABSOLUTE)
find_program(VELTO_CLANG_CL NAMES clang-cl-14 clang-cl REQUIRED)
find_program(VELTO_LLD_LINK NAMES lld-link-14 lld-link REQUIRED)
find_program(VELTO_LLVM_LIB NAMES llvm-lib-14 llvm-lib REQUIRED)
find_program(VELTO_LLVM_RC NAMES llvm-rc-14 llvm-rc REQUIRED)
find_program(VELTO_LLVM_MT NAMES llvm-mt-14 llvm-mt)
set(CMAKE_C_COMPILER ${VELTO_CLANG_CL})
set(CMAKE_CXX_COMPILER ${VELTO_CLANG_CL})
set(CMAKE_LINKER ${VELTO_LLD_LINK})
set(CMAKE_AR ${VELTO_LLVM_LIB})
set(CMAKE_RC_COMPILER ${VELTO_LLVM_RC})
if(VELTO_LLVM_MT)
    set(CMAKE_MT ${VELTO_LLVM_MT})
endif()

set(VELTO_MSABI_WINE_INCLUDE /usr/include/wine/wine CACHE PATH "Wine's headers (libwine-dev)")
set(VELTO_MSABI_WINE_LIBRARIES /usr/lib/x86_64-linux-gnu/wine/x86_64-windows
    CACHE PATH "Wine's PE import libraries (libwine-dev)")
set(VELTO_MSABI_LIBCXX_INCLUDE /usr/lib/llvm-14/include/c++/v1
    CACHE PATH "libc++ 14's headers (libc++-14-dev)")
if(NOT DEFINED VELTO_MSABI_RUNTIME_DIR)
    set(VELTO_MSABI_RUNTIME_DIR ${CMAKE_BINARY_DIR}/msabi-runtime)
endif()
set(VELTO_MSABI_RUNTIME_DIR ${VELTO_MSABI_RUNTIME_DIR} CACHE PATH
    "The start-up library and libc++'s compiled part of this build")
# try_compile builds static libraries: a program would need the runtime before it exists.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELTO_MSABI_RUNTIME_DIR
     VELTO_MSABI_LIBCXX_SOURCE VELTO_MSABI_BUILDING_RUNTIME)

# Our __config_site before libc++'s headers, the headers that fill the gaps between libc++ and
# Wine's C runtime after them, so that those wrap Wine's with include_next.
set(_velto_includes
    ${_velto_msabi}/include/libcxx ${VELTO_MSABI_LIBCXX_INCLUDE} ${_velto_msabi}/include/crt
    ${VELTO_MSABI_WINE_INCLUDE}/msvcrt ${VELTO_MSABI_WINE_INCLUDE}/windows)
set(_velto_flags "--target=x86_64-pc-windows-msvc -fms-compatibility-version=19.29 /X")
foreach(directory IN LISTS _velto_includes)
    string(APPEND _velto_flags " -imsvc ${directory}")
endforeach()
# Wine's headers in their ucrtbase form; WCHAR is wchar_t, as in Microsoft's headers;
# GetExceptionCode and __try come from the compiler.
string(APPEND _velto_flags " -D_UCRT -DWINE_UNICODE_NATIVE -DUSE_COMPILER_EXCEPTIONS")
set(CMAKE_C_FLAGS_INIT "${_velto_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_velto_flags}")
# llvm-rc reads no #pragma code_page: the scripts are UTF-8.
set(CMAKE_RC_FLAGS_INIT "/C 65001 -I ${VELTO_MSABI_WINE_INCLUDE}/windows -I ${VELTO_MSABI_WINE_INCLUDE}/msvcrt")

# Each module links the start-up library, libc++'s compiled part and the import libraries in
# place of the default libraries that /MD names, after its own objects and libraries (a
# program's own operator new wins). lld-link takes a symbol from the first library that
# defines it: vcruntime140 before ucrtbase, as Wine's ucrtbase exports the C++ runtime too and
# a module must import it from vcruntime140. The platform file keeps a cache entry that
# exists, so this one is the default.
set(_velto_libraries "msabi_startup.lib")
if(NOT VELTO_MSABI_BUILDING_RUNTIME)
    string(APPEND _velto_libraries " msabi_cxx.lib msvcp140.lib")
endif()
string(APPEND _velto_libraries " vcruntime140.lib ucrtbase.lib kernel32.lib user32.lib advapi32.lib")
foreach(language C CXX)
    set(CMAKE_${language}_STANDARD_LIBRARIES "${_velto_libraries}" CACHE STRING
        "Libraries that every module links" FORCE)
endforeach()
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "/nodefaultlib /libpath:${VELTO_MSABI_RUNTIME_DIR}/lib")
endforeach()

# Only the runtime's own headers and libraries, never this system's; packages also from the
# prefixes a project names (CMAKE_PREFIX_PATH=<unpacked ZIP>).
set(CMAKE_FIND_ROOT_PATH ${VELTO_MSABI_RUNTIME_DIR})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The runtime, built by its own project with this toolchain, once per configure of a project
# that uses it (a no-op when nothing changed).
get_property(_velto_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
get_property(_velto_runtime_built GLOBAL PROPERTY VELTO_MSABI_RUNTIME_BUILT)
if(NOT _velto_in_try_compile AND NOT VELTO_MSABI_BUILDING_RUNTIME AND NOT _velto_runtime_built)
    set_property(GLOBAL PROPERTY VELTO_MSABI_RUNTIME_BUILT ON)
    if(NOT VELTO_MSABI_LIBCXX_SOURCE)
        file(GLOB _velto_sources LIST_DIRECTORIES true
             /var/cache/velto15-msabi/llvm-toolchain-14_*/libcxx)
        list(SORT _velto_sources)
        list(POP_BACK _velto_sources VELTO_MSABI_LIBCXX_SOURCE)
    endif()
    if(NOT EXISTS "${VELTO_MSABI_LIBCXX_SOURCE}/src/hash.cpp")
        message(FATAL_ERROR "libc++ 14's sources were not found: fetch them with "
                            "cmake/msabi/fetch-libcxx-source, or name their libcxx folder "
                            "with -DVELTO_MSABI_LIBCXX_SOURCE=...")
    endif()
    set(VELTO_MSABI_LIBCXX_SOURCE ${VELTO_MSABI_LIBCXX_SOURCE} CACHE PATH
        "libc++ 14's sources (the libcxx folder of llvm-toolchain-14)")
    message(STATUS "Building the Microsoft ABI runtime in ${VELTO_MSABI_RUNTIME_DIR}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${_velto_msabi} -B ${VELTO_MSABI_RUNTIME_DIR}/build -G Ninja
                -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_FILE}
                -DVELTO_MSABI_BUILDING_RUNTIME=ON
                -DVELTO_MSABI_RUNTIME_DIR=${VELTO_MSABI_RUNTIME_DIR}
                -DVELTO_MSABI_LIBCXX_SOURCE=${VELTO_MSABI_LIBCXX_SOURCE}
        OUTPUT_VARIABLE _velto_output ERROR_VARIABLE _velto_output RESULT_VARIABLE _velto_status)
    # As many jobs as CMAKE_BUILD_PARALLEL_LEVEL asks for, else 4.
    if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
        set(_velto_jobs $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
    else()
        set(_velto_jobs 4)
    endif()
    if(_velto_status EQUAL 0)
        execute_process(COMMAND ${CMAKE_COMMAND} --build ${VELTO_MSABI_RUNTIME_DIR}/build
                                --parallel ${_velto_jobs}
                        OUTPUT_VARIABLE _velto_output ERROR_VARIABLE _velto_output
                        RESULT_VARIABLE _velto_status)
    endif()
    if(NOT _velto_status EQUAL 0)
        message(FATAL_ERROR "Building the Microsoft ABI runtime failed:\n${_velto_output}")
    endif()
    # A change to the runtime's files configures (and so builds it) again.
    file(GLOB_RECURSE _velto_runtime_files ${_velto_msabi}/*)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_velto_runtime_files})
endif()
