# Packages made with cpack from a build folder: a TGZ with everything and one DEB per
# component on Linux, a ZIP on Windows (velto15-<version>-win64-msvc.zip from the Microsoft ABI
# build, -win64-mingw.zip from MinGW's). Components: runtime (the libraries, the resource
# modules, velto-host with its session program and plug-in) and development (headers, the
# CMake package, velto15.pc and kyhost.pc, the link-time name of each library; the MinGW
# toolchain file on Windows). Both carry the license.
#   cpack --config <build>/CPackConfig.cmake -B <folder for the packages>

if(NOT VELTO_TOP_LEVEL)
    return()
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VENDOR "velto15 developers")
set(CPACK_PACKAGE_CONTACT "velto15 developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_COMPONENT_RUNTIME_DISPLAY_NAME "Runtime")
# One string each: two would make a CMake list, which cpack joins with ";".
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "velto15 and the stand-in host, the resource modules and the example host velto-host")
set(CPACK_COMPONENT_DEVELOPMENT_DISPLAY_NAME "Development")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "Headers, CMake package and pkg-config files")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)

# The folders that cpack makes itself, as the installed ones, are rwxr-xr-x whatever the
# umask; the packaged binaries are stripped, so that they ship no debug information with
# the build's absolute paths.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_STRIP_FILES ON)

# Archives hold every component in one tree.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    # The two Windows builds call C++ in two ABIs: the name says which one a ZIP holds.
    if(MSVC)
        set(CPACK_SYSTEM_NAME win64-msvc)
    else()
        set(CPACK_SYSTEM_NAME win64-mingw)
    endif()
else()
    set(CPACK_GENERATOR TGZ DEB)
endif()

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME velto15)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME velto15-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# The runtime's dependencies on the system's libraries, found by dpkg-shlibdeps (from
# dpkg-dev), which needs the program file as well.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)

include(CPack)
