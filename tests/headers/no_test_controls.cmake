# Preprocesses a translation unit that includes only <velto15.h> and fails when the result
# names the stand-in host's test controls (namespace kysim).
# cmake -DCOMPILER=<c++ compiler> -DFLAGS=<flag|flag> -DINCLUDE_DIRS=<dir,dir>
#       -P no_test_controls.cmake
# FLAGS make the compiler preprocess a C++ source, which follows them, to its standard output.
# The include folders first: FLAGS may end with an option that takes the source.
string(REPLACE "," ";" include_dirs "${INCLUDE_DIRS}")
set(flags "")
foreach(dir IN LISTS include_dirs)
    list(APPEND flags -I${dir})
endforeach()
string(REPLACE "|" ";" build_flags "${FLAGS}")
list(APPEND flags ${build_flags})
set(source ${CMAKE_CURRENT_BINARY_DIR}/velto15_h_only.cpp)
file(WRITE ${source} "#include <velto15.h>\n")
execute_process(COMMAND ${COMPILER} ${flags} ${source}
                OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "preprocessing <velto15.h> failed:\n${errors}")
endif()
# The check means something only when the library's declarations came through.
if(NOT text MATCHES "class [A-Za-z_()\" ]*KyDmComponent")
    message(FATAL_ERROR "<velto15.h> did not bring the library's declarations")
endif()
string(REGEX MATCHALL "[^\n]*kysim[^\n]*" lines "${text}")
if(lines)
    list(JOIN lines "\n" shown)
    message(FATAL_ERROR "<velto15.h> brings the stand-in's test controls:\n${shown}")
endif()
message(STATUS "<velto15.h> brings no test controls")
