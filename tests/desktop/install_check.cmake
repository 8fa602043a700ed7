# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh folder and checks that a desktop finds the
# game there: the program, the menu entry that starts it with its icon, the
# AppStream record that names that entry, and the manual page.
# cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -DAPP_ID=<id> -DBINDIR=<the program's folder, games>
#       -P install_check.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(entry "${PREFIX}/share/applications/${APP_ID}.desktop")
set(record "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml")
set(program "${PREFIX}/${BINDIR}/bramlo")
foreach(file "${program}" "${entry}" "${record}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
execute_process(COMMAND test -f "${program}" -a -x "${program}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${BINDIR}/bramlo is not a program")
endif()

# The menu entry starts the installed program and shows the installed icon.
file(STRINGS "${entry}" exec REGEX "^Exec=")
file(STRINGS "${entry}" icon REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec}")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
if(NOT EXISTS "${PREFIX}/${BINDIR}/${exec}")
    message(FATAL_ERROR "the menu entry starts '${exec}', which is not installed in ${BINDIR}/")
endif()
if(NOT EXISTS "${PREFIX}/share/icons/hicolor/scalable/apps/${icon}.svg")
    message(FATAL_ERROR "the menu entry's icon '${icon}' is not in the hicolor theme")
endif()

# The same icon drawn for the menus that read no SVG, and the manual page.
foreach(size 48 64 128 256 512)
    set(png "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${icon}.png")
    file(READ "${png}" header LIMIT 24 HEX)
    # A PNG's signature, then its IHDR chunk: the width and the height, 4 bytes each.
    math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" side "${side}")
    string(LENGTH "${side}" digits)
    math(EXPR pad "8 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    set(side "${zeros}${side}")
    if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452${side}${side}")
        message(FATAL_ERROR "not a ${size}x${size} PNG: ${png}")
    endif()
endforeach()
if(NOT EXISTS "${PREFIX}/share/man/man6/bramlo.6")
    message(FATAL_ERROR "the manual page is not installed in share/man/man6")
endif()

# The AppStream record names itself and the menu entry by the same id.
file(READ "${record}" xml)
if(NOT xml MATCHES "<id>${APP_ID}</id>" OR NOT xml MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
    message(FATAL_ERROR "the AppStream record does not name ${APP_ID} and its menu entry")
endif()
message(STATUS "installed: bramlo, ${APP_ID}.desktop (icon ${icon}, SVG and PNG), ${APP_ID}.metainfo.xml, bramlo(6)")
