// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the module's other sources reach of the game in the page (bramlo_web.cpp):
// the test build's hooks (test_hooks.cpp) read its state and fix its chance.

#include "game/chance.h"
#include "game/host.h"

namespace web {

/// The host of the game in the page, once "Vallider" has made it; null before.
const game::Host* playedHost();

/// The game's chance, which its Randomize() seeds from the clock unless a seed was fixed first.
game::Chance& chance();

} // namespace web
