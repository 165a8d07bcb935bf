# The data behind the figures of docs/figures: what velto-figure-data and velto-host demo
# --json write today, compared with the files each figure was drawn from, or with UPDATE=ON
# written there and the figures redrawn.
# Arguments: FIGURE_DATA and HOST (programs, ;-lists with a launcher), FIGURES (names; "demo-drawing"
# is velto-host's drawing), FOLDER, WORK (a folder of the build), UPDATE, PYTHON, DRAW.
set(differing "")
file(MAKE_DIRECTORY ${WORK})
foreach(figure IN LISTS FIGURES)
    if(figure STREQUAL "demo-drawing")
        set(written ${WORK}/demo-drawing.json)
        file(REMOVE ${written})
        execute_process(COMMAND ${HOST} demo --json ${written} RESULT_VARIABLE status
                        OUTPUT_QUIET ERROR_VARIABLE errors)
        if(EXISTS ${written})
            file(READ ${written} data)
        endif()
    else()
        execute_process(COMMAND ${FIGURE_DATA} ${figure} RESULT_VARIABLE status
                        OUTPUT_VARIABLE data ERROR_VARIABLE errors)
    endif()
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the data of ${figure} could not be made (${status}): ${errors}")
    endif()
    # Programs of Windows write text with CR LF.
    string(REPLACE "\r\n" "\n" data "${data}")
    set(kept ${FOLDER}/${figure}.json)
    if(UPDATE)
        file(WRITE ${kept} "${data}")
        continue()
    endif()
    if(EXISTS ${kept})
        file(READ ${kept} expected)
    else()
        set(expected "")
    endif()
    if(NOT data STREQUAL expected)
        list(APPEND differing ${figure})
        message("${figure}: the library now gives\n${data}")
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "the figures ${differing} no longer show what the library computes; "
                        "after an intended change redraw them: cmake --build <build folder> "
                        "--target update_figures")
endif()
if(UPDATE)
    if(NOT PYTHON)
        message(FATAL_ERROR "the data is written; drawing the figures needs Python 3 with "
                            "ezdxf and matplotlib (tools/quickstart --figures installs them)")
    endif()
    execute_process(COMMAND ${PYTHON} ${DRAW} ${FOLDER} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "drawing the figures failed (${status})")
    endif()
endif()
