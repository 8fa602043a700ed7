// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the test build of the module adds for the page's tests (test_hooks.js): a known chance, and the
// game's state by the names of test_boundary.h. Linked into site-test/ only.

#include "game/form1.h"
#include "web/module/game_in_page.h"
#include "web/module/test_boundary.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

namespace {

namespace b = web::boundary;

/// The game's state as bramlo_test_state() last filled it (boundary::state).
std::int32_t stateRecord[b::state.slots()] = {};

} // namespace

extern "C" {

/// Seeds the random source instead of the clock: the same seed, the same bonuses. Before "Vallider".
EMSCRIPTEN_KEEPALIVE void bramlo_test_seed(double seed) { web::chance().fixSeed(static_cast<std::uint64_t>(seed)); }

/// The next value the random source gives, before the seeded ones; kept within [0, 1).
EMSCRIPTEN_KEEPALIVE void bramlo_test_draw(double r) { web::chance().queue(r); }

/// Fills the state record (boundary::state) and returns where it lies.
EMSCRIPTEN_KEEPALIVE std::int32_t* bramlo_test_state()
{
    std::fill(std::begin(stateRecord), std::end(stateRecord), -1);
    const game::Host* host = web::playedHost();
    if (!host)
        return stateRecord;
    const game::Form1& f = host->form();
    int lit = 0;
    for (int i = 1; i <= game::segmentCount; ++i)
        lit += f.Q(i).Visible ? 1 : 0;
    stateRecord[b::state["ticks"]] = host->ticks();
    stateRecord[b::state["left"]] = f.tovrin.Left;
    stateRecord[b::state["top"]] = f.tovrin.Top;
    stateRecord[b::state["dir"]] = f.DIRECTION;
    stateRecord[b::state["bonusLeft"]] = f.bonus.Left;
    stateRecord[b::state["bonusTop"]] = f.bonus.Top;
    stateRecord[b::state["score"]] = f.SCORE;
    stateRecord[b::state["total"]] = f.SCORETOTAL;
    stateRecord[b::state["level"]] = f.NIVEAU;
    stateRecord[b::state["period"]] = f.Timer1.Interval;
    stateRecord[b::state["gate"]] = f.TOUCHELIBRE;
    stateRecord[b::state["ended"]] = host->ended() || host->closed() ? 1 : 0;
    stateRecord[b::state["lit"]] = lit;
    return stateRecord;
}

} // extern "C"
