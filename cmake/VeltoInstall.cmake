# Installation: the headers of include/ and host/, both libraries, velto-host, and the CMake
# package velto15 with the targets velto15::velto15 and velto15::kyhost. The resource
# modules install themselves beside the library (src/environment).

if(NOT VELTO_TOP_LEVEL)
    return()
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VELTO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/velto15)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_SOURCE_DIR}/host/kyhost.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/host/kyhost DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")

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

install(TARGETS velto15 kyhost
        EXPORT velto15Targets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
if(VELTO_HOST_TARGETS)
    install(TARGETS ${VELTO_HOST_TARGETS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
                                          LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(EXPORT velto15Targets NAMESPACE velto15:: FILE velto15Targets.cmake
        DESTINATION ${VELTO_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/velto15Config.cmake.in
                              ${PROJECT_BINARY_DIR}/velto15Config.cmake
                              INSTALL_DESTINATION ${VELTO_PACKAGE_DIR})
# Before 1.0 every minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/velto15ConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/velto15Config.cmake
              ${PROJECT_BINARY_DIR}/velto15ConfigVersion.cmake
        DESTINATION ${VELTO_PACKAGE_DIR})
