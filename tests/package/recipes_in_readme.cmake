# Fails unless each recipe of the script RECIPES (the lines between "# recipe NAME: begin" and
# "# recipe NAME: end", without their indentation) stands in README as the code block between
# "<!-- recipe NAME: begin -->" and "<!-- recipe NAME: end -->".
#   cmake -DREADME=<README.md> -DRECIPES=<script> -P recipes_in_readme.cmake

file(READ ${README} readme)
file(READ ${RECIPES} script)
string(REGEX MATCHALL "# recipe [a-z-]+: begin" begins "${script}")
if(NOT begins)
    message(FATAL_ERROR "${RECIPES} holds no recipe")
endif()

# text_between(<out> <text> <begin> <end>): what lies between the two markers, or NOTFOUND.
function(text_between out text begin end)
    string(FIND "${text}" "${begin}" first)
    string(FIND "${text}" "${end}" last)
    if(first EQUAL -1 OR last EQUAL -1 OR last LESS first)
        set(${out} NOTFOUND PARENT_SCOPE)
        return()
    endif()
    string(LENGTH "${begin}" length)
    math(EXPR first "${first} + ${length}")
    math(EXPR length "${last} - ${first}")
    string(SUBSTRING "${text}" ${first} ${length} between)
    set(${out} "${between}" PARENT_SCOPE)
endfunction()

set(failed FALSE)
foreach(begin IN LISTS begins)
    string(REGEX REPLACE "# recipe ([a-z-]+): begin" "\\1" name "${begin}")
    text_between(lines "${script}" "${begin}\n" "# recipe ${name}: end")
    # The script indents its recipes by 4 spaces inside its case. (A leading ^ would match
    # again after each replacement: the lines are matched from their newline.)
    string(REPLACE "\n    " "\n" lines "\n${lines}")
    string(SUBSTRING "${lines}" 1 -1 lines)
    string(REGEX REPLACE "\n *$" "\n" lines "${lines}")
    text_between(block "${readme}" "<!-- recipe ${name}: begin -->\n" "<!-- recipe ${name}: end -->")
    if(block STREQUAL "NOTFOUND")
        message(SEND_ERROR "${README} has no recipe ${name}: add the block\n"
                           "<!-- recipe ${name}: begin -->\n```sh\n${lines}```\n"
                           "<!-- recipe ${name}: end -->")
        set(failed TRUE)
    elseif(NOT block STREQUAL "```sh\n${lines}```\n")
        message(SEND_ERROR "${README}'s recipe ${name} differs from ${RECIPES}'s:\n${block}"
                           "should be\n```sh\n${lines}```")
        set(failed TRUE)
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "the README's recipes and ${RECIPES} differ")
endif()
