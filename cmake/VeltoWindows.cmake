# Settings of Windows builds: DLL names, the MinGW runtime, and Wine for cross builds.

# Gives the libraries, modules and programs that the project defines in folder and below
# MinGW's settings; call it once, after the last of them. The host loads velto15.dll and the
# resource modules by these names, so a DLL's name has no lib prefix. The MinGW runtime is
# linked in, so each DLL and program imports only system DLLs and our own; without
# auto-import a declaration that lacks dllimport fails to link instead of being patched at
# load time.
function(velto_apply_mingw_settings folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
            set_target_properties(${target} PROPERTIES PREFIX "")
        endif()
        if(type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
            target_link_options(${target} PRIVATE -static -Wl,--disable-auto-import)
        endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        # GoogleTest's own folder, in cross builds, is not ours.
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subfolder} ours)
        if(ours)
            velto_apply_mingw_settings(${subfolder})
        endif()
    endforeach()
endfunction()

if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
    include(VeltoWine)
endif()
