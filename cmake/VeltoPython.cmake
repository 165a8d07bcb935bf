# VELTO_PYTHON: the Python 3 that writes DXF files and draws the figures, the first of the
# cache value, /usr/bin/python3 and python3 on the path that imports ezdxf; empty when none
# does. VELTO_PYTHON_FIGURES is true when it also has matplotlib.
if(NOT DEFINED VELTO_PYTHON_CHECKED OR NOT VELTO_PYTHON_CHECKED STREQUAL "${VELTO_PYTHON}")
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
    set(VELTO_PYTHON_FIGURES OFF CACHE INTERNAL "")
    if(VELTO_PYTHON)
        execute_process(COMMAND "${VELTO_PYTHON}" -c "import matplotlib"
                        RESULT_VARIABLE _velto_rc OUTPUT_QUIET ERROR_QUIET)
        if(_velto_rc EQUAL 0)
            set(VELTO_PYTHON_FIGURES ON CACHE INTERNAL "")
        endif()
    endif()
endif()
