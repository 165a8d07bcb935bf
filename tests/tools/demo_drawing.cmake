# Runs `velto-host demo --json --dxf` in the folder WORK and checks the DXF it wrote against
# the JSON with tools/drawing/check_dxf.py: audit clean, the same entities and coordinates,
# and each block reference's explosion by ezdxf among the library's pieces. With LIBRECAD
# set, that program also prints the DXF to PDF, which must draw more than an empty drawing.
# Arguments: PROGRAM, PYTHON, CHECKER, WORK, LIBRECAD (optional), PDF_PATHS.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{VELTO_PYTHON} ${PYTHON})
execute_process(COMMAND ${PROGRAM} demo --json ${WORK}/demo.json --dxf ${WORK}/demo.dxf
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "wrote .*demo.dxf: .*audit: 0 errors")
    message(FATAL_ERROR "velto-host demo ended with ${status}: ${errors}\n${output}")
endif()
execute_process(COMMAND ${PYTHON} ${CHECKER} ${WORK}/demo.json ${WORK}/demo.dxf --exploded
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the DXF does not read back as the drawing:\n${output}${errors}")
endif()
message(STATUS "${output}")

if(NOT DEFINED LIBRECAD)
    return()
endif()
if(NOT LIBRECAD)
    message(STATUS "SKIPPED: no librecad to read the DXF with (Debian: librecad)")
    return()
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{XDG_RUNTIME_DIR} ${WORK})
execute_process(COMMAND ${PYTHON} -c "import ezdxf; ezdxf.new('R2010').saveas('${WORK}/empty.dxf')")
foreach(drawing demo empty)
    execute_process(COMMAND ${LIBRECAD} dxf2pdf -a -o ${WORK}/${drawing}.pdf ${WORK}/${drawing}.dxf
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 120)
    if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/${drawing}.pdf)
        message(FATAL_ERROR "librecad could not print ${drawing}.dxf (${status}): ${errors}")
    endif()
    execute_process(COMMAND ${PYTHON} ${PDF_PATHS} ${WORK}/${drawing}.pdf
                    OUTPUT_VARIABLE paths_${drawing} OUTPUT_STRIP_TRAILING_WHITESPACE)
endforeach()
message(STATUS "librecad drew ${paths_demo} path segments, ${paths_empty} for an empty drawing")
if(NOT paths_demo GREATER paths_empty)
    message(FATAL_ERROR "librecad drew no more of the demo drawing than of an empty one")
endif()
