# Fails unless every symbol that a shared object leaves undefined is defined by one of the
# libraries of its own NEEDED entries: a library that calls into another without linking it
# loads only where some other object happens to bring that library into the process.
#   cmake -DLIBRARY=<shared object> -DREADELF=<readelf> -DLDD=<command> [-DROOT=<folder>]
#         -P needed_libraries.cmake
# Versioned references (name@VERSION) must find that version; weak references are optional
# and not checked. LDD, ldd or the target's loader with --list (under an emulator in a cross
# build), finds the files of the NEEDED entries as the loader would. In a cross build the files
# it names lie below ROOT, the cross root, where one is there.

cmake_minimum_required(VERSION 3.20)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/VeltoScript.cmake)
velto_require_arguments(LIBRARY READELF LDD)

# The dynamic symbols that file defines, as text with one " <name>@<version>" or " <name>"
# at the end of each line. readelf prints "<num>: <value> <size> <type> <bind> <vis> <ndx>
# <name>[@[@]<version> (<n>)]"; lines whose section (ndx) is UND are references.
function(velto_defined_symbols file out)
    velto_run(table COMMAND ${READELF} --dyn-syms --wide ${file})
    string(REGEX REPLACE "[^\n]* UND [^\n]*\n" "" table "${table}")
    string(REGEX REPLACE " \\([0-9]+\\)\n" "\n" table "${table}")
    string(REPLACE "@@" "@" table "${table}")
    set(${out} "${table}" PARENT_SCOPE)
endfunction()

# The undefined, not weak, references of the library: "<name>[@<version>]" each.
velto_run(table COMMAND ${READELF} --dyn-syms --wide ${LIBRARY})
string(REGEX MATCHALL "GLOBAL +[A-Z]+ +UND [^ \n]+" references "${table}")
list(TRANSFORM references REPLACE "^GLOBAL +[A-Z]+ +UND " "")
list(LENGTH references count)

# The NEEDED entries, and the file that the loader picks for each.
velto_run(dynamic COMMAND ${READELF} --dynamic --wide ${LIBRARY})
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" entries "${dynamic}")
velto_run(resolved COMMAND ${LDD} ${LIBRARY})
string(REGEX MATCHALL "[^\n]+" lines "${resolved}")
foreach(line IN LISTS lines)
    # "<name> => <file> (<address>)", or "<file> (<address>)" for the loader itself.
    if(line MATCHES "^[ \t]*([^ ]+) => (/[^ ]+) \\(")
        set(name ${CMAKE_MATCH_1})
        set(file ${CMAKE_MATCH_2})
    elseif(line MATCHES "^[ \t]*(/[^ ]+) \\(")
        set(file ${CMAKE_MATCH_1})
        get_filename_component(name ${file} NAME)
    else()
        continue()
    endif()
    if(DEFINED ROOT AND EXISTS ${ROOT}${file})
        set(file ${ROOT}${file})
    endif()
    set("file_of_${name}" ${file})
endforeach()

set(needed "")
foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".*\\[([^]]+)\\]$" "\\1" name "${entry}")
    list(APPEND needed ${name})
    set(file "${file_of_${name}}")
    if(NOT file)
        message(FATAL_ERROR "${LIBRARY} needs ${name}, which the loader does not find:\n"
                            "${resolved}")
    endif()
    velto_defined_symbols(${file} defined)
    set(remaining "")
    foreach(reference IN LISTS references)
        # An unversioned reference binds to any version of the name.
        string(FIND "${defined}" " ${reference}\n" exact)
        if(exact LESS 0 AND NOT reference MATCHES "@")
            string(FIND "${defined}" " ${reference}@" exact)
        endif()
        if(exact LESS 0)
            list(APPEND remaining "${reference}")
        endif()
    endforeach()
    set(references "${remaining}")
endforeach()

if(references)
    if(NOT needed)
        set(needed none)
    endif()
    list(JOIN references "\n  " unprovided)
    message(FATAL_ERROR "No library that ${LIBRARY} names as NEEDED (${needed}) defines:\n"
                        "  ${unprovided}\nLink the library that defines them.")
endif()
message(STATUS "${count} undefined symbols of ${LIBRARY}, all defined by its NEEDED "
               "libraries ${needed}")
