# Compile settings shared by every target of the project.

# Warnings (and -Werror with VELTO_WERROR) for one of our own targets.
function(velto_set_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${VELTO_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                                 $<$<BOOL:${VELTO_WERROR}>:-Werror>)
    endif()
endfunction()

# Hidden symbols by default: only declarations marked with the export macro leave a library.
function(velto_hide_symbols target)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)
endfunction()
