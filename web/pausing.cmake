# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Stops the build when a pattern of Asyncify's list (PATTERNS, a file of one a
# line, and ALSO, one more) names no function that the module's OBJECTS define,
# as NM shows them demangled: a function of the list renamed or gone would
# otherwise leave the boxes unable to pause the tick, seen only once one opens.
# Writes STAMP when every pattern names one. A pattern's "*" stands for any text.
file(STRINGS ${PATTERNS} patterns)
list(APPEND patterns ${ALSO})
string(REPLACE "," ";" objects "${OBJECTS}")
execute_process(COMMAND ${NM} --defined-only --demangle ${objects} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[0-9a-f]* [TtWw] [^\n]*" functions "${symbols}")
list(TRANSFORM functions REPLACE "^[0-9a-f]* [TtWw] " "")
set(unknown "")
foreach(pattern ${patterns})
    set(regex "${pattern}")
    foreach(special "\\" "." "+" "?" "(" ")" "[" "]" "{" "}" "|" "^" "$")
        string(REPLACE "${special}" "\\${special}" regex "${regex}")
    endforeach()
    string(REPLACE "*" ".*" regex "${regex}")
    set(found FALSE)
    foreach(function ${functions})
        if(function MATCHES "^${regex}$")
            set(found TRUE)
            break()
        endif()
    endforeach()
    if(NOT found)
        string(APPEND unknown "\n  ${pattern}")
    endif()
endforeach()
if(unknown)
    message(FATAL_ERROR "Asyncify's list (web/CMakeLists.txt) names no function of the module:${unknown}\n"
                        "Renamed? The boxes pause the tick only through the functions the list names.")
endif()
file(WRITE ${STAMP} "${patterns}\n")
