# Installation: the headers of include/ and host/, both libraries, velto-host, the CMake
# package velto15 with the targets velto15::velto15 (which brings velto15::velto15_headers, what
# code that includes <velto15.h> needs) and velto15::kyhost, velto15.pc and
# kyhost.pc. The resource modules install themselves beside the library (src/environment), in
# the default component runtime. Built against an outside host (VELTO_HOST_TARGET), only the
# library's part: the host ships its own.

if(NOT VELTO_TOP_LEVEL)
    return()
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VELTO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/velto15)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT development FILES_MATCHING PATTERN "*.h")
if(TARGET kyhost)
    set(VELTO_INSTALLED_HOST kyhost)
    install(FILES ${PROJECT_SOURCE_DIR}/host/kyhost.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
            COMPONENT development)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/host/kyhost DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
            COMPONENT development FILES_MATCHING PATTERN "*.h")
endif()

# velto-host's programs and the plug-in of its host sessions, which they find beside
# themselves.
if(TARGET velto-host)
    set(VELTO_HOST_TARGETS velto-host velto-host-session velto_host_strings)
endif()

# The library finds the stand-in host beside itself; velto-host's programs find both in the
# library folder.
if(NOT WIN32 AND NOT APPLE)
    set_target_properties(velto15 PROPERTIES INSTALL_RPATH "$ORIGIN")
    file(RELATIVE_PATH _velto_lib_from_bin ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
         ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR})
    foreach(target IN LISTS VELTO_HOST_TARGETS)
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${_velto_lib_from_bin}")
    endforeach()
endif()

# Components: runtime (what a host loads and runs) and development (what a build needs).
install(TARGETS velto15 velto15_headers ${VELTO_INSTALLED_HOST}
        EXPORT velto15Targets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
                NAMELINK_COMPONENT development
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
if(VELTO_HOST_TARGETS)
    install(TARGETS ${VELTO_HOST_TARGETS}
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
            LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
endif()

# The Microsoft ABI build's program databases, beside the DLLs, for a host's debugger.
if(MSVC)
    foreach(target velto15 ${VELTO_INSTALLED_HOST})
        install(FILES $<TARGET_PDB_FILE:${target}> DESTINATION ${CMAKE_INSTALL_BINDIR}
                COMPONENT development OPTIONAL)
    endforeach()
endif()

install(EXPORT velto15Targets NAMESPACE velto15:: FILE velto15Targets.cmake
        DESTINATION ${VELTO_PACKAGE_DIR} COMPONENT development)
# Built against an outside host, the package finds that host's package first.
if(VELTO_HOST_PACKAGE)
    set(VELTO_HOST_DEPENDENCY
        "include(CMakeFindDependencyMacro)\nfind_dependency(${VELTO_HOST_PACKAGE})\n")
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/velto15Config.cmake.in
                              ${PROJECT_BINARY_DIR}/velto15Config.cmake
                              INSTALL_DESTINATION ${VELTO_PACKAGE_DIR})
# Before 1.0 every minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/velto15ConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/velto15Config.cmake
              ${PROJECT_BINARY_DIR}/velto15ConfigVersion.cmake
        DESTINATION ${VELTO_PACKAGE_DIR} COMPONENT development)

# The pkg-config files velto15.pc and kyhost.pc, whose prefix is relative to their own folder.
file(RELATIVE_PATH VELTO_PC_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" VELTO_PC_PREFIX "${VELTO_PC_PREFIX}")
if(VELTO_INSTALLED_HOST)
    set(VELTO_PC_REQUIRES "Requires: kyhost = ${PROJECT_VERSION}")
endif()
foreach(pc velto15 ${VELTO_INSTALLED_HOST})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
            COMPONENT development)
endforeach()

# The license and the changes beside the runtime; each DEB carries the license as the
# copyright file of its own documentation folder.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)
if(NOT WIN32)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
            COMPONENT runtime RENAME copyright)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velto15-dev COMPONENT development
            RENAME copyright)
endif()

# MinGW builds ship their toolchain file with the CMake package, so that a project builds
# against an unpacked ZIP with CMAKE_PREFIX_PATH alone.
if(MINGW)
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/toolchains/mingw-w64.cmake
            DESTINATION ${VELTO_PACKAGE_DIR} COMPONENT development)
endif()
