# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT from the page's TEMPLATE and STYLESHEET (its CSS, written beside OUTPUT under the same
# name), their markers replaced by what the GENERATOR (run with NODE and NODE_FLAGS) writes: in the
# stylesheet "/* the windows' font and colours */" by the windows' font, font families and colours, and
# "/* speed dialog's places */" by the speed dialog's places, as CSS; in the page "<!-- speed dialog -->" by the speed dialog's HTML, and
# "<!-- the page's start -->" by the module script ENTRY, which starts the page, after a modulepreload
# of each module of PRELOADED (comma-separated) and a preload of bramlo.wasm.
execute_process(COMMAND ${NODE} ${NODE_FLAGS} ${GENERATOR} style OUTPUT_VARIABLE style COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NODE} ${NODE_FLAGS} ${GENERATOR} places OUTPUT_VARIABLE places COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NODE} ${NODE_FLAGS} ${GENERATOR} dialog OUTPUT_VARIABLE dialog COMMAND_ERROR_IS_FATAL ANY)
file(READ ${STYLESHEET} css)
string(REGEX REPLACE "\n$" "" style "${style}")
string(REGEX REPLACE "\n$" "" places "${places}")
string(REPLACE "/* the windows' font and colours */" "${style}" css "${css}")
string(REPLACE "/* speed dialog's places */" "${places}" css "${css}")
get_filename_component(folder ${OUTPUT} DIRECTORY)
get_filename_component(name ${STYLESHEET} NAME)
file(WRITE ${folder}/${name} "${css}")

file(READ ${TEMPLATE} page)
# Indented as the marker is.
string(REGEX REPLACE "\n$" "" dialog "${dialog}")
string(REPLACE "\n" "\n  " dialog "${dialog}")
string(REPLACE "<!-- speed dialog -->" "${dialog}" page "${page}")
string(REPLACE "," ";" PRELOADED "${PRELOADED}")
# First the game's module, the largest file and the last the game needs: fetched as bramlo.js fetches it (a
# same-origin fetch), so that it is compiled as it comes (instantiateStreaming) from the page's first round
# trip on rather than once the scripts have run; a browser asks for a few files of a host at a time.
set(start "<link rel=\"preload\" href=\"bramlo.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n")
foreach(module ${PRELOADED})
    string(APPEND start "<link rel=\"modulepreload\" href=\"${module}\">\n")
endforeach()
string(APPEND start "<script type=\"module\" src=\"${ENTRY}\"></script>")
string(REPLACE "<!-- the page's start -->" "${start}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
