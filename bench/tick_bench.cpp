// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own work, without a display: one tick of play and one placing of the bonus.

#include "scene.h"
#include "stats.h"

#include <benchmark/benchmark.h>

namespace {

// BOUGE, CONTACT and MANGER at level 10, the whole trail lit: every segment
// moves and is tested against the head, and all sixteen bars are in play.
void tickAtLevel10(benchmark::State& state)
{
    bench::LoopingGame game(10);
    game.lightWholeTrail();
    for (auto _ : state) {
        game.tickTheHandlers();
        benchmark::DoNotOptimize(game.form.tovrin.Left);
    }
    if (game.hit())
        state.SkipWithError("the head hit something: the loop is not clear");
}

// PLACEBONUS on level 10's bars: draws until a cell is clear of every bar.
void placeBonusAtLevel10(benchmark::State& state)
{
    bench::LoopingGame game(10);
    const long long drawsBefore = game.toolkit.draws;
    for (auto _ : state) {
        game.form.PLACEBONUS();
        benchmark::DoNotOptimize(game.form.bonus.Left);
    }
    // Two numbers make one draw of a cell.
    state.counters["cells_drawn"] = benchmark::Counter(static_cast<double>(game.toolkit.draws - drawsBefore) / 2.0,
                                                       benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(tickAtLevel10)->Apply([](auto* b) { bench::withSpread(b); });
BENCHMARK(placeBonusAtLevel10)->Apply([](auto* b) { bench::withSpread(b); });

BENCHMARK_MAIN();
