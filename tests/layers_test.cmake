# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The build's check of the layers, shown on small trees: a clean one passes,
# and an include across a layer, planted in each direction, fails naming its file.
#   cmake -DSOURCE=<the game's tree> -DWORK=<a scratch folder> -P layers_test.cmake
# Run with -DCHECK=<tree>, it only checks that tree (as the build does).
if(CHECK)
    include(${CMAKE_CURRENT_LIST_DIR}/../cmake/layers.cmake)
    bramlo_check_layers(${CHECK})
    return()
endif()

function(check tree expect_failure planted)
    execute_process(COMMAND ${CMAKE_COMMAND} -DCHECK=${tree} -P ${CMAKE_CURRENT_LIST_FILE}
                    RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(expect_failure AND NOT failed)
        message(FATAL_ERROR "the check let ${planted} through")
    endif()
    string(REGEX REPLACE "[ \n]+" " " out "${out}")   # CMake wraps its messages at blanks
    if(expect_failure AND NOT out MATCHES "/${planted} reaches outside")
        message(FATAL_ERROR "the check failed without naming ${planted}:\n${out}")
    endif()
    if(NOT expect_failure AND failed)
        message(FATAL_ERROR "the check refused a clean tree (${tree}):\n${out}")
    endif()
endfunction()

# A clean tree: every layer with the includes it may have.
set(clean ${WORK}/clean)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${clean}/game/host.h "#include \"game/toolkit.h\"\n#include <string>\n")
file(WRITE ${clean}/desktop/gameview.cpp "#include \"desktop/gameview.h\"\n#include \"game/host.h\"\n#include <QWidget>\n")
file(WRITE ${clean}/web/module/page.cpp "#include \"web/module/css.h\"\n#include \"game/paint.h\"\n")
file(WRITE ${clean}/tests/shared/double.h "#include \"game/toolkit.h\"\n")
file(WRITE ${clean}/tests/game/host_test.cpp "#include \"tests/shared/double.h\"\n#include \"game/host.h\"\n")
file(WRITE ${clean}/tests/desktop/view_test.cpp "#include \"desktop/gameview.h\"\n#include \"view_fixture.h\"\n")
file(WRITE ${clean}/bench/tick.cpp "#include \"tests/shared/double.h\"\n#include \"desktop/gameview.h\"\n")
check(${clean} FALSE "")
check(${SOURCE} FALSE "")

# Each plant in a copy of the clean tree: the file, and the include it must not have.
set(plants
    "game/paint.cpp|desktop/painting.h"
    "game/narrator.h|web/module/css.h"
    "game/rules.cpp|tests/shared/double.h"
    "desktop/keys.cpp|web/module/css.h"
    "web/module/keys.cpp|desktop/keys.h"
    "tests/shared/double.h|desktop/gameview.h"
    "tests/game/keys_test.cpp|desktop/keys.h"
    "tests/desktop/page_test.cpp|web/module/css.h"
    "bench/page.cpp|web/module/css.h")
foreach(plant ${plants})
    string(REPLACE "|" ";" plant ${plant})
    list(GET plant 0 file)
    list(GET plant 1 include)
    string(MAKE_C_IDENTIFIER ${file} name)
    set(tree ${WORK}/${name})
    file(COPY ${clean}/ DESTINATION ${tree})
    file(APPEND ${tree}/${file} "#include \"${include}\"\n")
    check(${tree} TRUE ${file})
endforeach()
