// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fixed number of ticks (and placings of the bonus) for an instruction
// count under callgrind, which does not depend on the machine's load:
//   valgrind --tool=callgrind --toggle-collect='game::Form1::Timer1_Timer()' tick_count ticks 10000
//   valgrind --tool=callgrind --toggle-collect='game::Form1::PLACEBONUS()' tick_count placebonus 10000

#include "scene.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "ticks") != 0 && std::strcmp(argv[1], "placebonus") != 0)) {
        std::fprintf(stderr, "usage: %s ticks|placebonus COUNT\n", argv[0]);
        return 2;
    }
    const long count = std::strtol(argv[2], nullptr, 10);
    bench::LoopingGame game(10);
    if (std::strcmp(argv[1], "ticks") == 0) {
        game.lightWholeTrail();
        CALLGRIND_ZERO_STATS; // count only the ticks of the lit trail
        for (long i = 0; i < count; ++i)
            game.tickTheHandlers();
        std::printf("ticks %ld boxes %zu\n", count, game.toolkit.boxes.size());
        return game.hit() ? 1 : 0;
    }
    const long long before = game.toolkit.draws;
    CALLGRIND_ZERO_STATS;
    for (long i = 0; i < count; ++i)
        game.form.PLACEBONUS();
    std::printf("placebonus %ld cells_drawn %.4f\n", count,
                static_cast<double>(game.toolkit.draws - before) / 2.0 / count);
    return 0;
}
