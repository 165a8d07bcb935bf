# Settings of Windows builds: DLL names, the MinGW runtime, and Wine for cross builds.

if(MINGW)
    # The host loads velto15.dll and the resource modules by these names; MinGW would
    # prefix them with lib.
    set(CMAKE_SHARED_LIBRARY_PREFIX "")
    set(CMAKE_SHARED_MODULE_PREFIX "")
    # The MinGW runtime is linked in, so each DLL and program imports only system DLLs and
    # our own. Without auto-import a declaration that lacks dllimport fails to link instead
    # of being patched at load time.
    add_link_options(-static -Wl,--disable-auto-import)
endif()

if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
    include(VeltoWine)
endif()
