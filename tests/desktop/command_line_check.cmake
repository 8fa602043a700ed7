# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program's command line, on the real program with no display at all:
# "--help" and "--version" print their text and end with status 0 before Qt
# starts; every other argument goes on to Qt as before, which then says it
# found no display or not the platform it was asked for.
# cmake -DPROGRAM=<bramlo> -DVERSION=<the project's version> -P command_line_check.cmake

# Each case: its name, the arguments (joined by ','), "answered" or "to-qt", and
# what the output (stdout for "answered", stderr for "to-qt") must match.
set(cases
    "help|--help|answered|^Utilisation : bramlo .*--help +affiche cette aide et quitte\n.*--version +affiche la version et quitte\n"
    "version|--version|answered|^bramlo ${VERSION}\n$"
    "the first of the two|--version,--help|answered|^bramlo ${VERSION}\n$"
    "after a Qt option|-platform,bramlo-none,--help|answered|^Utilisation : bramlo "
    "a Qt option|-platform,bramlo-none|to-qt|platform plugin \"bramlo-none\""
    "an unknown argument|--bramlo-unknown|to-qt|could not connect to display"
    "a near miss|--versions|to-qt|could not connect to display")

set(failures 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 arguments)
    list(GET fields 2 kind)
    list(GET fields 3 expected)
    string(REPLACE "," ";" arguments "${arguments}")
    # No display of any kind and no platform chosen in the environment: Qt's own
    # choice is X11, which finds no server.
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                            --unset=XDG_SESSION_TYPE "${PROGRAM}" ${arguments}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
    set(problem "")
    if(kind STREQUAL "answered")
        if(NOT status STREQUAL "0")
            set(problem "ended with ${status}, not 0")
        elseif(NOT out MATCHES "${expected}")
            set(problem "printed '${out}'")
        elseif(NOT err STREQUAL "")
            set(problem "said on stderr '${err}'")
        endif()
    else()
        if(status STREQUAL "0")
            set(problem "ended with 0 as if answered")
        elseif(out MATCHES "Utilisation|^bramlo ")
            set(problem "printed '${out}'")
        elseif(NOT err MATCHES "${expected}")
            set(problem "Qt did not say '${expected}': ${err}")
        endif()
    endif()
    if(problem)
        message(SEND_ERROR "bramlo ${arguments} (${name}): ${problem}")
        math(EXPR failures "${failures} + 1")
    else()
        message(STATUS "bramlo ${arguments} (${name}): ${kind}, as it should")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures} of the command line's cases failed")
endif()
