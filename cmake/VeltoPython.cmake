# VELTO_PYTHON: the Python 3 that writes DXF files and draws the figures, the first of the
# cache value, /usr/bin/python3 and python3 on the path that imports ezdxf; empty when none
# does.
# Looked for again while none is found, so that installing ezdxf later needs no fresh cache.
if(NOT VELTO_PYTHON OR NOT VELTO_PYTHON_CHECKED STREQUAL "${VELTO_PYTHON}")
    find_program(_velto_python_on_path NAMES python3)
    set(_velto_found "")
    foreach(candidate IN ITEMS "${VELTO_PYTHON}" /usr/bin/python3 "${_velto_python_on_path}")
        if(candidate AND EXISTS "${candidate}")
            execute_process(COMMAND "${candidate}" -c "import ezdxf"
                            RESULT_VARIABLE _velto_rc OUTPUT_QUIET ERROR_QUIET)
            if(_velto_rc EQUAL 0)
                set(_velto_found "${candidate}")
                break()
            endif()
        endif()
    endforeach()
    set(VELTO_PYTHON "${_velto_found}" CACHE FILEPATH "Python 3 with ezdxf" FORCE)
    set(VELTO_PYTHON_CHECKED "${VELTO_PYTHON}" CACHE INTERNAL "")
endif()
