# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Each layer includes only what it may use: the core nothing of ours outside
# game/, each edition the core and itself, never the other edition. A quoted
# include of a folder that a layer may not use stops the build, naming the file.
#   bramlo_check_layer(ROOT FOLDER ALLOWED...)
function(bramlo_check_layer root folder)
    # A new file is checked at the next configure (a script has no configure to repeat).
    set(again CONFIGURE_DEPENDS)
    if(CMAKE_SCRIPT_MODE_FILE)
        set(again "")
    endif()
    file(GLOB_RECURSE files ${again} ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
    list(JOIN ARGN "|" allowed)
    foreach(file ${files})
        file(STRINGS ${file} quoted_includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
        foreach(line ${quoted_includes})
            if(NOT line MATCHES "\"(${allowed})/[^\"]+\"")
                message(FATAL_ERROR "${file} reaches outside what ${folder}/ may use (${allowed}): ${line}")
            endif()
        endforeach()
    endforeach()
endfunction()

# The layers of this tree and what each may use.
function(bramlo_check_layers root)
    bramlo_check_layer(${root} game game)
    bramlo_check_layer(${root} desktop game desktop)
    bramlo_check_layer(${root} web game web)
    bramlo_check_layer(${root} tests/shared game tests/shared)
    bramlo_check_layer(${root} tests/game game tests/shared tests/game)
    bramlo_check_layer(${root} tests/desktop game desktop tests/shared tests/desktop)
    bramlo_check_layer(${root} tests/web game web tests/web)
    bramlo_check_layer(${root} bench game desktop tests/shared)
endfunction()
