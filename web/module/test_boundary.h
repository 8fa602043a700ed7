// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's state as the test hooks read it (test_hooks.cpp, test_hooks.js), declared as boundary.h
// declares the page's; its test_boundary.js goes into the test build of the site only.

#include "web/module/declaration.h"

#include <tuple>

namespace web::boundary {

/// The game's state, filled by bramlo_test_state() in its record (int32), every
/// field -1 before "Vallider". The hooks read it as an object of these names.
inline constexpr Record<13> state{"state",
                                  "The game's state, by name: the hooks give the tests an object of these fields.",
                                  0,
                                  {{{"ticks"}, // ticks run
                                    {"left"},  // the head's Left and Top
                                    {"top"},
                                    {"dir"},       // its heading, DIRECTION: 8, 6, 4 or 2
                                    {"bonusLeft"}, // the bonus's Left and Top
                                    {"bonusTop"},
                                    {"score"},  // SCORE, the level's
                                    {"total"},  // SCORETOTAL
                                    {"level"},  // NIVEAU
                                    {"period"}, // the clock's, in milliseconds
                                    {"gate"},   // the key gate, TOUCHELIBRE: -1 open, 0 shut
                                    {"ended"},  // 1 once the game is over, by its end or a close
                                    {"lit"}}}}; // the trail's segments shown

/// What the test hooks call of the test build's module, beside what the page does (boundary.h's exports).
inline constexpr Functions<3> testExports{"testExports",
                                          "The test build's own functions, exported to its hooks.",
                                          {{{"bramlo_test_seed", "seeds the game's chance"},
                                            {"bramlo_test_draw", "gives the chance's next draw"},
                                            {"bramlo_test_state", "the game's state, in its record"}}}};

/// Everything the hooks' test_boundary.js declares.
inline constexpr std::tuple test{state};

} // namespace web::boundary
