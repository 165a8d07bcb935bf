# The package of an outside host as a real host would ship one, here laid out from an
# installed stand-in host: its headers and its library, as the imported target outside::host.
# tests/package/build-against-outside-host builds velto15 against it.
get_filename_component(_outside_host_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET outside::host)
    add_library(outside::host SHARED IMPORTED)
    set_target_properties(outside::host PROPERTIES
        IMPORTED_LOCATION "${_outside_host_prefix}/lib/libkyhost.so"
        IMPORTED_SONAME "libkyhost.so.0"
        INTERFACE_INCLUDE_DIRECTORIES "${_outside_host_prefix}/include"
        INTERFACE_COMPILE_FEATURES cxx_std_17)
endif()
unset(_outside_host_prefix)
