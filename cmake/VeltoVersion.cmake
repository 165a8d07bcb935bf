# The project's one version on every module it builds: the file name and soname of the
# shared libraries elsewhere, a version resource in every Windows module.

# velto_set_version(<target> DESCRIPTION <text>)
# Shared libraries get the full version in their file name and the major version in their
# soname (libvelto15.so.0.1.0, soname libvelto15.so.0). On Windows every module and program
# carries a VERSIONINFO resource with the version, the product name and <text>.
function(velto_set_version target)
    cmake_parse_arguments(ARG "" "DESCRIPTION" "" ${ARGN})
    if(NOT ARG_DESCRIPTION)
        message(FATAL_ERROR "velto_set_version(${target}): needs a DESCRIPTION")
    endif()
    get_target_property(type ${target} TYPE)
    if(WIN32)
        if(type STREQUAL "EXECUTABLE")
            set(VELTO_FILE_TYPE 0x1)  # VFT_APP
        else()
            set(VELTO_FILE_TYPE 0x2)  # VFT_DLL
        endif()
        set(VELTO_FILE_DESCRIPTION "${ARG_DESCRIPTION}")
        file(READ ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.in template)
        string(CONFIGURE "${template}" script @ONLY)
        # The file name is known once the target's properties are final.
        set(resource ${PROJECT_BINARY_DIR}/version/${target}.rc)
        file(GENERATE OUTPUT ${resource} CONTENT "${script}")
        target_sources(${target} PRIVATE ${resource})
    elseif(type STREQUAL "SHARED_LIBRARY")
        set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION}
                                                   SOVERSION ${PROJECT_VERSION_MAJOR})
    endif()
endfunction()
