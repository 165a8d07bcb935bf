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

# Builds a library or module into VELTO_OUTPUT_DIR, the one folder that holds the library,
# the stand-in host and the resource modules, whichever project adds velto15.
function(velto_put_in_output_folder target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELTO_OUTPUT_DIR}
                                               LIBRARY_OUTPUT_DIRECTORY ${VELTO_OUTPUT_DIR})
endfunction()

# Floating-point results fixed to the bit: a multiply and an add are never contracted into a
# fused multiply-add. cl contracts only under /fp:fast or /fp:contract; clang-cl takes clang's
# own flag through /clang:, and would drop a plain -ffp-contract=off with a mere warning.
function(velto_strict_floating_point target)
    if(MSVC AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${target} PRIVATE /fp:precise /clang:-ffp-contract=off)
    elseif(MSVC)
        target_compile_options(${target} PRIVATE /fp:precise)
    else()
        target_compile_options(${target} PRIVATE -ffp-contract=off)
    endif()
endfunction()
