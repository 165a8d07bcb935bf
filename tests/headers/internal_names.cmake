# Lists the external names that the library's objects define outside namespace velto_detail
# and fails when one of them is neither exported nor the standard library's, the compiler's or
# the host's: a library internal left in the global namespace or in the exported namespace
# Velto. Names of internal linkage (anonymous namespaces, static functions and variables) are
# each object's own and are not listed.
# cmake -DNM=<nm> -DCXXFILT=<c++filt> -DOBJECTS=<object|object...> -DEXPORTED=<list file>
#       -DHOST_HEADERS=<folder of the host headers> -P internal_names.cmake

cmake_minimum_required(VERSION 3.20)

# Names the interface gives to globals of the library.
set(interface_globals gpCurrentDimstyleRules gpCurrentHcRules)

string(REPLACE "|" ";" objects "${OBJECTS}")
execute_process(COMMAND ${NM} --defined-only --extern-only ${objects} OUTPUT_VARIABLE listing
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed: ${errors}")
endif()

# The host's classes and namespaces: their inline functions and templates may be instantiated
# in the library's objects.
file(GLOB host_headers ${HOST_HEADERS}/*.h)
set(host_names)
foreach(header IN LISTS host_headers)
    file(STRINGS ${header} declarations REGEX "^(class|struct|namespace) ")
    foreach(line IN LISTS declarations)
        string(REGEX REPLACE "^(class|struct|namespace) (KYHOST_API )?([A-Za-z_0-9]+).*" "\\3"
                             name "${line}")
        list(APPEND host_names ${name})
    endforeach()
endforeach()

file(STRINGS ${EXPORTED} exported REGEX "^[^#]")
# The exported classes: their members (inline ones too, which are not exported) are theirs.
set(exported_classes)
foreach(entry IN LISTS exported)
    if(entry MATCHES "^([A-Za-z_0-9]+)::" AND NOT CMAKE_MATCH_1 STREQUAL "Velto")
        list(APPEND exported_classes ${CMAKE_MATCH_1})
    endif()
endforeach()
list(REMOVE_DUPLICATES exported_classes)

string(REPLACE "\n" ";" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F ]* [A-Za-z] ([^ ]+)$")
        list(APPEND names ${CMAKE_MATCH_1})
    endif()
endforeach()
list(REMOVE_DUPLICATES names)
if(NOT names)
    message(FATAL_ERROR "no names were read from the objects")
endif()

set(to_demangle)
set(found)
foreach(name IN LISTS names)
    # The compiler's typeinfo of function and other unnamed types (sanitizers emit them).
    if(name MATCHES "^_ZT[IS][^N0-9]")
        continue()
    endif()
    if(name MATCHES "^(__|DW\\.ref\\.)" OR
       name IN_LIST interface_globals)
        continue()  # the compiler's, the tools' or named by the interface
    endif()
    if(NOT name MATCHES "^_Z")
        list(APPEND found "${name}")  # a global variable or a C function of the library
        continue()
    endif()
    # A free operator of the host's types, inline in a host header.
    if(name MATCHES "^_Z[a-z][a-zA-Z]")
        set(host_operator FALSE)
        foreach(host_name IN LISTS host_names)
            string(LENGTH "${host_name}" host_length)
            if(name MATCHES "[^0-9]${host_length}${host_name}")
                set(host_operator TRUE)
            endif()
        endforeach()
        if(host_operator)
            continue()
        endif()
    endif()
    # The first component of the name's scope: after a special prefix (vtable, typeinfo,
    # guard), the local-entity marker and nested-name qualifiers.
    string(REGEX REPLACE "^_Z(T[VISTHW]|GV|GR)?" "" rest "${name}")
    set(local FALSE)
    if(rest MATCHES "^Z")
        set(local TRUE)
        string(SUBSTRING "${rest}" 1 -1 rest)
    endif()
    if(rest MATCHES "^N?[rVK]*")
        string(LENGTH "${CMAKE_MATCH_0}" qualifiers)
        string(SUBSTRING "${rest}" ${qualifiers} -1 rest)
    endif()
    if(rest MATCHES "^S[a-z]" OR rest MATCHES "^St")
        continue()  # std::
    endif()
    if(NOT rest MATCHES "^([0-9]+)")
        list(APPEND found "${name}")
        continue()
    endif()
    set(length ${CMAKE_MATCH_1})
    string(LENGTH "${length}" digits)
    string(SUBSTRING "${rest}" ${digits} ${length} first)
    if(first STREQUAL "velto_detail" OR first MATCHES "^__(gnu_cxx|cxxabiv1)$" OR
       first IN_LIST host_names OR first IN_LIST exported_classes)
        continue()
    endif()
    if(local)
        continue()  # a local static of a function whose own name is checked
    endif()
    list(APPEND to_demangle "${name}")
endforeach()

# What is left must be exported.
if(to_demangle)
    list(JOIN to_demangle "\n" input)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/internal_names_mangled.txt "${input}\n")
    execute_process(COMMAND ${CXXFILT} INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/internal_names_mangled.txt
                    OUTPUT_VARIABLE demangled RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${CXXFILT} failed")
    endif()
    string(STRIP "${demangled}" demangled)
    string(REPLACE "\n" ";" demangled "${demangled}")
    foreach(name IN LISTS demangled)
        if(NOT name IN_LIST exported)
            list(APPEND found "${name}")
        endif()
    endforeach()
endif()

if(found)
    list(JOIN found "\n  " shown)
    message(FATAL_ERROR "names of the library outside namespace velto_detail that are not "
                        "exported:\n  ${shown}")
endif()
list(LENGTH names count)
message(STATUS "every one of ${count} external names is exported, internal to velto_detail or not the library's")
